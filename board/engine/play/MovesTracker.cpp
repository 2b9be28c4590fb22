/*
 * Works out how many moves a level starts with and keeps the count as moves are made, added or
 * taken away. Loading a level or changing the offset goes through SetupLevelMoves, which builds
 * the count anew from maxMoves_. Each change of the count updates the fields first and raises the
 * signal last, so listeners that read the tracker see finished values.
 */
#include "board/engine/play/MovesTracker.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/BoardInput.h"

#include <algorithm>

namespace BoardEngine {

MovesTracker::MovesTracker(IBoardInput& boardInput,
                           std::shared_ptr<const IMinimumMovesProvider> minimumMovesProvider)
    : minimumMovesProvider_(std::move(minimumMovesProvider)) {
    madeMoveSubscription_ =
        boardInput.Events().MadeMove().Subscribe([this](const DetectedInput& input) { UseMove(input); });
}

std::int32_t MovesTracker::MinimumMoves() const {
    return minimumMovesProvider_ ? minimumMovesProvider_->GetMinimumMoves()
                                 : IMinimumMovesProvider::DefaultMinimumMoveCount;
}

void MovesTracker::SetSmfMovesOffset(std::int32_t offset) {
    smfMovesOffset_ = offset;
    // Before a level is loaded the offset is only stored, and LoadLevelData applies it. Afterwards
    // the count is rebuilt from maxMoves_, not shifted by the difference.
    if (levelDataLoaded_) SetupLevelMoves(maxMoves_);
}

void MovesTracker::LoadLevelData(const LevelData& levelData) {
    const auto* basic = levelData.FindBasicData();
    // A level without basic data falls back to the move count of a default-constructed record.
    maxMoves_ = basic != nullptr ? basic->Moves : LevelBasicData().Moves;
    levelDataLoaded_ = true;
    SetupLevelMoves(maxMoves_);
}

void MovesTracker::SetupLevelMoves(std::int32_t maxMoves) {
    // Summed in 64 bits so that large adjustments cannot overflow before the clamp. The minimum
    // applies last: 20 moves with an adjustment of -5 and an offset of -6 give 9, which the
    // default minimum lifts to 12.
    std::int64_t moves = maxMoves;
    if (adjustmentResult_) moves += adjustmentResult_->TotalMovesAdjustment;
    moves += smfMovesOffset_;
    moves = std::clamp<std::int64_t>(moves, INT32_MIN, INT32_MAX);
    currentMoves_ = std::max(static_cast<std::int32_t>(moves), MinimumMoves());
    movesAmountChanged_.Raise(currentMoves_);
}

void MovesTracker::UseMove(const DetectedInput&) {
    --currentMoves_;
    ++movesUsed_;
    movesAmountChanged_.Raise(currentMoves_);
}

void MovesTracker::AddMoves(std::int32_t addedMoves, const std::string& continueType) {
    currentMoves_ += addedMoves;
    // Recorded before the signal, so a listener already finds these moves in the sums by source.
    RecordExtraMovesAdded(addedMoves, continueType);
    movesAmountChanged_.Raise(currentMoves_);
}

void MovesTracker::RecordExtraMovesAdded(std::int32_t amount, const std::string& source) {
    // Sums by source: 5 and then 3 from one source are kept as a single entry of 8.
    if (auto* sum = extraMovesAdded_.TryGetValue(source))
        *sum += amount;
    else
        extraMovesAdded_.Add(source, amount);
}

std::int32_t MovesTracker::GetExtraMovesAddedBySource(const std::string& source) const {
    const auto* sum = extraMovesAdded_.TryGetValue(source);
    return sum != nullptr ? *sum : 0;
}

std::int32_t MovesTracker::GetAllExtraMovesAdded() const {
    std::int32_t total = 0;
    for (const auto& entry : extraMovesAdded_)
        total += entry.second;
    return total;
}

bool MovesTracker::HasMovesAdjustmentById(const std::string& id) const {
    if (!adjustmentResult_) return false;
    const auto& all = adjustmentResult_->IterateAllAdjustments();
    return std::any_of(all.begin(), all.end(), [&](const MovesAdjustedById& a) { return a.Id == id; });
}

void MovesTracker::DepleteMoves() {
    currentMoves_ = 0;
    movesAmountChanged_.Raise(0);
}

} // namespace BoardEngine
