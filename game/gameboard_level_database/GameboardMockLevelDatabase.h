/*
 * Declares a level database kept in memory, the proxies it hands out and the set-up that fills it.
 * A set-up exists in two forms: MockLevelSetupRecord mirrors the JSON, and
 * BrisevaleGameboardGameCoreMockLevelSetup holds ready level assets. The loader turns the second
 * into proxies and gives them to the database through Configure, which sets the map and the level
 * count in one call. The composer holds the loader, and the loader shares ownership of the
 * database.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"
#include "game/map_elements_visuals/MapLevelDifficulty.h"
#include "game/map_elements_visuals/MapLevelType.h"
#include "platform/engine/storage/Resources.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A level database for development builds, configured from a set-up among the resources.
namespace BrisevaleGameboardGameCore::LevelDatabase {

// A level described by values fixed at construction. The asset may be null, in which case the name
// and hash are empty strings and LoadLevelAsset returns null.
class BrisevaleGameboardGameCoreMockLevelProxy final : public ILevelProxy {
public:
    // Leaves index 0, so HumanNumber is 1, and empty type, difficulty and track texts; GetProxy
    // returns this form for an index it does not hold.
    BrisevaleGameboardGameCoreMockLevelProxy() = default;
    BrisevaleGameboardGameCoreMockLevelProxy(std::int32_t index, std::string levelType,
                                             std::string difficulty, std::string trackId,
                                             std::shared_ptr<BoardEngine::LevelAsset> asset)
        : index_(index), levelType_(std::move(levelType)), difficulty_(std::move(difficulty)),
          trackId_(std::move(trackId)), levelAsset_(std::move(asset)) {}

    std::string ContentHash() const override {
        return levelAsset_ ? levelAsset_->ContentHash() : std::string();
    }
    std::int32_t Index() const override { return index_; }
    // Indices count from 0 and human numbers from 1: index 4 is level 5.
    std::int32_t HumanNumber() const override { return index_ + 1; }
    std::string LevelAssetName() const override { return levelAsset_ ? levelAsset_->Name() : std::string(); }
    std::string LevelType() const override { return levelType_; }
    std::string Difficulty() const override { return difficulty_; }
    std::string TrackId() const override { return trackId_; }
    std::string DisplayName() const override { return {}; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<ILevelLocationData> LocationData() const override { return locationData_; }
    // Nothing is loaded here: the asset was handed over at construction, so each call returns the
    // same pointer.
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return levelAsset_; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }

private:
    std::int32_t index_ = 0;
    std::string levelType_, difficulty_, trackId_;
    std::shared_ptr<BoardEngine::LevelAsset> levelAsset_;
    // Created with each proxy, a default one included, so LocationData does not return null.
    std::shared_ptr<ILevelLocationData> locationData_ =
        std::make_shared<BrisevaleGameboardGameCoreMockLevelLocationData>();
};

class BrisevaleGameboardGameCoreMockLevelDatabase final : public ILevelDatabase {
public:
    // The id is MainLevelDatabaseId, not one of its own, so code that asks for the main database
    // by id can be given this one.
    static constexpr const char* DATABASE_ID = MainLevelDatabaseId;
    using Proxies = std::map<std::int32_t, std::shared_ptr<BrisevaleGameboardGameCoreMockLevelProxy>>;

    std::string Id() const override { return DATABASE_ID; }
    std::int32_t NumAvailableLevels() const override { return numAvailableLevels_; }
    // Changes the count alone; the proxies stay, and a later Configure overwrites the value.
    // GetProxy does not check an index against it.
    void SetNumAvailableLevels(std::int32_t count) { numAvailableLevels_ = count; }
    std::shared_ptr<ILevelProxy> GetProxy(std::int32_t index) override;
    void Configure(Proxies levelProxies, std::int32_t levelCount);

private:
    std::optional<Proxies> proxies_;
    std::int32_t numAvailableLevels_ = 0;
};

struct BrisevaleGameboardGameCoreMockAssetPaths {
    static constexpr const char* LevelSetup = "BrisevaleGameboardGameCore/BrisevaleGameboardMockLevelSetup";
};

// One level of the set-up's list, as the resource holds it: the level file's text.
struct MockLevelSetupLevel {
    std::string name;
    std::string levelData;
    std::string contentHash;
};

struct BrisevaleGameboardGameCoreMockLevelSetup {
    struct Entry {
        Client::MapElementsVisuals::MapLevelType levelType =
            Client::MapElementsVisuals::MapLevelType::Undefined;
        Client::MapElementsVisuals::MapLevelDifficulty difficulty =
            Client::MapElementsVisuals::MapLevelDifficulty::Undefined;
    };

    std::string trackId = "brisevalegameboard_temp";
    // A null entry is a level slot the set-up left empty.
    std::vector<std::shared_ptr<BoardEngine::LevelAsset>> levels;
    std::optional<std::vector<Entry>> entries = std::vector<Entry>();

    static constexpr std::string_view Extensions[] = {".json"};
    // None for a file that is not a set-up.
    static std::shared_ptr<BrisevaleGameboardGameCoreMockLevelSetup> FromResource(Engine::ResourceFile file);
};

// The set-up's resource form.
struct MockLevelSetupRecord {
    // Keep this default equal to the set-up's: FromResource copies trackId and entries across
    // unconditionally, so the record's defaults are the ones that win.
    std::string trackId = "brisevalegameboard_temp";
    std::vector<std::shared_ptr<MockLevelSetupLevel>> levels;
    std::optional<std::vector<BrisevaleGameboardGameCoreMockLevelSetup::Entry>> entries =
        std::vector<BrisevaleGameboardGameCoreMockLevelSetup::Entry>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MockLevelSetupLevel>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BrisevaleGameboardGameCoreMockLevelSetup::Entry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MockLevelSetupRecord>& r);

class BrisevaleGameboardGameCoreMockLevelSetupLoader {
public:
    BrisevaleGameboardGameCoreMockLevelSetupLoader(
        std::shared_ptr<BrisevaleGameboardGameCoreMockLevelDatabase> database,
        const std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>&
            lifeCycleEvents);

    // Null is allowed and changes nothing. A later call with a filled set-up replaces the earlier
    // levels rather than adding to them.
    void Load(const BrisevaleGameboardGameCoreMockLevelSetup* setup);

private:
    std::shared_ptr<BrisevaleGameboardGameCoreMockLevelDatabase> database_;
    // Declared after database_, so it is destroyed first, before the pointer its callback uses.
    Engine::Subscription bootCompleted_;
};

class BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseRegistry> levelDatabaseRegistry,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents);

private:
    // Keeps the loader, and with it the boot subscription, alive as long as the composer.
    std::shared_ptr<BrisevaleGameboardGameCoreMockLevelSetupLoader> loader_;
};

} // namespace BrisevaleGameboardGameCore::LevelDatabase
