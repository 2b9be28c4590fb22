/*
 * Sums up a level's data for its intro as lists of ids without repeats, plus a flag for the
 * scripted first-level tutorial. Read makes one separate pass over the data for each part, and the
 * list passes share AddUnique, so ids stand in the order they are first met. Nothing is kept
 * between calls.
 */
#include "game/gameboard_core/play/LevelContentReader.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/Health.h"
#include "board/rules/special_systems/SpecialSystemItemsConsts.h"

#include <algorithm>

namespace BrisevaleGameboardGameCore {

using namespace BoardEngine;

std::shared_ptr<const LevelIntroContent>
BrisevaleGameboardGameCoreLevelContentReader::Read(const std::shared_ptr<ILevelAsset>& levelAsset) const {
    std::shared_ptr<LevelData> levelData = levelAsset ? levelAsset->LevelData() : nullptr;
    // Without an asset or its data the lists are absent, not empty, so a caller can tell an
    // unreadable level from one that has no such content. The result itself is never null.
    if (!levelData)
        return std::make_shared<LevelIntroContent>(std::nullopt, std::nullopt, std::nullopt, false);
    return std::make_shared<LevelIntroContent>(ReadPieceIds(*levelData), ReadCellTraitIds(*levelData),
                                               ReadSpecialSystemIds(*levelData),
                                               HasScriptedFirstLevelTutorial(*levelData));
}

// Empty ids are dropped and the first occurrence keeps its place: "a", "", "b", "a" gives "a",
// "b".
void BrisevaleGameboardGameCoreLevelContentReader::AddUnique(std::vector<std::string>& ids,
                                                             const std::string& id) {
    if (id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
}

std::vector<std::string>
BrisevaleGameboardGameCoreLevelContentReader::ReadPieceIds(const LevelData& levelData) {
    std::vector<std::string> ids;
    // Goal pieces come first, then those on the board, then those the spawners bring in. A piece
    // found in several places keeps its earliest position.
    if (const LevelGoals* goals = levelData.FindGoals()) {
        for (const auto& goal : goals->Goals)
            if (goal && goal->PieceId) AddUnique(ids, *goal->PieceId);
    }
    for (const PieceData& piece : levelData.BoardData.Pieces)
        if (piece.Id) AddUnique(ids, *piece.Id);
    if (const SpawningConfiguration* spawning = levelData.FindSpawningConfiguration()) {
        for (const auto& spawner : spawning->Spawners)
            if (spawner && spawner->PieceId) AddUnique(ids, *spawner->PieceId);
    }
    return ids;
}

std::vector<std::string>
BrisevaleGameboardGameCoreLevelContentReader::ReadCellTraitIds(const LevelData& levelData) {
    std::vector<std::string> ids;
    for (const CellData& cell : levelData.BoardData.Cells) {
        for (const auto& trait : cell.Traits) {
            if (!trait) continue;
            // The id comes from the trait object itself; a trait for which none is found is left
            // out.
            if (auto id = JsonTypeIds::GetFromInstance(*trait)) AddUnique(ids, *id);
        }
    }
    return ids;
}

std::vector<std::string>
BrisevaleGameboardGameCoreLevelContentReader::ReadSpecialSystemIds(const LevelData& levelData) {
    std::vector<std::string> ids;
    // One entry stands for all areas, however many there are, and it precedes the piece-based
    // systems.
    if (const UnlockableAreasData* areas = levelData.FindUnlockableAreasData();
        areas && !areas->Areas.empty())
        AddUnique(ids, "ua");
    for (const PieceData& piece : levelData.BoardData.Pieces) {
        if (!piece.Id) continue;
        const std::string systemId = SpecialSystemItemsConsts::GetSpecialSystemIdForPiece(*piece.Id);
        if (systemId.empty()) continue;
        const HealthState* health = piece.GetState<HealthState>();
        // Only a piece with more than one hit point counts. Of two pieces of one system with 1 and
        // 3 hit points, the second adds the id; a piece without a health state adds nothing.
        if (health != nullptr && health->HitPoints() > 1) AddUnique(ids, systemId);
    }
    return ids;
}

bool BrisevaleGameboardGameCoreLevelContentReader::HasScriptedFirstLevelTutorial(const LevelData& levelData) {
    const TutorialDefinition* tutorial = levelData.FindTutorialDefinition();
    // A tutorial of another type gives false, just like a level without one.
    return tutorial != nullptr && tutorial->TutorialType == TutorialType::SpecialFirstLevel;
}

} // namespace BrisevaleGameboardGameCore
