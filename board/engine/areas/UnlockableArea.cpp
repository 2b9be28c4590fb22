/*
 * Drives a locked rectangle from waiting for its goal to being unlocked. Initialize builds the
 * goal and subscribes to it, the subscription sets goalComplete_, and the routine stepped by Tick
 * reads that flag, waits out a delay, raises UnlockStarted and fills unlockingProgress_. Without
 * Initialize the flag stays false and the routine idles. The geometry methods read only the
 * record's inclusive bounds and don't depend on this progress.
 */
#include "board/engine/areas/UnlockableArea.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalsTracker.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

namespace {

const UnlockableAreaData& DefaultRecord() {
    static const UnlockableAreaData record;
    return record;
}

bool HasDisabledGoalLogic(const LevelGoal& goal) {
    if (!goal.PieceId) return false;
    const auto& ids = UnlockableArea::DISABLED_GOAL_LOGIC_IDS;
    return std::find(ids.begin(), ids.end(), std::string_view(*goal.PieceId)) != ids.end();
}

} // namespace

// A null record is replaced by a default one, so the bounds getters can dereference areaData_
// unchecked.
UnlockableArea::UnlockableArea(std::shared_ptr<const UnlockableAreaData> areaData_,
                               const SpawningConfiguration* spawningConfiguration_, const IBoardClock& clock_)
    : areaData_(areaData_ ? std::move(areaData_) : std::make_shared<const UnlockableAreaData>()),
      spawningConfiguration_(spawningConfiguration_), clock_(clock_) {
    // A Manual fiber takes its first step at the first Tick.
    unlockFiber_.Start(UnlockRoutine());
}

UnlockableArea::~UnlockableArea() {
    // The routine refers to this area; drop it before the members it reads.
    unlockFiber_.Terminate();
}

std::int32_t UnlockableArea::Top() const {
    return areaData_->Top;
}
std::int32_t UnlockableArea::Bottom() const {
    return areaData_->Bottom;
}
std::int32_t UnlockableArea::Left() const {
    return areaData_->Left;
}
std::int32_t UnlockableArea::Right() const {
    return areaData_->Right;
}

void UnlockableArea::Initialize(IGoalsTracker& goalsTracker) {
    // An explicit null goal in the level text stands for the record's default, an empty goal.
    std::shared_ptr<const LevelGoal> unlockGoal =
        areaData_->UnlockGoal ? areaData_->UnlockGoal : DefaultRecord().UnlockGoal;
    goal_ = goalsTracker.CreateGoalDataFromDefinition(unlockGoal, !HasDisabledGoalLogic(*unlockGoal),
                                                      spawningConfiguration_);
    // With no goal, goalComplete_ stays false and the area never unlocks.
    if (!goal_) return;
    goalStateChangedSubscription_ = goal_->GoalStateChanged().Subscribe([this] { OnGoalStateChanged(); });
    // Read after subscribing: a goal that is complete from the start may have no further change to
    // announce.
    goalComplete_ = goal_->IsGoalComplete();
    pieceCollectedSubscription_ =
        goal_->PieceCollected().Subscribe([](IPiece* piece) { OnPieceCollected(piece); });
}

void UnlockableArea::OnGoalStateChanged() {
    // Latches: a goal that later turns incomplete doesn't take the unlock back.
    if (goal_ && goal_->IsGoalComplete()) goalComplete_ = true;
}

void UnlockableArea::OnPieceCollected(IPiece* piece) {
    // The state marks a piece once, however many area goals collect it, and only pieces with
    // Health get it.
    if (piece == nullptr || piece->States().HasState<PieceCollectedForGoalState>()) return;
    if (piece->Definition().HasComponent<Health>())
        piece->States().AddState(std::make_shared<PieceCollectedForGoalState>());
}

void UnlockableArea::Tick() {
    unlockFiber_.Step();
}

// Progress counts clock time per step, not per board tick. With the goal complete and a delta of
// 0.25, steps 1 to 4 fill the delay, step 5 raises UnlockStarted and begins the unlock, and step 8
// brings unlockingProgress_ to 1.0, when IsUnlocked turns true although the routine is still
// suspended.
Fibers::Routine UnlockableArea::UnlockRoutine() {
    while (!goalComplete_)
        co_yield nullptr;
    while (delayToStartUnlockingProgress_ < DELAY_TO_START_UNLOCKING_TIME) {
        delayToStartUnlockingProgress_ += clock_.DeltaTime();
        co_yield nullptr;
    }
    UnlockStarted.Raise();
    while (unlockingProgress_ < UNLOCK_TIME) {
        unlockingProgress_ += clock_.DeltaTime();
        co_yield nullptr;
    }
}

bool UnlockableArea::Contains(Coord coord) const {
    return Left() <= coord.x && coord.x <= Right() && Bottom() <= coord.y && coord.y <= Top();
}

// Both bounds count: Left 2, Right 4, Bottom 0, Top 1 gives 3 * 2 = 6 cells. Widening comes before
// the subtraction, as the difference of two 32-bit bounds may not fit in 32 bits.
std::int64_t UnlockableArea::CellCount() const {
    const std::int64_t width = static_cast<std::int64_t>(Right()) - Left() + 1;
    const std::int64_t height = static_cast<std::int64_t>(Top()) - Bottom() + 1;
    if (width <= 0 || height <= 0) return 0;
    // Two 33-bit extents may not multiply in 64 bits: saturate, any such area is refused anyway.
    return width > std::numeric_limits<std::int64_t>::max() / height
               ? std::numeric_limits<std::int64_t>::max()
               : width * height;
}

std::vector<Coord> UnlockableArea::Iterate() const {
    std::vector<Coord> coords;
    if (CellCount() == 0) return coords;
    coords.reserve(static_cast<std::size_t>(CellCount()));
    // 64-bit counters: a bound at the 32-bit limit must still end the loop.
    for (std::int64_t x = Left(); x <= Right(); ++x)
        for (std::int64_t y = Bottom(); y <= Top(); ++y)
            coords.emplace_back(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    return coords;
}

// Not clamped as CellCount is: Left 3 and Right 1 give a width of -1.
Engine::Vector2 UnlockableArea::Size() const {
    return Engine::Vector2(static_cast<float>(static_cast<std::int64_t>(Right()) - Left() + 1),
                           static_cast<float>(static_cast<std::int64_t>(Top()) - Bottom() + 1));
}

Engine::Vector2 UnlockableArea::BottomLeft() const {
    return Engine::Vector2(static_cast<float>(Left()), static_cast<float>(Bottom()));
}

Engine::Vector2 UnlockableArea::BottomRight() const {
    return Engine::Vector2(static_cast<float>(Right()), static_cast<float>(Bottom()));
}

} // namespace BoardEngine
