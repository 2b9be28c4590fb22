#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BoardEngine {

class ICells;
class IGameBoard;
class IPiece;
struct BoosterSettings;

// A line sweep's progress, shared by the booster's run and its view.
struct BoosterHitLineState {
    // The step between two swept cells; board Y grows upwards.
    Coord dir = Coord(0, 0);
    // The first swept cell.
    Coord origin = Coord(0, 0);
    // Cells per second.
    float speed = 0.0f;
    // Waited after the move to the start, before the first hit.
    float warmUpTime = 0.1f;
    // Waited first, when the sweep begins.
    float moveToStartTime = 0.5f;
    // Set when the sweep has ended; the view stops on it.
    bool complete = false;
};

struct BoosterHitLineUtility {
    // The longest sweep, in positions.
    static constexpr std::int32_t DEFAULT_STEPS = 20;
    using PieceHit = std::function<void(IPiece*)>;

    // Moves the line's origin to the first enabled cell of the tapped line, seen from the edge the
    // sweep starts at; a line without one keeps the tapped coordinate.
    static void ProcessBoosterHitLineState(Coord at, const ICells& cells, BoosterHitLineState& state);
    // Hits the line cell by cell in one attack scope, each cell as soon as the sweep has travelled
    // past it. `pieceHit` hears every top piece of one hit point that is about to be hit.
    static Fibers::Routine ClearLine(IGameBoard* gameBoard, std::shared_ptr<BoosterHitLineState> state,
                                     bool waitForInitialDelays, PieceHit pieceHit);
};

// Sweeps one row or column of the board. While the sweep runs, falling is off and spawning blocked;
// both come back `initialDelay` + `rakeBlockGravityTime` after the sweep begins.
class BoosterHitLine : public BoosterDefinitionBase {
public:
    using BoosterDefinitionBase::BoosterDefinitionBase;

    // Refused, with a logged error, on a board without booster settings or with a speed below 1.
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    void Setup(IGameBoard& board, Coord target) override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

    // Seconds the run waits before the sweep begins, as the last `Setup` computed them.
    float InitialDelay() const { return initialDelay_; }

protected:
    // The line of this booster in a prepared state.
    virtual std::shared_ptr<BoosterHitLineState> LineOf(const BoosterState& state) const = 0;
    virtual std::int32_t SpeedOf(const BoosterSettings& settings) const = 0;
    // Builds the state and line, computes the initial delay and holds gravity on the line.
    virtual void Prepare(IGameBoard& board, Coord target, const BoosterSettings& settings) = 0;

    float initialDelay_ = 0.0f;

private:
    static Fibers::Routine Sweep(IGameBoard* board, const void* blocker,
                                 std::shared_ptr<BoosterHitLineState> line, float gravityTime,
                                 float initialDelay);
};

// Sweeps the tapped column from its topmost enabled cell downwards.
class BoosterHitColumn final : public BoosterHitLine {
public:
    static constexpr const char* BoosterId = "BoosterClearColumn";
    // The first hit lands this long after the run starts, when the lead-in allows it.
    static constexpr float MaxImpactDelay = 1.085f;

    BoosterHitColumn() : BoosterHitLine(BoosterId, "RakeV", kBoardHittingBooster) {}

protected:
    std::shared_ptr<BoosterHitLineState> LineOf(const BoosterState& state) const override {
        return state.vertical;
    }
    std::int32_t SpeedOf(const BoosterSettings& settings) const override;
    void Prepare(IGameBoard& board, Coord target, const BoosterSettings& settings) override;
};

// Sweeps the tapped row from its leftmost enabled cell to the right; the first hit meets the end
// of the lawn mower's anticipation clip.
class BoosterHitRow final : public BoosterHitLine {
public:
    static constexpr const char* BoosterId = "BoosterClearRow";

    BoosterHitRow() : BoosterHitLine(BoosterId, "RakeH", kBoardHittingBooster) {}

protected:
    std::shared_ptr<BoosterHitLineState> LineOf(const BoosterState& state) const override {
        return state.horizontal;
    }
    std::int32_t SpeedOf(const BoosterSettings& settings) const override;
    void Prepare(IGameBoard& board, Coord target, const BoosterSettings& settings) override;
};

} // namespace BoardEngine
