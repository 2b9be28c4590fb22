/*
 * Serves the main levels by index and describes each one through a proxy. The composer wraps the
 * asset database in a main database, wraps that in one that repeats levels past the end, and
 * registers the outer one. A GetProxy call therefore passes through both and ends in a proxy that
 * reads its asset when a property needs it. The main database and the proxy each work in one of
 * two modes, over the asset database or over levels held directly, fixed by the constructor used.
 */
#include "game/gameboard_level_database/GameboardLevelDatabase.h"

#include "base/random/EngineRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/level_data/LevelData.h"
#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"

namespace BrisevaleGameboardGameCore::LevelDatabase {

const char*
BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(BoardEngine::LevelDifficulty difficulty) {
    switch (difficulty) {
    case BoardEngine::LevelDifficulty::Hard:
        return LevelIdentifiers::Hard;
    case BoardEngine::LevelDifficulty::VeryHard:
        return LevelIdentifiers::SuperHard;
    // Any other value, including one added to the enum later, counts as normal.
    default:
        return LevelIdentifiers::Normal;
    }
}

BrisevaleGameboardGameCoreMainLevelProxy::BrisevaleGameboardGameCoreMainLevelProxy(
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetProxy> innerProxy)
    : innerProxy_(std::move(innerProxy)) {}

// The asset is present from the start, so Asset() returns it without loading. The inner proxy
// stays null, which makes Index and TrackId answer from the source fields.
BrisevaleGameboardGameCoreMainLevelProxy::BrisevaleGameboardGameCoreMainLevelProxy(
    std::shared_ptr<BoardEngine::LevelAsset> levelAsset, std::int32_t index, std::string trackId)
    : sourceIndex_(index), sourceTrackId_(std::move(trackId)), levelAsset_(std::move(levelAsset)) {}

std::shared_ptr<BoardEngine::LevelAsset> BrisevaleGameboardGameCoreMainLevelProxy::Asset() const {
    // The loaded asset is kept for later reads. A load that returns null leaves the member empty,
    // so the next read tries again.
    if (!levelAsset_ && innerProxy_) levelAsset_ = innerProxy_->LoadAsset();
    return levelAsset_;
}

// Null when the asset, its level data or the basic data is absent; LevelType and Difficulty then
// fall back to regular and normal. The call may load the asset.
const BoardEngine::LevelBasicData* BrisevaleGameboardGameCoreMainLevelProxy::BasicData() const {
    auto asset = Asset();
    if (!asset) return nullptr;
    auto data = asset->LevelData();
    return data ? data->FindBasicData() : nullptr;
}

std::string BrisevaleGameboardGameCoreMainLevelProxy::ContentHash() const {
    auto asset = Asset();
    return asset ? asset->ContentHash() : std::string();
}

// Index and TrackId do not go through Asset(), unlike the properties read from the level itself.
std::int32_t BrisevaleGameboardGameCoreMainLevelProxy::Index() const {
    return innerProxy_ ? innerProxy_->Index() : sourceIndex_;
}

std::string BrisevaleGameboardGameCoreMainLevelProxy::LevelAssetName() const {
    auto asset = Asset();
    return asset ? asset->Name() : std::string();
}

std::string BrisevaleGameboardGameCoreMainLevelProxy::LevelType() const {
    const BoardEngine::LevelBasicData* basic = BasicData();
    if (!basic) return LevelIdentifiers::Regular;
    switch (basic->Type) {
    case BoardEngine::LevelType::Bonus:
    // Timed bonus levels share the identifier of plain bonus levels, so callers comparing the text
    // cannot tell them apart.
    case BoardEngine::LevelType::TimedBonus:
        return LevelIdentifiers::Bonus;
    case BoardEngine::LevelType::Challenge:
        return LevelIdentifiers::Challenge;
    default:
        return LevelIdentifiers::Regular;
    }
}

std::string BrisevaleGameboardGameCoreMainLevelProxy::Difficulty() const {
    const BoardEngine::LevelBasicData* basic = BasicData();
    return basic ? BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(basic->Difficulty)
                 : LevelIdentifiers::Normal;
}

std::string BrisevaleGameboardGameCoreMainLevelProxy::TrackId() const {
    return innerProxy_ ? innerProxy_->TrackId() : sourceTrackId_;
}

// A missing asset or missing level data counts as having no tutorial.
bool BrisevaleGameboardGameCoreMainLevelProxy::HasTutorial() const {
    auto asset = Asset();
    if (!asset) return false;
    auto data = asset->LevelData();
    return data && data->FindTutorialDefinition() != nullptr;
}

std::int32_t BrisevaleGameboardGameCoreMainLevelDatabase::NumAvailableLevels() const {
    // Each constructor sets just one of the two databases, so the inner one may only be used when
    // there is no source.
    if (sourceDatabase_) return sourceDatabase_->NumMainLevels();
    return innerDatabase_->NumAvailable();
}

// Every call makes a new proxy, so an asset kept by one proxy is not shared with the next proxy
// for the same index.
std::shared_ptr<ILevelProxy> BrisevaleGameboardGameCoreMainLevelDatabase::GetProxy(std::int32_t index) {
    if (sourceDatabase_)
        return std::make_shared<BrisevaleGameboardGameCoreMainLevelProxy>(
            sourceDatabase_->GetMainLevelAsset(index), index, std::string());
    return std::make_shared<BrisevaleGameboardGameCoreMainLevelProxy>(
        innerDatabase_->Get(index, std::string()));
}

std::shared_ptr<ILevelProxy>
BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop::GetProxy(std::int32_t index) {
    const std::int32_t n = innerDatabase_->NumAvailableLevels();
    // With 10 levels, index 9 goes straight through and index 12 goes on to the draw. An empty
    // database is also passed through, so the draw never gets an empty range. Should the count
    // grow past an index that was drawn before, this return wins over the stored proxy.
    if (index < n || n <= 0) return innerDatabase_->GetProxy(index);
    auto found = eocProxyByRequestedIndex_.find(index);
    if (found != eocProxyByRequestedIndex_.end()) return found->second;
    auto proxy = innerDatabase_->GetProxy(random_->Range(0, n));
    // Stored under the requested index, so asking again gives the same proxy. The proxy itself
    // belongs to the drawn level and knows nothing of the requested index: if 12 draws level 3, it
    // describes level 3. Two requested indexes may draw the same level.
    eocProxyByRequestedIndex_.emplace(index, proxy);
    return proxy;
}

BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer::
    BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseRegistry> levelDatabaseRegistry,
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter>
            levelAssetDatabaseGetter) {
    auto main = std::make_shared<BrisevaleGameboardGameCoreMainLevelDatabase>(
        levelAssetDatabaseGetter->Get(KorvaneModules::LevelAssetDatabases::MainLevelDatabaseInfo::ID));
    // Only the outer database is registered. It forwards the main database's id, so a lookup by
    // that id gets the repeating behaviour.
    levelDatabaseRegistry->Register(std::make_shared<BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop>(
        std::move(main), std::make_shared<KorvaneModules::Random::EngineRandom>()));
}

void RegisterGameboardLevelDatabaseTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("BrisevaleGameboardGameCore.LevelDatabase");
    // These three interfaces are the parameter types of the two composer constructors described
    // below.
    assembly.Interface<LevelAbstractions::ILevelDatabaseRegistry>(
        "KorvaneModules.LevelAbstractions.ILevelDatabaseRegistry");
    assembly.Interface<LevelAssetDatabases::ILevelAssetDatabaseGetter>(
        "KorvaneModules.LevelAssetDatabases.ILevelAssetDatabaseGetter");
    assembly.Interface<ApplicationLifeCycle::IApplicationLifeCycleEvents>(
        "KorvaneModules.ApplicationLifeCycle.IApplicationLifeCycleEvents");
    // The constructor's types and the parameter names are matched by position, so both lists have
    // to follow any change to the composer's constructor.
    assembly
        .Class<BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer>(
            "BrisevaleGameboardGameCore.LevelDatabase."
            "BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelDatabaseRegistry>,
                     std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabaseGetter>>(
            {.Parameters = {"levelDatabaseRegistry", "levelAssetDatabaseGetter"}});
    assembly
        .Class<BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer>(
            "BrisevaleGameboardGameCore.LevelDatabase."
            "BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelDatabaseRegistry>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"levelDatabaseRegistry", "applicationLifeCycleEvents"}});
}

} // namespace BrisevaleGameboardGameCore::LevelDatabase
