/*
 * Steps movesMade_ through a level's list of scripted moves and hands each move's mask to the
 * board input. LoadLevelData restarts the count, and each MadeMove event advances it until the
 * list runs out and the white list is lifted. While a blocker is registered the white list is off
 * and made moves are not counted, so the script resumes at the same move once the last blocker
 * leaves.
 */
#include "board/engine/level_data/LevelUnboxingSystem.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/BoardInput.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

LevelUnboxingSystem::LevelUnboxingSystem(IBoardInput& boardInput) : boardInput_(boardInput) {
    madeMove_ =
        boardInput_.Events().MadeMove().Subscribe([this](const DetectedInput& input) { OnMadeMove(input); });
}

void LevelUnboxingSystem::LoadLevelData(const LevelData& levelData) {
    // The shared record, not a copy: the board input keeps the mask lists themselves.
    featureData_ = nullptr;
    // With no id or no entry, featureData_ stays null, MaxMoves() is 0 and the script counts as
    // complete.
    if (const auto id = JsonTypeIds::Get(typeid(UnboxingFeatureData)))
        if (const auto* entry = levelData.LevelSubDatas.TryGetValue(*id))
            featureData_ = std::dynamic_pointer_cast<const UnboxingFeatureData>(*entry);
    movesMade_ = 0;
    if (featureData_ && !featureData_->UnboxingMoves.empty() && !HasUnboxingBlockers()) SetCurrentMask();
}

std::int32_t LevelUnboxingSystem::MaxMoves() const {
    if (!featureData_) return 0;
    return static_cast<std::int32_t>(
        std::min<std::size_t>(featureData_->UnboxingMoves.size(), std::numeric_limits<std::int32_t>::max()));
}

const UnboxingMoveData* LevelUnboxingSystem::CurrentMoveData() const {
    if (!featureData_ || IsUnboxingComplete()) return nullptr;
    return featureData_->UnboxingMoves[static_cast<std::size_t>(movesMade_)].get();
}

// Needs a scripted move to be left, since movesMade_ indexes the list unchecked. The aliasing
// pointer exposes only the mask but keeps its whole move record alive.
void LevelUnboxingSystem::SetCurrentMask() {
    const auto& move = featureData_->UnboxingMoves[static_cast<std::size_t>(movesMade_)];
    // A missing move allows every cell, as an empty mask does.
    boardInput_.SetInputWhiteList(move ? std::shared_ptr<const std::vector<Coord>>(move, &move->InputMask)
                                       : nullptr);
}

void LevelUnboxingSystem::OnMadeMove(const DetectedInput&) {
    if (IsUnboxingComplete() || HasUnboxingBlockers()) return;
    ++movesMade_;
    // With two scripted moves, the first made move applies the second mask; the next leaves
    // MovesLeft() at 0 and frees the input.
    if (MovesLeft() < 1)
        boardInput_.SetInputWhiteList(nullptr);
    else
        SetCurrentMask();
}

void LevelUnboxingSystem::RegisterUnboxingBlocker(IUnboxingBlocker* blocker) {
    if (std::find(unboxingBlockers_.begin(), unboxingBlockers_.end(), blocker) == unboxingBlockers_.end())
        unboxingBlockers_.push_back(blocker);
    boardInput_.SetInputWhiteList(nullptr);
}

void LevelUnboxingSystem::UnregisterUnboxingBlocker(IUnboxingBlocker* blocker) {
    auto it = std::find(unboxingBlockers_.begin(), unboxingBlockers_.end(), blocker);
    if (it == unboxingBlockers_.end()) return;
    unboxingBlockers_.erase(it);
    // The completeness test also keeps null feature data away from SetCurrentMask.
    if (!HasUnboxingBlockers() && !IsUnboxingComplete()) SetCurrentMask();
}

} // namespace BoardEngine
