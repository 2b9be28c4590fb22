#pragma once

#include "board/engine/grid/Coord.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace BoardEngine {

class IBoardClock;
class IGoalData;
class IGoalsTracker;
class IPiece;
class SpawningConfiguration;
struct UnlockableAreaData;

// A locked rectangle of the board with its own unlock goal. Once the goal is complete it waits,
// plays its unlock and reports itself unlocked; the owning system steps it and lifts its cells.
class UnlockableArea {
public:
    static constexpr float DELAY_TO_START_UNLOCKING_TIME = 1.0f;
    static constexpr float UNLOCK_TIME = 1.0f;
    // Goals of these piece types count plainly: their own goal logic belongs to the level's goals.
    static constexpr std::array<std::string_view, 1> DISABLED_GOAL_LOGIC_IDS{"cc"};

    // A missing record reads as the default one; the configuration is referred to, not owned.
    UnlockableArea(std::shared_ptr<const UnlockableAreaData> areaData,
                   const SpawningConfiguration* spawningConfiguration, const IBoardClock& clock);
    ~UnlockableArea();
    UnlockableArea(const UnlockableArea&) = delete;
    UnlockableArea& operator=(const UnlockableArea&) = delete;

    void Initialize(IGoalsTracker& goalsTracker);
    // One step of the unlock routine.
    void Tick();

    bool Contains(Coord coord) const;
    // Column by column from the left, each column bottom to top; empty for an inverted rectangle.
    std::vector<Coord> Iterate() const;
    // Cells the rectangle covers (0 when inverted), without overflow for any record.
    std::int64_t CellCount() const;

    // Null until Initialize, or when the tracker built no goal.
    IGoalData* Goal() const { return goal_.get(); }
    bool GoalComplete() const { return goalComplete_; }
    float UnlockingProgress() const { return unlockingProgress_; }
    bool IsUnlocked() const { return goalComplete_ && unlockingProgress_ >= UNLOCK_TIME; }
    Engine::Vector2 Size() const;
    Engine::Vector2 BottomLeft() const;
    Engine::Vector2 BottomRight() const;

    Engine::Signal<> UnlockStarted;

private:
    std::int32_t Top() const;
    std::int32_t Bottom() const;
    std::int32_t Left() const;
    std::int32_t Right() const;
    Fibers::Routine UnlockRoutine();
    void OnGoalStateChanged();
    static void OnPieceCollected(IPiece* piece);

    std::shared_ptr<const UnlockableAreaData> areaData_;
    const SpawningConfiguration* spawningConfiguration_;
    const IBoardClock& clock_;
    std::shared_ptr<IGoalData> goal_;
    bool goalComplete_ = false;
    float delayToStartUnlockingProgress_ = 0.0f;
    float unlockingProgress_ = 0.0f;
    Fibers::Fiber unlockFiber_{Fibers::FiberBucket::Manual};
    // Declared after the goal so they go first.
    Engine::Subscription goalStateChangedSubscription_;
    Engine::Subscription pieceCollectedSubscription_;
};

} // namespace BoardEngine
