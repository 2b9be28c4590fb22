/*
 * Passes the moves offset of the level's "smf" record to the moves tracker, which is held by
 * reference and so must outlive this system.
 */
#include "board/rules/power/SmfMovesAdjustmentSystem.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/SuperMagicEvent.h"

namespace BoardEngine {

SmfMovesAdjustmentSystem::SmfMovesAdjustmentSystem(std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                                                   MovesTracker& movesTracker)
    : superMagicEvent_(std::move(superMagicEvent)), movesTracker_(movesTracker) {}

void SmfMovesAdjustmentSystem::LoadLevelData(const LevelData& levelData) {
    // An attempt whose adjustment already holds the offset must not get it twice.
    if (movesTracker_.HasMovesAdjustmentById(SmfAdjustmentId) || superMagicEvent_ == nullptr ||
        !superMagicEvent_->IsActive())
        return;
    // A level without the record leaves the tracker untouched; a record with offset 0 still makes
    // the call.
    if (const SmfLevelData* record = levelData.FindSmfData())
        movesTracker_.SetSmfMovesOffset(record->MovesOffset);
}

} // namespace BoardEngine
