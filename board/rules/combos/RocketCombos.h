/*
 * Declares the two rocket combo logics, the factories that create them and the interface through
 * which views reach their heads. A factory makes a new logic for each combo; Prepare fills its
 * members from the input and Run plays them out. Both logics inherit enable_shared_from_this and
 * must be owned by a shared_ptr, because Run passes that ownership to its coroutine.
 */
#pragma once

#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/power/Rocket.h"

#include <memory>

namespace BoardEngine {

class IGameBoard;

// What the rocket combo views read to draw the heads.
class IComboLogicWithRocketState {
public:
    virtual ~IComboLogicWithRocketState() = default;
    // Returns a reference to the logic's own pointer, which is null until Prepare has run.
    virtual const std::shared_ptr<ActiveRocketState>& GetActiveRocketState() const = 0;
};

// A bomb with one rocket (one axis) or two (both axes): three parallel lines through the tapped
// cell and its neighbours.
class BombToRocket final : public IComboLogic,
                           public IComboLogicWithRocketState,
                           public std::enable_shared_from_this<BombToRocket> {
public:
    BombToRocket(IGameBoard& gameBoard, bool bothAxis);
    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;
    const std::shared_ptr<ActiveRocketState>& GetActiveRocketState() const override {
        return activeRocketState_;
    }
    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }
    void AddTwoHeadsForLine(ActiveRocketState& state, Coord dir, Coord origin, float delay);

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<BombToRocket> self);

    // Built once per Prepare and shared with the views and the head routine, so it can outlive
    // this logic.
    std::shared_ptr<ActiveRocketState> activeRocketState_;
    // The bomb of the cluster, not owned; it stays null when the cluster has none, and the heads
    // are built all the same.
    IPiece* activePiece_ = nullptr;
    IGameBoard& gameBoard_;
    bool bothAxis_;
    std::shared_ptr<ComboLogicInput> input_;
    // Copied from the board's setup in the constructor, so later changes there do not reach this
    // combo; the defaults stay when the setup has none.
    BombComboSettings settings_;
    // Copied from the cluster's rocket by value, since that piece is removed before the heads run.
    RocketConfiguration rocketConfiguration_;
};

// Two rockets: four heads from the tapped cell, one each way.
class RocketToRocket final : public IComboLogic,
                             public IComboLogicWithRocketState,
                             public std::enable_shared_from_this<RocketToRocket> {
public:
    // Goes into the rocket state as its additional gravity delay; the bomb combo takes that value
    // from its settings instead.
    static constexpr float ADDITIONAL_GRAVITY_DELAY = 0.25f;
    explicit RocketToRocket(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;
    const std::shared_ptr<ActiveRocketState>& GetActiveRocketState() const override {
        return activeRocketState_;
    }
    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<RocketToRocket> self);

    IGameBoard& gameBoard_;
    std::shared_ptr<ComboLogicInput> input_;
    IPiece* activePiece_ = nullptr;
    std::shared_ptr<ActiveRocketState> activeRocketState_;
    // Points into the active piece's definition and is not owned; null when that piece has no
    // Rocket component.
    const Rocket* rocketDefinition_ = nullptr;
};

// Fixes the axis choice when it is made, so one factory serves either the one-rocket or the
// two-rocket case.
class BombToRocketFactory final : public IComboLogicFactory {
public:
    BombToRocketFactory(IGameBoard& gameBoard, bool bothAxis) : gameBoard_(gameBoard), bothAxis_(bothAxis) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<BombToRocket>(gameBoard_, bothAxis_);
    }

private:
    IGameBoard& gameBoard_;
    bool bothAxis_;
};

class RocketToRocketFactory final : public IComboLogicFactory {
public:
    explicit RocketToRocketFactory(IGameBoard& board) : board_(board) {}
    std::shared_ptr<IComboLogic> CreateLogic() override { return std::make_shared<RocketToRocket>(board_); }

private:
    IGameBoard& board_;
};

} // namespace BoardEngine
