#pragma once

#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/ComboTypes.h"

#include <memory>

namespace BoardEngine {

class IGameBoard;

// Keeps the staying bomb of a pair combo busy until its build-up is over.
class BombToBombBusyState final : public IBusyState {};

// Marks the bomb of a pair combo: its own view plays no explosion, the combo's does.
class BombToBombActiveState final : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<BombToBombActiveState>();
    }
    bool CompareValues(const IRuntimeState* other) const override {
        return dynamic_cast<const BombToBombActiveState*>(other) != nullptr;
    }
    bool IsStateWithoutComponent() const override { return true; }
};

// Two or more bombs tapped together: one bigger blast at the tapped cell.
class BombToBomb final : public IComboLogic, public std::enable_shared_from_this<BombToBomb> {
public:
    explicit BombToBomb(IGameBoard& gameBoard);
    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;

    Coord Origin() const { return origin_; }
    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }
    IPiece* GetActivePiece() const { return activePiece_; }

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<BombToBomb> self);

    IGameBoard& gameBoard_;
    BombComboSettings settings_;
    Coord origin_;
    IPiece* activePiece_ = nullptr;
    std::shared_ptr<ComboLogicInput> input_;
};

class BombToBombFactory final : public IComboLogicFactory {
public:
    explicit BombToBombFactory(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    std::shared_ptr<IComboLogic> CreateLogic() override { return std::make_shared<BombToBomb>(gameBoard_); }

private:
    IGameBoard& gameBoard_;
};

} // namespace BoardEngine
