/*
 * Declares how gameboard levels are found and described: a database hands out proxies by index,
 * and a proxy answers questions about one level. Databases can be stacked, since the repeating one
 * wraps any ILevelDatabase and adds only the handling of indexes past the end. Indexes start at 0,
 * and HumanNumber is the same number counted from 1. Two things change after construction: the
 * asset a proxy keeps once loaded, and the table of repeated levels.
 */
#pragma once

#include "base/random/IRandom.h"
#include "base/reflection/Forward.h"
#include "board/engine/level_data/LevelEnums.h"
#include "core/di/SystemComposition.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/asset_databases/LevelAssetDatabases.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace BrisevaleGameboardGameCore::LevelDatabase {

using KorvaneModules::LevelAbstractions::ILevelDatabase;
using KorvaneModules::LevelAbstractions::ILevelLocationData;
using KorvaneModules::LevelAbstractions::ILevelProxy;

// The main database reports this id, and the repeating database forwards it from the one it wraps.
inline constexpr const char* MainLevelDatabaseId = "BrisevaleGameboardGameCoreLevelDatabase";

// The text identifiers the play flow, the map and the events compare levels by.
struct LevelIdentifiers {
    // The first three values answer LevelType() and the last three answer Difficulty(); the two
    // sets are independent, so a bonus level can also be hard.
    static constexpr const char* Regular = "regular";
    static constexpr const char* Bonus = "bonus";
    static constexpr const char* Challenge = "challenge";
    static constexpr const char* Normal = "normal";
    static constexpr const char* Hard = "hard";
    // Stands for LevelDifficulty::VeryHard; the enum's name and this text differ, so neither can
    // be derived from the other.
    static constexpr const char* SuperHard = "superhard";
};

// Turns the engine's difficulty into one of the three difficulty identifiers. The result points to
// a string constant, so callers need not free or copy it.
struct BrisevaleGameboardGameCoreLevelDifficultyMapper {
    static const char* GetIdentifier(BoardEngine::LevelDifficulty difficulty);
};

// The gameboard's levels carry no location of their own.
class BrisevaleGameboardGameCoreMockLevelLocationData final : public ILevelLocationData {
public:
    // Both getters return a reference to the same member, which is valid only as long as this
    // object lives.
    const std::string& Identifier() const override { return empty_; }
    const std::string& Name() const override { return empty_; }
    std::int32_t Revision() const override { return 0; }

private:
    std::string empty_;
};

// One main level; its asset is loaded from the database on the first read that needs it.
class BrisevaleGameboardGameCoreMainLevelProxy final : public ILevelProxy {
public:
    explicit BrisevaleGameboardGameCoreMainLevelProxy(
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetProxy> innerProxy);
    // A level given directly, as the level tools do.
    BrisevaleGameboardGameCoreMainLevelProxy(std::shared_ptr<BoardEngine::LevelAsset> levelAsset,
                                             std::int32_t index, std::string trackId);

    std::string ContentHash() const override;
    std::int32_t Index() const override;
    // Level index 0 is shown as number 1. For a repeated level this is the number of the level
    // drawn, not of the one asked for.
    std::int32_t HumanNumber() const override { return Index() + 1; }
    std::string LevelAssetName() const override;
    std::string LevelType() const override;
    std::string Difficulty() const override;
    std::string TrackId() const override;
    std::string DisplayName() const override { return {}; }
    bool HasTutorial() const override;
    std::shared_ptr<ILevelLocationData> LocationData() const override { return locationData_; }
    // Goes through the same kept asset as the other getters, so whichever is called first does the
    // loading. The result is null when the load gives nothing.
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return Asset(); }
    // The type asked for is ignored and the answer is 0 for each.
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }

private:
    // May load despite being const, which is why the member it fills is mutable.
    std::shared_ptr<BoardEngine::LevelAsset> Asset() const;
    const BoardEngine::LevelBasicData* BasicData() const;

    // Null for a level given directly; the two source fields below are read only in that case.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetProxy> innerProxy_;
    std::int32_t sourceIndex_ = 0;
    std::string sourceTrackId_;
    // Filled by the constructor or by the first successful load, and not replaced afterwards.
    mutable std::shared_ptr<BoardEngine::LevelAsset> levelAsset_;
    std::shared_ptr<ILevelLocationData> locationData_ =
        std::make_shared<BrisevaleGameboardGameCoreMockLevelLocationData>();
};

// The level assets a level tool holds directly, on the main track.
class LevelAssetDatabaseWithSources {
public:
    virtual ~LevelAssetDatabaseWithSources() = default;
    virtual std::int32_t NumMainLevels() const = 0;
    virtual std::shared_ptr<BoardEngine::LevelAsset> GetMainLevelAsset(std::int32_t index) const = 0;
};

// Works over exactly one of its two databases, chosen by the constructor; the other pointer stays
// null. The pointer passed in is used without a check, so it must not be null.
class BrisevaleGameboardGameCoreMainLevelDatabase final : public ILevelDatabase {
public:
    explicit BrisevaleGameboardGameCoreMainLevelDatabase(
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> innerDatabase)
        : innerDatabase_(std::move(innerDatabase)) {}
    explicit BrisevaleGameboardGameCoreMainLevelDatabase(
        std::shared_ptr<LevelAssetDatabaseWithSources> source)
        : sourceDatabase_(std::move(source)) {}

    std::string Id() const override { return MainLevelDatabaseId; }
    std::int32_t NumAvailableLevels() const override;
    std::shared_ptr<ILevelProxy> GetProxy(std::int32_t index) override;

private:
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> innerDatabase_;
    std::shared_ptr<LevelAssetDatabaseWithSources> sourceDatabase_;
};

// Past the last level, hands out a random earlier level, the same one for an index all run long.
class BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop final : public ILevelDatabase {
public:
    // Both arguments must be non-null: the inner database serves every call, and the random source
    // is used for the first request of each index past the end.
    BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop(
        std::shared_ptr<ILevelDatabase> innerDatabase,
        std::shared_ptr<KorvaneModules::Random::IRandom> random)
        : innerDatabase_(std::move(innerDatabase)), random_(std::move(random)) {}

    std::string Id() const override { return innerDatabase_->Id(); }
    // Reports the real number of levels, although GetProxy also answers for indexes beyond it.
    std::int32_t NumAvailableLevels() const override { return innerDatabase_->NumAvailableLevels(); }
    std::shared_ptr<ILevelProxy> GetProxy(std::int32_t index) override;

private:
    std::shared_ptr<ILevelDatabase> innerDatabase_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    // Gains one entry for each different index asked for past the end. It lives in memory only, so
    // a new database object draws afresh.
    std::map<std::int32_t, std::shared_ptr<ILevelProxy>> eocProxyByRequestedIndex_;
};

// Registers the main database over the asset database "main"; offers nothing.
class BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The constructor does all the work and stores neither argument; the registered database is
    // kept by the registry.
    BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseRegistry> levelDatabaseRegistry,
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter>
            levelAssetDatabaseGetter);
};

void RegisterGameboardLevelDatabaseTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BrisevaleGameboardGameCore::LevelDatabase
