/*
 * Fills a level database from a JSON set-up once boot completes. The composer registers the
 * database behind an end-of-content wrapper and gives the same object to the loader, so it can be
 * queried before it holds any levels. On boot completion the loader fetches the set-up, which
 * FromResource decodes through the DescribeJson field lists, and turns each level asset or plain
 * entry into a proxy. Configure then replaces the map and the count together, and GetProxy reads
 * that map.
 */
#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"

#include "base/random/EngineRandom.h"
#include "board/engine/level_data/LevelData.h"
#include "core/json/JsonSerializer.h"

namespace BrisevaleGameboardGameCore::LevelDatabase {

using Client::MapElementsVisuals::MapLevelDifficulty;
using Client::MapElementsVisuals::MapLevelType;

std::shared_ptr<ILevelProxy> BrisevaleGameboardGameCoreMockLevelDatabase::GetProxy(std::int32_t index) {
    if (proxies_) {
        auto found = proxies_->find(index);
        if (found != proxies_->end() && found->second) return found->second;
    }
    // An index with no proxy, or any index before Configure, gets a new default proxy rather than
    // null, so callers need no null check; two such calls return different objects.
    return std::make_shared<BrisevaleGameboardGameCoreMockLevelProxy>();
}

void BrisevaleGameboardGameCoreMockLevelDatabase::Configure(Proxies levelProxies, std::int32_t levelCount) {
    proxies_ = std::move(levelProxies);
    numAvailableLevels_ = levelCount;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MockLevelSetupLevel>& r) {
    r.Name("BrisevaleGameboardGameCore.LevelDatabase.MockLevelSetupLevel")
        .Field("name", &MockLevelSetupLevel::name)
        .Field("levelData", &MockLevelSetupLevel::levelData)
        .Field("contentHash", &MockLevelSetupLevel::contentHash);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BrisevaleGameboardGameCoreMockLevelSetup::Entry>& r) {
    using Entry = BrisevaleGameboardGameCoreMockLevelSetup::Entry;
    r.Name("BrisevaleGameboardGameCore.LevelDatabase.BrisevaleGameboardGameCoreMockLevelSetup.Entry")
        .Field("levelType", &Entry::levelType)
        .Field("difficulty", &Entry::difficulty);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MockLevelSetupRecord>& r) {
    // The record goes under the set-up's name, not its own, because it is that type's JSON form:
    // level data stays text here and becomes a LevelAsset in FromResource.
    r.Name("BrisevaleGameboardGameCore.LevelDatabase.BrisevaleGameboardGameCoreMockLevelSetup")
        .Field("trackId", &MockLevelSetupRecord::trackId)
        .Field("levels", &MockLevelSetupRecord::levels)
        .Field("entries", &MockLevelSetupRecord::entries);
}

std::shared_ptr<BrisevaleGameboardGameCoreMockLevelSetup>
BrisevaleGameboardGameCoreMockLevelSetup::FromResource(Engine::ResourceFile file) {
    std::shared_ptr<MockLevelSetupRecord> record = JsonSerializer::Decode<MockLevelSetupRecord>(file.data);
    if (!record) return nullptr;
    auto setup = std::make_shared<BrisevaleGameboardGameCoreMockLevelSetup>();
    setup->trackId = record->trackId;
    setup->entries = record->entries;
    // Null levels are kept as null slots, since Load uses a level's position as its index;
    // dropping one would shift every later level down.
    for (const auto& level : record->levels)
        setup->levels.push_back(level ? std::make_shared<BoardEngine::LevelAsset>(
                                            level->name, level->levelData, level->contentHash)
                                      : nullptr);
    return setup;
}

namespace {

const char* TypeIdentifier(MapLevelType type) {
    switch (type) {
    case MapLevelType::Bonus:
        return LevelIdentifiers::Bonus;
    case MapLevelType::Challenge:
        return LevelIdentifiers::Challenge;
    // Undefined, which a new Entry starts with, lands here and counts as regular.
    default:
        return LevelIdentifiers::Regular;
    }
}

const char* DifficultyIdentifier(MapLevelDifficulty difficulty) {
    switch (difficulty) {
    case MapLevelDifficulty::Hard:
        return LevelIdentifiers::Hard;
    case MapLevelDifficulty::SuperHard:
        return LevelIdentifiers::SuperHard;
    default:
        return LevelIdentifiers::Normal;
    }
}

} // namespace

BrisevaleGameboardGameCoreMockLevelSetupLoader::BrisevaleGameboardGameCoreMockLevelSetupLoader(
    std::shared_ptr<BrisevaleGameboardGameCoreMockLevelDatabase> database,
    const std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycleEvents)
    : database_(std::move(database)) {
    if (!lifeCycleEvents) return;
    bootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] {
        auto setup = Engine::Resources::Load<BrisevaleGameboardGameCoreMockLevelSetup>(
            BrisevaleGameboardGameCoreMockAssetPaths::LevelSetup);
        Load(setup.get());
    });
}

void BrisevaleGameboardGameCoreMockLevelSetupLoader::Load(
    const BrisevaleGameboardGameCoreMockLevelSetup* setup) {
    if (!setup) return;
    BrisevaleGameboardGameCoreMockLevelDatabase::Proxies proxies;
    // Levels win over entries: the entries are read only when the level list is empty.
    if (!setup->levels.empty()) {
        const auto count = static_cast<std::int32_t>(setup->levels.size());
        for (std::int32_t i = 0; i < count; ++i) {
            const auto& asset = setup->levels[static_cast<std::size_t>(i)];
            // The gap still counts. With levels A, null, C the map holds 0 and 2 while count is 3,
            // so GetProxy(1) falls back to a default proxy.
            if (!asset) continue;
            // A level without basic data counts as a normal one.
            auto data = asset->LevelData();
            const BoardEngine::LevelBasicData* basic = data ? data->FindBasicData() : nullptr;
            const char* difficulty =
                basic ? BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(basic->Difficulty)
                      : LevelIdentifiers::Normal;
            proxies.emplace(i, std::make_shared<BrisevaleGameboardGameCoreMockLevelProxy>(
                                   i, LevelIdentifiers::Regular, difficulty, setup->trackId, asset));
        }
        database_->Configure(std::move(proxies), count);
        return;
    }
    // Absent entries leave the database as it was, whereas an empty list goes on to configure it
    // with no levels and a count of 0.
    if (!setup->entries) return;
    const auto count = static_cast<std::int32_t>(setup->entries->size());
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& entry = (*setup->entries)[static_cast<std::size_t>(i)];
        // Entries carry no level file, so these proxies have an empty track id and a null asset;
        // their content hash and asset name come back empty.
        proxies.emplace(i, std::make_shared<BrisevaleGameboardGameCoreMockLevelProxy>(
                               i, TypeIdentifier(entry.levelType), DifficultyIdentifier(entry.difficulty),
                               std::string(), nullptr));
    }
    database_->Configure(std::move(proxies), count);
}

BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer::
    BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseRegistry> levelDatabaseRegistry,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents) {
    auto mock = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
    levelDatabaseRegistry->Register(std::make_shared<BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop>(
        mock, std::make_shared<KorvaneModules::Random::EngineRandom>()));
    // The loader gets the same mock that was handed to the wrapper, so a later Configure acts on
    // that very object and not on a copy.
    loader_ = std::make_shared<BrisevaleGameboardGameCoreMockLevelSetupLoader>(mock, lifeCycleEvents);
}

} // namespace BrisevaleGameboardGameCore::LevelDatabase
