/*
 * Composes the client side of level rush from services handed to its constructors.
 * LevelRushClientIntegrationSystem makes the asset holder and the feature type handler;
 * LevelRush2ClientSystem wires assets, view controllers, view state, button, consequence and
 * feature client into one managed feature. The work is done in the constructors, where an object
 * is made after those it depends on, so the order of statements matters. The registration
 * functions at the end describe the composers to the type registry, with their constructor
 * parameters by name, and add console commands in development builds.
 */
#include "liveops/level_rush/game/LevelRushClientSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/console/ConsoleCommand.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/level_rush/LevelRush.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"

namespace FM = KorvaneModules::FeatureManager;
namespace FMA = KorvaneModules::FeatureManager::Analytics;
namespace LR = KorvaneModules::LevelRush;
namespace PF = FeaturesCommon::ProgressionFeature;
namespace VAB = KorvaneModules::ViewAssetBundles;

namespace Client::LevelRush {

// Without an asset bundle facade the system still composes: LevelRushClientAssets is then made
// around a null pointer.
LevelRushClientIntegrationSystem::LevelRushClientIntegrationSystem(
    std::shared_ptr<VAB::IViewAssetBundlesFacade> viewAssetBundlesFacade,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics) {
    // Comes ahead of the asset creation below. LevelRush2ClientSystem makes the same call, so it
    // runs twice when both are built.
    RegisterLevelRushTemplates();
    std::shared_ptr<LevelRushFeatureAssets> assets;
    if (viewAssetBundlesFacade) {
        auto provider = viewAssetBundlesFacade->CreateSingleAssetIdentifierProvider(
            std::make_shared<LevelRushFeatureIdentification>());
        assets =
            viewAssetBundlesFacade->CreateFeatureAssets<ILevelRushAssetModel, LevelRushAssetModel>(provider);
    }
    clientAssets = std::make_shared<LevelRushClientAssets>(std::move(assets));
    featureTypeHandler = std::make_shared<LevelRushFeatureHandler>(
        std::make_shared<FMA::FeatureInteractionAnalytics>(std::move(analytics)),
        std::make_shared<LevelRushMetaDataUpgrader>());
}

// The theme registerer, settings getter factory, consequence registry, feature manager and managed
// feature factory are optional: each is tested before it is called here. featureAssetsFactory is
// dereferenced unconditionally, and activator whenever the managed feature factory is present, so
// those must be set. Members keep their objects for the life of this composer; a local object
// lasts only while a collaborator holds it.
LevelRush2ClientSystem::LevelRush2ClientSystem(
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<LR::ILevelRushFeatureTypeHandler> featureTypeHandler,
    std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<LR::ILevelRushActivator> activator,
    std::shared_ptr<LR::ILevelRushProgressionModel> progressionModel,
    std::shared_ptr<LR::ILevelRushRewards> rewards, std::shared_ptr<LR::ILevelRushTiers> tiers,
    std::shared_ptr<PF::IManagedProgressionFeatureFactory> managedProgressionFeatureFactory,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<PF::IProgressionFeatureAssetsFactory> featureAssetsFactory,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
        sideButtonAnimationsInvoker,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher,
    std::shared_ptr<PF::IProgressionFeaturesModel> progressionFeaturesModel,
    std::shared_ptr<PF::IProgressionFeatureButtonEvents> buttonEvents,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
        themeNameProviderRegisterer,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics) {
    RegisterLevelRushTemplates();
    // One handler value serves the asset factory, the meta data check and the managed feature, so
    // the three cannot drift apart.
    FM::FeatureHandler handler = featureTypeHandler;
    // Shared by the theme registerer and the assets, so both ask the same object for the theme
    // name.
    auto themeNames = std::make_shared<LevelRushThemeNameRetriever>(featureManager);
    if (themeNameProviderRegisterer) themeNameProviderRegisterer->Register(themeNames);
    auto identification = std::make_shared<LevelRushFeatureIdentification>();
    // Made before the controllers because the info, progress and intro views, the consequence and
    // the feature assets all take this one object.
    assets_ = featureAssetsFactory
                  ->CreateFeatureAssets<ILevelRushAssetModel, LevelRushAssetModel, LR::LevelRushMetaData>(
                      handler, identification, themeNames);

    auto rewardFlow = std::make_shared<LevelRushRewardFlow>(items, rewardFlowFactory);
    auto claimAllFlow = std::make_shared<LevelRushClaimAllRewardFlow>(items, rewardFlowFactory);
    auto infoViewController = std::make_shared<LevelRushInfoViewController>(assets_, viewPresenter);
    // The same info view controller also goes to the progress view controller below.
    infoButtons_ = std::make_shared<LevelRushInfoButtonLifecycleHandler>(infoViewController);

    // The gatherer, the progress view controller and the feature client share this one view state,
    // so what one of them marks as shown the others see too. Without a settings getter factory it
    // is given a null settings getter.
    viewState_ = std::make_shared<ProgressViewState>(
        userSettings, activator, progressionModel,
        userSettingsGetterFactory ? userSettingsGetterFactory->GetUserSettings<PersistentProgression>()
                                  : nullptr,
        rewards, tiers);
    auto iconFactory = std::make_shared<LevelRushRewardIconFactory>(rewardWidgetFactory);
    auto gatherer = std::make_shared<LevelRushProgressViewDataGatherer>(rewards, viewState_, tiers);
    // Collaborators is filled by position, so this order has to follow its declaration; the
    // compiler catches a swap only where the pointer types do not convert.
    progressViewController_ =
        std::make_shared<LevelRushProgressViewController>(LevelRushProgressViewController::Collaborators{
            assets_, viewPresenter, gatherer, viewState_, rewards, rewardFlow, claimAllFlow, activator,
            iconFactory, sideButtonsRefresher, buttonEvents, progressionModel, infoViewController,
            analytics});

    // The intro takes the progress view controller, so it has to be made after it.
    auto introViewController = std::make_shared<LevelRushIntroViewController>(
        viewPresenter, assets_, progressionFeaturesModel, progressViewController_, buttonEvents);
    // The cast yields null if the handler does not implement the notifier interface, and the
    // analytics object then gets no notifier. The progress view controller is dereferenced here,
    // so it must already exist.
    interactionAnalytics_ = std::make_shared<LevelRushProgressViewInteractionAnalytics>(
        *progressViewController_,
        std::dynamic_pointer_cast<FMA::IFeatureInteractionNotifier>(featureTypeHandler), activator, rewards);

    auto availability = std::make_shared<LevelRushAvailabilityChecker>(activator, progressionModel, rewards);
    consequence_ = std::make_shared<LevelRushConsequence>(availability, progressionModel, assets_);
    // Without a registry the consequence is made but not registered here.
    if (consequenceRegistry) consequenceRegistry->Register(consequence_);

    auto buttonData = std::make_shared<LevelRushFeatureButtonDataGatherer>(activator, progressionModel,
                                                                           progressionFeaturesModel, rewards);
    buttonController_ =
        std::make_shared<LevelRushFeatureButtonController>(activator, rewards, buttonEvents, buttonData);

    // The manager is held weakly: it keeps the feature's activation, which keeps this client.
    std::function<bool()> metaDataReadable;
    // Without a feature manager the function stays empty, and calling an empty std::function
    // throws, so its user has to test it first.
    if (featureManager)
        metaDataReadable = [weakManager = std::weak_ptr<FM::IFeatureManager>(featureManager), handler] {
            // A manager that is already gone counts as readable. Otherwise the answer is whether
            // the available meta data decodes as LevelRushMetaData, asked anew at each call.
            auto manager = weakManager.lock();
            return !manager || Client::TemplateFeatures::AvailableMetaDataDecodes<LR::LevelRushMetaData>(
                                   *manager, handler, FeatureId);
        };
    // Takes both view controllers and the shared view state, so it comes after them.
    // metaDataReadable is moved in and must not be used afterwards.
    client_ = std::make_shared<LevelRushProgressionFeatureClient>(
        progressionModel, progressViewController_, introViewController, progressionFeaturesModel, rewards,
        activator, viewState_, std::move(metaDataReadable));
    auto featureAssets = std::make_shared<LevelRushProgressionFeatureAssets>(assets_);
    // Comes after the client, the feature assets and the button controller because it takes all
    // three. Without the factory, feature_ is not assigned and those parts exist without a managed
    // feature.
    if (managedProgressionFeatureFactory)
        feature_ = managedProgressionFeatureFactory->CreateFeature<LR::LevelRushMetaData>(
            FeatureId, activator->FeatureActivation(), handler, featureAssets, client_, buttonController_,
            nullptr);

    // Made in any build, while the commands that reach it are registered in development builds
    // only.
    cheats_ = std::make_shared<LevelRushClientCheats>(progressionModel, sideButtonAnimationsInvoker);
    // The commands are static methods with no instance to carry the cheats, so the object is
    // injected.
    LevelRushClientCommands::Inject(cheats_);
}

// The build kind comes in as a parameter, so the choice is the caller's: with false, nothing is
// registered.
void RegisterLevelRushClientCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                         bool developmentBuild) {
    if (!developmentBuild) return;
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    // Has to stay the same assembly name as in RegisterLevelRushGameTypes, so that commands and
    // composers are listed together.
    registry.Assembly("com.zarozudidado.levelrush.client")
        .Class<LevelRushClientCommands>("Client.LevelRush.LevelRushClientCommands")
        .Static()
        .StaticMethod("AddLevelSuccess", &LevelRushClientCommands::AddLevelSuccess,
                      {.Attributes = {Attr(ConsoleCommand("LevelRush", "AddLevelSuccess",
                                                          "Simulates a level success", None))}})
        .StaticMethod("AddLevelFailure", &LevelRushClientCommands::AddLevelFailure,
                      {.Attributes = {Attr(ConsoleCommand("LevelRush", "AddLevelFailure",
                                                          "Simulates a level failure", None))}});
}

