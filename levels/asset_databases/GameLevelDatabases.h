/*
 * Declares the game's bonus, challenge and level creation tool databases and the extractor that
 * describes their levels. The three database composers do their work in the constructor: building
 * one hands a fresh info object to the shared registry. The extractor's composer instead publishes
 * its product in a public field. Metadata records are plain data, filled by the extractor in the
 * matching source file and returned through their base type.
 */
#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "core/di/SystemComposition.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "levels/asset_databases/LevelMetaDataRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sollery::LevelAssetDatabases {

using KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseInfoRegistry;
using KorvaneModules::LevelAssetDatabases::LevelAssetDatabaseInfo;

// ---- the game's databases besides "main" --------------------------------------------------------

class BonusLevelDatabaseInfo final : public LevelAssetDatabaseInfo {
public:
    static constexpr const char* ID = "bonus";
    BonusLevelDatabaseInfo() : LevelAssetDatabaseInfo(ID, "Bonus_New", true, "bonus.assetbundle") {}
};

// Differs from the bonus info only in its id, name and bundle file.
class ChallengeLevelDatabaseInfo final : public LevelAssetDatabaseInfo {
public:
    static constexpr const char* ID = "challenge";
    ChallengeLevelDatabaseInfo()
        : LevelAssetDatabaseInfo(ID, "Challenge_New", true, "challenge.assetbundle") {}
};

class LevelCreationToolDatabaseInfo final : public LevelAssetDatabaseInfo {
public:
    static constexpr const char* ID = "levelcreationtool";
    // The third argument is false here, while the bonus and challenge infos pass true.
    LevelCreationToolDatabaseInfo()
        : LevelAssetDatabaseInfo(ID, "Level Creation Tool", false, "levelcreationtool.assetbundle") {}
};

// Registers the database's info; composed without the registry (it is the level databases'
// product), it raises, so the container reports a construction error in place of a crash.
void RegisterLevelDatabase(const std::shared_ptr<ILevelAssetDatabaseInfoRegistry>& registry,
                           std::shared_ptr<LevelAssetDatabaseInfo> info);

// Construction is the whole effect: the composer keeps neither the registry nor the info, and
// building a second one would call Register again with another info object.
class BonusLevelDatabaseSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit BonusLevelDatabaseSystem(std::shared_ptr<ILevelAssetDatabaseInfoRegistry> registry) {
        RegisterLevelDatabase(registry, std::make_shared<BonusLevelDatabaseInfo>());
    }
};

// Depends on the registry in the same way as the bonus composer, so the registry must be composed
// first.
class ChallengeLevelDatabaseSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit ChallengeLevelDatabaseSystem(std::shared_ptr<ILevelAssetDatabaseInfoRegistry> registry) {
        RegisterLevelDatabase(registry, std::make_shared<ChallengeLevelDatabaseInfo>());
    }
};

class LevelCreationToolDatabaseSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // A null registry makes this constructor throw, so no composer object comes into being.
    explicit LevelCreationToolDatabaseSystem(std::shared_ptr<ILevelAssetDatabaseInfoRegistry> registry) {
        RegisterLevelDatabase(registry, std::make_shared<LevelCreationToolDatabaseInfo>());
    }
};

// ---- metadata ------------------------------------------------------------------------------------

using KorvaneModules::LevelAssetDatabases::GoalMetaData;
using KorvaneModules::LevelAssetDatabases::IdIntroductionIndex;

namespace Client {

// The facts about one level that tools and databases sort levels by.
class CustomClientMetaData final : public KorvaneModules::LevelAssetDatabases::LevelMetaData {
public:
    // Holds "Normal", "Hard" or "VeryHard" after a successful read; an empty string shows that
    // extraction failed.
    std::string difficulty;
    std::string levelType;
    // Has one entry for each goal that is not null, in level order; repeated goals stay, unlike in
    // the id lists below.
    std::vector<GoalMetaData> goals;
    // Free of duplicates and ordered by first appearance, as are the cell trait and special system
    // lists.
    std::vector<std::string> pieceIdsInLevel;
    std::vector<std::string> cellTraitIdsInLevel;
    std::vector<std::string> specialSystemsInLevel;
    // Copied from the asset itself and not from its level data, with any repeats kept.
    std::vector<std::string> levelTags;
};

} // namespace Client

// Kept empty by the game.
class CustomLevelAssetDatabaseMetaData final
    : public KorvaneModules::LevelAssetDatabases::LevelAssetDatabaseMetaData {
public:
    std::vector<IdIntroductionIndex> pieceIntroductionIndices;
    std::vector<IdIntroductionIndex> cellTraitIntroductionIndices;
    std::vector<IdIntroductionIndex> specialSystemIntroductionIndices;

    // Returns a reference into this object, so it must not be used after the metadata is gone.
    const std::vector<IdIntroductionIndex>& PieceIdIntroductionIndices() const {
        return pieceIntroductionIndices;
    }
    const std::vector<IdIntroductionIndex>& CellTraitIdIntroductionIndices() const {
        return cellTraitIntroductionIndices;
    }
    const std::vector<IdIntroductionIndex>& SpecialSystemIdIntroductionIndices() const {
        return specialSystemIntroductionIndices;
    }
};

// Never raises: a level that cannot be read gives an empty record and one logged error.
class CustomMetaDataExtractor final : public KorvaneModules::LevelAssetDatabases::ILevelMetaDataExtractor {
public:
    // The pointer really holds a Client::CustomClientMetaData, so callers need a downcast to reach
    // its fields. Each call changes a plain counter, so calls on one extractor must not overlap
    // across threads.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::LevelMetaData>
    ExtractClientData(const std::shared_ptr<::BoardEngine::LevelAsset>& levelAsset) override;
    // Gives a new object on each call, so databases do not share their index lists.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::LevelAssetDatabaseMetaData>
    CreateDatabaseMetaDataInstance() override {
        return std::make_shared<CustomLevelAssetDatabaseMetaData>();
    }

private:
    // Counts calls; equals the main-level index only when levels are read in order from the first.
    std::int32_t callIndex_ = -1;
};

class LevelMetaDataExtractorSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Needs no registry, so it can be composed independently of the database composers.
    LevelMetaDataExtractorSystem() : levelMetaDataExtractor(std::make_shared<CustomMetaDataExtractor>()) {}

    // One extractor serves everyone who takes it from this field, and its call counter runs on
    // across all of them.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelMetaDataExtractor> levelMetaDataExtractor;
};

} // namespace Sollery::LevelAssetDatabases
