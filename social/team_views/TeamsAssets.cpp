/*
 * Runs the teams facade and wires it together. Creators that have a template go through Model(),
 * which caches the atlas, fetches the current model and hands the request on. The engine's atlas
 * requests reach the same cache through a subscription. The compose function builds the chain from
 * identifier provider to feature assets to facade.
 */
#include "social/team_views/TeamsAssets.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "social/teams/TeamRecords.h"

namespace KorvaneModules::Teams {

namespace {

// Marked noreturn so that the creators calling it can end without a return value.
[[noreturn]] void NotInTheTeamsAssets(const std::string& operation) {
    throw System::NotImplementedException(operation + ": the teams assets hold no template for it");
}

} // namespace

TeamsAssets::TeamsAssets(std::shared_ptr<ViewAssetBundles::IFeatureAssets<IAssetModel>> assets)
    : assets_(std::move(assets)) {
    atlasRequested_ = Engine::SpriteAtlasManager::AtlasRequested().Subscribe(
        [this](const std::string& tag, const Engine::SpriteAtlasManager::AtlasAnswer& answer) {
            OnAtlasRequested(tag, answer);
        });
}

// Asks for the model on each call, since the feature assets may have dropped the earlier one, and
// keeps a share so that the returned reference stays valid after the call.
IAssetModel& TeamsAssets::Model() {
    EnsureCachedAtlas();
    model_ = assets_->GetAssetModel();
    return *model_;
}

// A null atlas leaves the cache empty, so the next call tries again; once one is found, later
// calls return at once.
void TeamsAssets::EnsureCachedAtlas() {
    if (cachedSpriteAtlas_ != nullptr) return;
    model_ = assets_->GetAssetModel();
    cachedSpriteAtlas_ = model_->GetTeamsAtlas();
    cachedAtlasTag_ = cachedSpriteAtlas_ ? cachedSpriteAtlas_->name() : std::string();
}

void TeamsAssets::OnAtlasRequested(const std::string& tag,
                                   const std::function<void(Engine::SpriteAtlas*)>& answer) {
    // Without the bundle there is no atlas to load, so the request is left unanswered.
    if (!AreAssetsAvailable()) return;
    EnsureCachedAtlas();
    // The event carries requests for any tag, so only the one matching the cached atlas's name is
    // answered.
    if (cachedSpriteAtlas_ != nullptr && cachedAtlasTag_ == tag && answer) answer(cachedSpriteAtlas_);
}

ISearchView* TeamsAssets::CreateSearchView() {
    NotInTheTeamsAssets("CreateSearchView");
}
ITabContent* TeamsAssets::CreateAboutTabContent() {
    NotInTheTeamsAssets("CreateAboutTabContent");
}
ITabSetWidget* TeamsAssets::CreateTeamsNotUnlockedTabSet() {
    NotInTheTeamsAssets("CreateTeamsNotUnlockedTabSet");
}
ITabContent* TeamsAssets::CreateInboxTabContent() {
    return Model().CreateInboxTabContent();
}
ITeamsTabButton* TeamsAssets::CreateInboxTabButton() {
    return Model().CreateInboxTabButton();
}
Engine::GameObject* TeamsAssets::CreateInviteInboxEntry() {
    // The model has no named creator for the inbox entries, so rows 45 to 47 are copied by number.
    return Model().CreateTemplateCopy(45);
}
Engine::GameObject* TeamsAssets::CreateJoinRequestInboxEntry() {
    return Model().CreateTemplateCopy(46);
}
Engine::GameObject* TeamsAssets::CreateLivesInboxEntry() {
    return Model().CreateTemplateCopy(47);
}

bool TeamsAssetIdentifierProvider::CanProvide() {
    auto config = configurationGetterFactory_->GetConfiguration<TeamConfig>()->Get();
    return config && config->Enabled && !TeamsThemeNameProvider::GetTheme().empty();
}

// Does not consult the configuration, so the bundle is listed even while teams are switched off.
Prerequisites::PrerequisiteList TeamsPrerequisitesProvider::GetAllPrerequisites() {
    return {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
        AssetDelivery::AssetIdentifier(TeamsThemeNameProvider::GetTheme()))};
}

TeamsAssetsComposition
ComposeTeamsAssets(std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                   std::shared_ptr<ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
                   std::shared_ptr<Prerequisites::IPrerequisites> prerequisites) {
    // Comes first so that the asset readers and component types are known before the facade can
    // load anything.
    RegisterTeamsAssetTypes();
    auto defaultProvider =
        std::make_shared<TeamsAssetIdentifierProvider>(std::move(configurationGetterFactory));
    auto identification = std::make_shared<TeamsFeatureIdentification>();
    auto composite =
        viewAssetBundlesFacade->CreateCompositeAssetIdentifierProvider(identification, defaultProvider);
    auto featureAssets = viewAssetBundlesFacade->CreateFeatureAssets<IAssetModel, AssetModel>(composite);
    TeamsAssetsComposition composition;
    composition.teamsAssets = std::make_shared<TeamsAssets>(featureAssets);
    composition.teamsPrerequisitesProvider = std::make_shared<TeamsPrerequisitesProvider>();
    // A null registry is accepted: the provider is still returned, only not registered.
    if (prerequisites) prerequisites->RegisterProvider(composition.teamsPrerequisitesProvider);
    return composition;
}

} // namespace KorvaneModules::Teams