// For each composer, the constructor's template arguments and the parameter names have to agree in
// order and number. The names are plain strings, so one in the wrong place still compiles.
void RegisterLevelRushGameTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("com.zarozudidado.levelrush.client");
    // The two fields are what this composer produces, registered by name; changing a string here
    // changes the name the registry knows it by.
    assembly.Class<LevelRushClientIntegrationSystem>("Client.LevelRush.LevelRushClientIntegrationSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ViewAssetBundles::IViewAssetBundlesFacade>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"viewAssetBundlesFacade", "analytics"}})
        .Field("clientAssets", &LevelRushClientIntegrationSystem::clientAssets)
        .Field("featureTypeHandler", &LevelRushClientIntegrationSystem::featureTypeHandler);
    // Unlike the integration system, this composer and the next register a constructor but no
    // fields.
    assembly
        .Class<LevelRushUnfinishedLevelSystemComposer>(
            "Client.LevelRush.LevelRushUnfinishedLevelSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<LR::ILevelRushActivator>,
                     std::shared_ptr<LR::ILevelRushProgressionModel>>(
            {.Parameters = {"levelSessionEvents", "applicationLifeCycleEvents", "userSettingsGetterFactory",
                            "userSettings", "activator", "progressionModel"}});
    // A new constructor parameter needs a type in this list and a name at the same position below;
    // featureManager, for example, is seventh in both.
    assembly.Class<LevelRush2ClientSystem>("Client.LevelRush.LevelRush2ClientSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<Items::IItems>, std::shared_ptr<Client::Rewards::IRewardWidgetFactory>,
            std::shared_ptr<RewardGiver::IRewardFlowFactory>,
            std::shared_ptr<LR::ILevelRushFeatureTypeHandler>, std::shared_ptr<FM::IFeatureManager>,
            std::shared_ptr<LR::ILevelRushActivator>, std::shared_ptr<LR::ILevelRushProgressionModel>,
            std::shared_ptr<LR::ILevelRushRewards>, std::shared_ptr<LR::ILevelRushTiers>,
            std::shared_ptr<PF::IManagedProgressionFeatureFactory>,
            std::shared_ptr<Consequences::IConsequenceRegistry>,
            std::shared_ptr<PF::IProgressionFeatureAssetsFactory>,
            std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>,
            std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>,
            std::shared_ptr<PF::IProgressionFeaturesModel>,
            std::shared_ptr<PF::IProgressionFeatureButtonEvents>,
            std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
            std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegisterer>,
            std::shared_ptr<Analytics::IAnalytics>>({.Parameters = {"userSettings",
                                                                    "viewPresenter",
                                                                    "items",
                                                                    "rewardWidgetFactory",
                                                                    "rewardFlowFactory",
                                                                    "featureTypeHandler",
                                                                    "featureManager",
                                                                    "activator",
                                                                    "progressionModel",
                                                                    "rewards",
                                                                    "tiers",
                                                                    "managedProgressionFeatureFactory",
                                                                    "consequenceRegistry",
                                                                    "featureAssetsFactory",
                                                                    "sideButtonAnimationsInvoker",
                                                                    "sideButtonsRefresher",
                                                                    "progressionFeaturesModel",
                                                                    "buttonEvents",
                                                                    "userSettingsGetterFactory",
                                                                    "themeNameProviderRegisterer",
                                                                    "analytics"}});
    // The composers above are registered in every build; only the commands depend on the build
    // kind.
    RegisterLevelRushClientCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

} // namespace Client::LevelRush
