/*
 * Creates leaderboard objects from the theme bundle's templates and wires the feature together at
 * start. A call on the facade goes through Model(), which fetches the current asset model; the
 * model loads a template by name and instantiates a copy. Model() also caches the first atlas it
 * gets, and OnAtlasRequested answers the engine from that cache. The composer registers the
 * templates, then builds the facade and the prerequisites provider.
 */
#include "social/leaderboard/game/LeaderboardAssets.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "platform/engine/core/Object.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "social/leaderboard/Leaderboard.h"

namespace VAB = KorvaneModules::ViewAssetBundles;

namespace KorvaneModules::LeaderboardForCanvas {

// ---- asset model -------------------------------------------------------------------------------

template <class T> T* AssetModelBase::Create(const char* name) {
    return Engine::InstantiateComponent<T>(GetTemplate(name));
}

// The coroutine resumes after the load and holds `name` as a bare pointer, so the characters must
// outlive it. The callers pass static constants, which do.
template <class T> Fibers::Routine AssetModelBase::CreateAsync(const char* name, AssetResult<T> result) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    // `loaded` is shared with the inner routine, which fills it before the next line reads it.
    co_yield GetTemplateAsync(name, loaded);
    result->value = Engine::InstantiateComponent<T>(loaded->value);
}

LeaderboardView* AssetModelBase::CreateLeaderboardView() {
    return Create<LeaderboardView>(LeaderboardAssetNames::View);
}
Fibers::Routine AssetModelBase::CreateLeaderboardViewAsync(AssetResult<LeaderboardView> result) {
    // T is deduced from the result's type, so the kind of result decides which component is
    // instantiated.
    return CreateAsync(LeaderboardAssetNames::View, std::move(result));
}
LeaderboardPlayerEntry* AssetModelBase::CreateLeaderboardPlayerEntry() {
    return Create<LeaderboardPlayerEntry>(LeaderboardAssetNames::PlayerEntry);
}
Fibers::Routine
AssetModelBase::CreateLeaderboardPlayerEntryAsync(AssetResult<LeaderboardPlayerEntry> result) {
    return CreateAsync(LeaderboardAssetNames::PlayerEntry, std::move(result));
}
LeaderboardTeamEntry* AssetModelBase::CreateLeaderboardTeamEntry() {
    return Create<LeaderboardTeamEntry>(LeaderboardAssetNames::TeamEntry);
}
Fibers::Routine AssetModelBase::CreateLeaderboardTeamEntryAsync(AssetResult<LeaderboardTeamEntry> result) {
    return CreateAsync(LeaderboardAssetNames::TeamEntry, std::move(result));
}
Engine::GameObject* AssetModelBase::CreateLeaderboardTabButton() {
    return Create<Engine::GameObject>(LeaderboardAssetNames::TabButton);
}
Fibers::Routine AssetModelBase::CreateLeaderboardTabButtonAsync(AssetResult<Engine::GameObject> result) {
    return CreateAsync(LeaderboardAssetNames::TabButton, std::move(result));
}

Engine::SpriteAtlas* AssetModelBase::GetLeaderboardAtlas() {
    // The cast gives null both for a null asset and for one of another type, so both raise the
    // same error.
    auto* asset = dynamic_cast<LeaderboardSpriteAtlasAsset*>(GetDataAsset(LeaderboardAssetNames::Atlas));
    if (asset == nullptr)
        throw System::InvalidCastException(std::string(LeaderboardAssetNames::Atlas) +
                                           " is not a sprite atlas");
    return asset->Atlas();
}

// Nothing is awaited: the atlas is fetched synchronously and the routine finishes in its first
// step.
Fibers::Routine AssetModelBase::GetLeaderboardAtlasAsync(AssetResult<Engine::SpriteAtlas> result) {
    result->value = GetLeaderboardAtlas();
    co_return;
}

Engine::GameObject* AssetModel::GetTemplate(const std::string& name) {
    return AssetModels::AssetLoader::GetAsset<Engine::GameObject>(*bundle, name, callback);
}

Fibers::Routine AssetModel::GetTemplateAsync(std::string name, AssetResult<Engine::GameObject> result) {
    return AssetModels::AssetLoader::GetAssetAsync<Engine::GameObject>(bundle, std::move(name),
                                                                       std::move(result), callback);
}

AssetModels::DataAsset* AssetModel::GetDataAsset(const std::string& name) {
    return AssetModels::AssetLoader::GetAsset<AssetModels::DataAsset>(*bundle, name, callback);
}

