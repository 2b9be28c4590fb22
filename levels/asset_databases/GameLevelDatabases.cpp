/*
 * Registers the game's extra level databases and boils a level asset down to a metadata record.
 * Extraction reads the parsed level's basic data, goals and spawning configuration, all of which
 * are required, then gathers piece, trait and special system ids from the goals, board and
 * spawners. Helpers report bad data by throwing, and ExtractClientData turns those errors into a
 * log line and an empty record. A half-filled record therefore never reaches the caller.
 */
#include "levels/asset_databases/GameLevelDatabases.h"

#include "board/engine/level_data/JsonTypeIds.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/Health.h"
#include "board/rules/special_systems/SpecialSystemItemsConsts.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <stdexcept>

namespace Sollery::LevelAssetDatabases {

using namespace ::BoardEngine;

void RegisterLevelDatabase(const std::shared_ptr<ILevelAssetDatabaseInfoRegistry>& registry,
                           std::shared_ptr<LevelAssetDatabaseInfo> info) {
    // The message reads the id from info, which is still intact because the move happens only in
    // the call below.
    if (!registry)
        throw System::NullReferenceException("No level database registry for " + info->DatabaseId());
    registry->Register(std::move(info));
}

namespace {

const char* DifficultyName(LevelDifficulty difficulty) {
    switch (difficulty) {
    case LevelDifficulty::Normal:
        return "Normal";
    case LevelDifficulty::Hard:
        return "Hard";
    case LevelDifficulty::VeryHard:
        return "VeryHard";
    }
    // The switch has no default, so a number outside the enumerators, such as one read from level
    // data, falls through to this throw.
    throw std::runtime_error("unknown level difficulty " + std::to_string(static_cast<int>(difficulty)));
}

const char* KnownLevelTypeName(LevelType type) {
    if (const char* name = ::BoardEngine::LevelTypeName(type)) return name;
    throw std::runtime_error("unknown level type " + std::to_string(static_cast<int>(type)));
}

// Keeps the order of first appearance, at the price of a linear search for each id.
void AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::ranges::find(list, id) == list.end()) list.push_back(id);
}

std::shared_ptr<Client::CustomClientMetaData> Extract(LevelAsset& asset) {
    auto levelData = asset.LevelData();
    if (!levelData) throw std::runtime_error("the level text cannot be read");
    const LevelBasicData* basic = levelData->FindBasicData();
    if (!basic) throw std::runtime_error("the level has no basic data");
    const LevelGoals* goals = levelData->FindGoals();
    if (!goals) throw std::runtime_error("the level has no goals");
    const SpawningConfiguration* spawning = levelData->FindSpawningConfiguration();
    if (!spawning) throw std::runtime_error("the level has no spawning configuration");

    auto record = std::make_shared<Client::CustomClientMetaData>();
    record->difficulty = DifficultyName(basic->Difficulty);
    record->levelType = KnownLevelTypeName(basic->Type);
    // A goal without a piece id is still recorded here, with an empty id, although it adds nothing
    // to the piece list below.
    for (const auto& goal : goals->Goals)
        if (goal) record->goals.emplace_back(goal->PieceId.value_or(""), goal->Amount, goal->Colors);

    const BoardData& board = levelData->BoardData;
    // Goals come first, then the board, then spawners: goal "a", board pieces "b" and "a" and
    // spawner "c" give a, b, c.
    for (const auto& goal : goals->Goals)
        if (goal && goal->PieceId) AddOnce(record->pieceIdsInLevel, *goal->PieceId);
    for (const PieceData& piece : board.Pieces)
        if (piece.Id) AddOnce(record->pieceIdsInLevel, *piece.Id);
    for (const auto& spawner : spawning->Spawners)
        if (spawner && spawner->PieceId) AddOnce(record->pieceIdsInLevel, *spawner->PieceId);

    // Traits whose type yields no JSON id are skipped without an error.
    for (const CellData& cell : board.Cells)
        for (const auto& trait : cell.Traits)
            if (trait)
                if (auto id = JsonTypeIds::GetFromInstance(*trait)) AddOnce(record->cellTraitIdsInLevel, *id);

    if (const UnlockableAreasData* areas = levelData->FindUnlockableAreasData();
        areas && !areas->Areas.empty())
        AddOnce(record->specialSystemsInLevel, "ua");
    // A piece marks its special system only from two hit points up. With one hit point, or without
    // a health state, it still counts in pieceIdsInLevel but adds no system here.
    for (const PieceData& piece : board.Pieces) {
        const std::string system =
            SpecialSystemItemsConsts::GetSpecialSystemIdForPiece(piece.Id.value_or(""));
        const IHealthState* health = piece.GetState<IHealthState>();
        if (!system.empty() && health && health->HitPoints() >= 2)
            AddOnce(record->specialSystemsInLevel, system);
    }

    record->levelTags = asset.tags;
    return record;
}

} // namespace

std::shared_ptr<KorvaneModules::LevelAssetDatabases::LevelMetaData>
CustomMetaDataExtractor::ExtractClientData(const std::shared_ptr<LevelAsset>& levelAsset) {
    // Counted before anything can fail, so a broken level still uses up its index; the first call
    // raises -1 to 0.
    ++callIndex_;
    try {
        if (!levelAsset) throw std::runtime_error("there is no level asset");
        return Extract(*levelAsset);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[CustomMetaDataExtractor] Failed to extract metadata for level '" +
                                (levelAsset ? levelAsset->Name() : std::string("<null level asset>")) +
                                "' (mainLevels index " + std::to_string(callIndex_) + "): " + e.what());
        return std::make_shared<Client::CustomClientMetaData>();
    }
}

} // namespace Sollery::LevelAssetDatabases
