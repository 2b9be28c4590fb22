/*
 * Builds the tournament's views out of its themed asset bundle, and decides from player progress,
 * configuration and tournament state when that bundle is fetched and used. A view request enters
 * the facade, which resolves the current model, which in turn looks the prefab up by name and
 * instantiates it. One theme name ties the pieces together, identifying the bundle for loading and
 * for the early download alike. The mode provider sits on top: it combines feature state, bundle
 * availability and tournament progress into one flag and announces when that flag flips.
 */
#include "liveops/eoc_tournament/game/EocTournamentAssets.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "platform/engine/core/Object.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"

#include <algorithm>

namespace VAB = KorvaneModules::ViewAssetBundles;

namespace Client::EocTournament {

namespace {

// Narrows a loaded object to the type asked for. A null object yields null, so a lookup that found
// nothing passes through without a dereference.
template <class T> T* ComponentOf(Engine::GameObject* object) {
    if constexpr (std::is_same_v<T, Engine::GameObject>)
        return object;
    else
        return object != nullptr ? object->GetComponent<T>() : nullptr;
}

} // namespace

// ---- asset model -------------------------------------------------------------------------------------

template <class T> T* AssetModelBase::Create(const char* path) {
    return Engine::InstantiateComponent<T>(GetAsset(path));
}

EocTournamentMainView* AssetModelBase::CreateMainView() {
    return Create<EocTournamentMainView>(MainViewAsset);
}
// No explicit type is needed, since the type of the result holder tells the helper which component
// is wanted. The holder is moved on, so the caller keeps its own reference to read the value from.
Fibers::Routine AssetModelBase::CreateMainViewAsync(AssetResult<EocTournamentMainView> result) {
    return InstantiateComponentAsync(MainViewAsset, std::move(result));
}
EocTournamentEndView* AssetModelBase::CreateEndView() {
    return Create<EocTournamentEndView>(EndViewAsset);
}
Fibers::Routine AssetModelBase::CreateEndViewAsync(AssetResult<EocTournamentEndView> result) {
    return InstantiateComponentAsync(EndViewAsset, std::move(result));
}
EocTournamentLeaderboardEntry* AssetModelBase::CreateEocTournamentLeaderboardEntry() {
    return Create<EocTournamentLeaderboardEntry>(LeaderboardEntryAsset);
}
Fibers::Routine
AssetModelBase::CreateEocTournamentLeaderboardEntryAsync(AssetResult<EocTournamentLeaderboardEntry> result) {
    return InstantiateComponentAsync(LeaderboardEntryAsset, std::move(result));
}
EocTournamentEntranceView* AssetModelBase::CreateEntranceView() {
    return Create<EocTournamentEntranceView>(EntranceViewAsset);
}
Fibers::Routine AssetModelBase::CreateEntranceViewAsync(AssetResult<EocTournamentEntranceView> result) {
    return InstantiateComponentAsync(EntranceViewAsset, std::move(result));
}
EocTournamentMainViewButtons* AssetModelBase::CreateMainViewButtons() {
    return Create<EocTournamentMainViewButtons>(MainViewButtonsAsset);
}
Fibers::Routine AssetModelBase::CreateMainViewButtonsAsync(AssetResult<EocTournamentMainViewButtons> result) {
    return InstantiateComponentAsync(MainViewButtonsAsset, std::move(result));
}
EocTournamentSideButton* AssetModelBase::CreateSideButton() {
    return Create<EocTournamentSideButton>(SideButtonAsset);
}
Fibers::Routine AssetModelBase::CreateSideButtonAsync(AssetResult<EocTournamentSideButton> result) {
    return InstantiateComponentAsync(SideButtonAsset, std::move(result));
}
EocTournamentInfoView* AssetModelBase::CreateInfoView() {
    return Create<EocTournamentInfoView>(InfoViewAsset);
}
Fibers::Routine AssetModelBase::CreateInfoViewAsync(AssetResult<EocTournamentInfoView> result) {
    return InstantiateComponentAsync(InfoViewAsset, std::move(result));
}
Engine::GameObject* AssetModelBase::CreateEocTournamentConsequence() {
    return Create<Engine::GameObject>(ConsequenceAsset);
}
Fibers::Routine AssetModelBase::CreateEocTournamentConsequenceAsync(AssetResult<Engine::GameObject> result) {
    return InstantiateComponentAsync(ConsequenceAsset, std::move(result));
}
EocTournamentMapEndSpriteHolder* AssetModelBase::GetEocTournamentMapEndSpriteHolder() {
    return ComponentOf<EocTournamentMapEndSpriteHolder>(GetAsset(MapEndSpriteHolderAsset));
}
Fibers::Routine
AssetModelBase::GetEocTournamentMapEndSpriteHolderAsync(AssetResult<EocTournamentMapEndSpriteHolder> result) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    co_yield GetAssetAsync(MapEndSpriteHolderAsset, loaded);
    // Read only after the yielded lookup, which fills the holder. The result is written even when
    // nothing was loaded, as null.
    result->value = ComponentOf<EocTournamentMapEndSpriteHolder>(loaded->value);
}

// ---- facade and providers ----------------------------------------------------------------------------

IAssetModel& EocTournamentAssets::Model() {
    std::shared_ptr<IAssetModel> model = featureAssets_ ? featureAssets_->GetAssetModel() : nullptr;
    // Covers both a facade composed without feature assets and feature assets that give no model.
    if (!model) throw System::InvalidOperationException("EocTournamentAssets: no asset model");
    // The feature assets cache the model for as long as its bundle is in use.
    return *model;
}