// ---- facade ------------------------------------------------------------------------------------

LeaderboardAssets::LeaderboardAssets(std::shared_ptr<VAB::IFeatureAssets<IAssetModel>> featureAssets)
    : featureAssets(std::move(featureAssets)) {
    // The callback captures `this`, so it must not run once this object is gone. The subscription
    // is kept in a member for that reason.
    atlasRequested = Engine::SpriteAtlasManager::AtlasRequested().Subscribe(
        [this](const std::string& tag, const Engine::SpriteAtlasManager::AtlasAnswer& answer) {
            OnAtlasRequested(tag, answer);
        });
}

IAssetModel& LeaderboardAssets::Model() {
    // The model is asked for again on each call, so a changed one is picked up. Storing it in the
    // member keeps it alive behind the returned reference, until a later call replaces it.
    model = featureAssets ? featureAssets->GetAssetModel() : nullptr;
    if (!model) throw System::InvalidOperationException("LeaderboardAssets: no asset model");
    // The atlas stays cached, whatever model comes later, while it exists.
    if (cachedSpriteAtlas == nullptr) {
        // A null atlas leaves the cache empty, and the next call tries again. An atlas asset of
        // the wrong type raises from here, even when the caller wanted only a view or an entry.
        if (Engine::SpriteAtlas* atlas = model->GetLeaderboardAtlas()) {
            cachedSpriteAtlas = atlas;
            cachedAtlasTag = atlas->name();
        }
    }
    return *model;
}

void LeaderboardAssets::OnAtlasRequested(const std::string& tag,
                                         const Engine::SpriteAtlasManager::AtlasAnswer& answer) {
    // Requests that arrive before the first successful Model() call find no cached atlas and go
    // unanswered here, as do requests for another atlas's tag.
    if (cachedSpriteAtlas == nullptr || !cachedAtlasTag || *cachedAtlasTag != tag || !answer) return;
    answer(cachedSpriteAtlas);
}

bool LeaderboardAssetIdentifierProvider::CanProvide() {
    // Both conditions must hold. The theme name is a non-empty constant, so in effect the
    // configuration switch decides.
    return Leaderboard::LeaderboardConfigProvider(configurationGetterFactory).Get().IsActive &&
           !LeaderboardThemeNameProvider().GetTheme().empty();
}

Prerequisites::PrerequisiteList LeaderboardPrerequisitesProvider::GetAllPrerequisites() {
    // The identifier is built from the same theme name as in
    // LeaderboardAssetIdentifierProvider::Get, so the bundle required here is the one the feature
    // assets ask for.
    return {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
        VAB::AssetIdentifier(LeaderboardThemeNameProvider().GetTheme()))};
}

LeaderboardAssetsSystemComposer::LeaderboardAssetsSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    const std::shared_ptr<VAB::IViewAssetBundlesFacade>& viewAssetBundlesFacade,
    const std::shared_ptr<Prerequisites::IPrerequisites>& prerequisites) {
    // Runs first, so the templates are registered before the facade that hands out their copies
    // exists.
    RegisterLeaderboardTemplates();
    auto identifierProvider =
        std::make_shared<LeaderboardAssetIdentifierProvider>(std::move(configurationGetterFactory));
    std::shared_ptr<VAB::IFeatureAssets<IAssetModel>> featureAssets;
    // Without a facade `featureAssets` stays null. LeaderboardAssets is still created, but it
    // reports its assets as unavailable and its creators raise.
    if (viewAssetBundlesFacade) {
        auto composite = viewAssetBundlesFacade->CreateCompositeAssetIdentifierProvider(
            std::make_shared<LeaderboardFeatureIdentification>(), identifierProvider);
        featureAssets = viewAssetBundlesFacade->CreateFeatureAssets<IAssetModel, AssetModel>(composite);
    }
    leaderboardAssets = std::make_shared<LeaderboardAssets>(std::move(featureAssets));
    auto prerequisitesProvider = std::make_shared<LeaderboardPrerequisitesProvider>();
    // The provider is registered before the move below empties the local pointer. Without a
    // prerequisites service it is still published through the field.
    if (prerequisites) prerequisites->RegisterProvider(prerequisitesProvider);
    leaderboardPrerequisitesProvider = std::move(prerequisitesProvider);
}

} // namespace KorvaneModules::LeaderboardForCanvas
