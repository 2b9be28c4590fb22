/*
 * Supplies the change in moves for an end-of-content level. HasValidAdjustment decides whether one
 * applies, and GetAdjustment repeats none of those checks, so it relies on being asked after a
 * yes.
 */
#include "game/eoc_tournament/EndOfContentLevelsMovesAdjuster.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"
#include "levels/abstractions/LevelDatabase.h"

namespace EOCL = KorvaneModules::EndOfContentLevelSelection;

namespace Client::EocTournament {

bool EndOfContentLevelsMovesAdjuster::HasValidAdjustment(
    const Client::LevelProgress::ILevelProxy& level) const {
    return verifier_->IsFeatureActive() && details_->SupportsLevel(level.Index()) &&
           levelsProvider_->HasData();
}

Client::LevelProgress::MovesAdjustedById
EndOfContentLevelsMovesAdjuster::GetAdjustment(const Client::LevelProgress::ILevelProxy& level) const {
    // The list entry is picked by the progress's current index, not by the index of the level
    // passed in; that level only supplies its basic moves.
    return {AdjusterId, EOCL::EndOfContentMovesAdjustment(*levelsProvider_, progress_->CurrentLevelIndex(),
                                                          basicMoves_(level))};
}

std::int32_t
EndOfContentLevelsMovesAdjuster::LevelDataMoves(const Client::LevelProgress::ILevelProxy& level) {
    // Loading decodes once and caches: reading it does not change the level.
    auto asset = const_cast<Client::LevelProgress::ILevelProxy&>(level).LoadLevelAsset();
    // A missing asset, data or basic record falls through to 0.
    auto data = asset ? asset->LevelData() : nullptr;
    const BoardEngine::LevelBasicData* basic = data ? data->FindBasicData() : nullptr;
    return basic ? basic->Moves : 0;
}

} // namespace Client::EocTournament
