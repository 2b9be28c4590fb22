#pragma once

#include "board/rules/combos/ComboTypes.h"

#include <memory>

namespace BoardEngine {

class IGameBoard;

// Two or more propellers tapped together: the others disappear into one propeller, which goes
// off with a bigger swarm in batches and its neighbour damage centred on the tapped cell.
class PropellerToPropellerCombo final : public IComboLogic,
                                        public std::enable_shared_from_this<PropellerToPropellerCombo> {
public:
    explicit PropellerToPropellerCombo(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;
    IPiece* ActivePropeller() const { return activePropeller_; }
    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }

private:
    IGameBoard& gameBoard_;
    std::shared_ptr<ComboLogicInput> input_;
    IPiece* activePropeller_ = nullptr;
};

class PropellerToPropellerFactory final : public IComboLogicFactory {
public:
    explicit PropellerToPropellerFactory(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<PropellerToPropellerCombo>(gameBoard_);
    }

private:
    IGameBoard& gameBoard_;
};

// A propeller with a bomb or rocket that is not carried: the other piece is swallowed without
// firing and the propeller goes off alone, its neighbour damage centred on the tapped cell.
class PropellerComboPlaceholder final : public IComboLogic,
                                        public std::enable_shared_from_this<PropellerComboPlaceholder> {
public:
    static constexpr const char* PropellerPieceId = "p";

    PropellerComboPlaceholder(IGameBoard& gameBoard, ComboType comboType)
        : gameBoard_(gameBoard), comboType_(comboType) {}
    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;
    IPiece* PropellerPiece() const { return propellerPiece_; }
    ComboType GetComboType() const { return comboType_; }

private:
    IGameBoard& gameBoard_;
    ComboType comboType_;
    std::shared_ptr<ComboLogicInput> input_;
    IPiece* propellerPiece_ = nullptr;
};

class PropellerComboPlaceholderFactory final : public IComboLogicFactory {
public:
    PropellerComboPlaceholderFactory(IGameBoard& gameBoard, ComboType comboType)
        : gameBoard_(gameBoard), comboType_(comboType) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<PropellerComboPlaceholder>(gameBoard_, comboType_);
    }

private:
    IGameBoard& gameBoard_;
    ComboType comboType_;
};

// The shared end of both logics: after the merge animation, one Power hit on the propeller's cell
// sets it off through its own death sequence.
struct PropellerComboActivation {
    static Fibers::Routine Run(IGameBoard* gameBoard, std::shared_ptr<ComboLogicInput> input,
                               IPiece* propeller, std::shared_ptr<const void> keepAlive);
};

} // namespace BoardEngine