std::shared_ptr<Engine::Sprite> EocTournamentAssets::GetMapEndSprite() {
    EocTournamentMapEndSpriteHolder* holder = Model().GetEocTournamentMapEndSpriteHolder();
    return holder != nullptr ? holder->Sprite() : nullptr;
}

bool EocTournamentAssetIdentifierProvider::CanProvide() {
    return EocTournamentFeatureEnabledGetter(configGetterFactory_).Enabled() &&
           !themeNameProvider_->GetTheme().empty();
}

bool EocTournamentPrerequisitesProvider::ShouldStartDownload(const EocTournamentMetaData& metaData) {
    // A minimum of 40 gives 40 - 15 = 25, so the download may start from level 25. A minimum of 10
    // gives -5, which is raised to 1, the lowest threshold possible here.
    const std::int32_t from = std::max(1, metaData.MinLevelProgress - LEVELS_BEFORE_EOC_TO_START_DOWNLOAD);
    return mainLevelsProgression_->CurrentLevelNumber() >= from;
}

KorvaneModules::Prerequisites::PrerequisiteList
EocTournamentPrerequisitesProvider::Get(const EocTournamentMetaData& metaData) {
    // An empty list means the tournament asks for no bundle yet, because the player is still below
    // the threshold.
    if (!ShouldStartDownload(metaData)) return {};
    // Uses the same theme name as the identifier provider, so the bundle fetched ahead is the one
    // the views are later loaded from.
    return {std::make_shared<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite>(
        VAB::AssetIdentifier(themeNameProvider_->GetTheme()))};
}

EocTournamentAssetsSystemComposer::EocTournamentAssetsSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
    std::shared_ptr<VAB::IViewAssetBundlesFacade> viewAssetBundlesFacade,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
        themeNameProviderRegisterer) {
    // One theme provider serves the registry, the identifier provider and the prerequisites, which
    // keeps their names in step.
    auto themeNames = std::make_shared<EocTournamentThemeNameProvider>();
    if (themeNameProviderRegisterer) themeNameProviderRegisterer->Register(themeNames);
    auto identification = std::make_shared<EocTournamentFeatureIdentification>();
    auto identifierProvider =
        std::make_shared<EocTournamentAssetIdentifierProvider>(std::move(configGetterFactory), themeNames);
    std::shared_ptr<VAB::IFeatureAssets<IAssetModel>> featureAssets;
    std::shared_ptr<VAB::IAssetIdentifierProvider> composite;
    // Without a facade both pointers stay null, yet the assets object is still made: it reports
    // itself unavailable and its creators throw, so consumers get an object in either case.
    if (viewAssetBundlesFacade) {
        composite = viewAssetBundlesFacade->CreateCompositeAssetIdentifierProvider(identification,
                                                                                   identifierProvider);
        // The feature assets and the tournament's facade get the same composite, so the check made
        // in AreAssetsAvailable asks the very provider that the bundle set was built with.
        featureAssets = viewAssetBundlesFacade->CreateFeatureAssets<IAssetModel, AssetModel>(composite);
    }
    eocTournamentAssets =
        std::make_shared<EocTournamentAssets>(std::move(featureAssets), std::move(composite));
    eocTournamentPrerequisitesProvider =
        std::make_shared<EocTournamentPrerequisitesProvider>(std::move(mainLevelsProgression), themeNames);
}

// ---- end-of-content mode -----------------------------------------------------------------------------

EocModeProvider::EocModeProvider(
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
    std::shared_ptr<IEocTournamentAssets> assets,
    std::shared_ptr<IEocTournamentActivationEvents> activationEvents,
    std::shared_ptr<VAB::IAssetSyncEventListener> assetSyncEvents,
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel)
    : activeQuery_(std::move(activeQuery)), assets_(std::move(assets)),
      tournamentModel_(std::move(tournamentModel)) {
    isDefault_ = IsDefaultEocMode();
    if (activationEvents) {
        // The handlers capture a bare this, so they must not run after the provider is gone; the
        // handles are kept as members beside the state they touch.
        activated_ = activationEvents->Activated().Subscribe([this] { Reevaluate(); });
        deactivated_ = activationEvents->Deactivated().Subscribe([this] { Reevaluate(); });
    }
    if (assetSyncEvents) synced_ = assetSyncEvents->AssetsSynced().Subscribe([this] { Reevaluate(); });
}

bool EocModeProvider::IsDefaultEocMode() {
    const bool canRun = activeQuery_ && (activeQuery_->IsActive() || activeQuery_->CanActivateFeature());
    const bool assetsHere = assets_ && assets_->AreAssetsAvailable();
    const bool running = tournamentModel_ && !tournamentModel_->TournamentFinished();
    return !(canRun && assetsHere && running);
}

void EocModeProvider::Reevaluate() {
    const bool now = IsDefaultEocMode();
    // Several events can precede one change. If activation comes while the bundle is missing, true
    // equals true and nothing is raised; when a later sync makes the bundle available, false
    // differs from true and listeners hear of it once.
    if (now == isDefault_) return;
    // Stored before raising, so a listener that causes another evaluation compares against the new
    // state and does not set off the same announcement again.
    isDefault_ = now;
    changed_.Raise();
}

} // namespace Client::EocTournament
