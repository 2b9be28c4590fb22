/*
 * Builds the objects behind each progression feature and plugs them into the game's registries.
 * The system composer makes the services shared by all features once and hands them to one
 * internal factory, whose Create wires up a single feature per call. Create joins side button,
 * views, press flow, placement, level events and timer around the same client and activation, and
 * keeps alive what would otherwise have no owner. The type registration describes the composers by
 * name, and a small game-side composer supplies the main progression.
 */
#include "liveops/progression_features/ProgressionFeatureFactories.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/placements/Placements.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "services/user_settings/IUserSettings.h"

namespace FM = KorvaneModules::FeatureManager;

namespace FeaturesCommon::ProgressionFeature {

// Wires up one feature and returns its read-only record. The order matters where one step uses
// another: the activator comes first because the controller, side button, record, placement and
// level listener all take it, and the record must exist before the flow handler. buttonController
// is dereferenced unchecked, so it must not be null.
std::shared_ptr<const ProgressionFeature> ProgressionFeatureFactoryInternal::Create(
    const std::string& featureId, std::shared_ptr<FM::IFeatureActivation> activation,
    const FM::FeatureHandler& featureTypeHandler, std::shared_ptr<IProgressionFeatureAssets> assets,
    std::shared_ptr<IProgressionFeatureClient> client,
    std::shared_ptr<ProgressionFeatureButtonController> buttonController,
    std::shared_ptr<Client::FeatureTimer::IFeatureTimer> optionalTimerOverride) {
    const Services& s = services_;
    auto activator = std::make_shared<ProgressionFeatureActivator>(
        featureId, activation, assets, s.mainProgression, s.configGetter, s.model, client);
    s.activatorRegistry->Register(activator);
    // Init precedes the registration of the side button factory, since creating a button makes the
    // controller query its activator.
    buttonController->Init(activator);
    // The factory gets the same controller that the flow handler listens to below, which is how a
    // press on the button reaches the flow.
    s.sideButtonsRegistry->Register(std::make_shared<ProgressionFeatureSideButtonFactory>(
        featureId, assets, activator, buttonController, client, s.animators));
    auto analytics =
        std::make_shared<ProgressionFeatureAnalytics>(activation, featureTypeHandler, s.analytics);
    // This intro controller and the info controller below also go to the record, the placement and
    // the views tracker, so the button flow and the placement work with the same instances.
    auto intro = std::make_shared<ProgressionFeatureIntroViewController>(assets, s.viewPresenter, analytics,
                                                                         s.buttonEvents, featureId);
    auto info = std::make_shared<ProgressionFeatureInfoViewController>(assets, s.viewPresenter, featureId);
    s.infoButtons->RegisterViewController(info, featureId);
    // The aggregate is filled by position, so these values must follow the order of the struct's
    // fields.
    auto feature = std::make_shared<const ProgressionFeature>(
        ProgressionFeature{featureId, featureTypeHandler, activator, intro, info, client, assets});
    s.features->RegisterFeature(feature);
    auto flowFactory =
        std::make_shared<ProgressionFeatureButtonFlowFactory>(s.model, s.configGetter, s.analytics);
    // Nothing else here owns the handler; without this entry it would be destroyed at once, and
    // its press subscription with it.
    keptAlive_.push_back(
        std::make_shared<ProgressionFeatureButtonFlowHandler>(feature, *buttonController, flowFactory));
    // The flow handler holds the controller by reference: it must live as long.
    keptAlive_.push_back(buttonController);
    s.placements->RegisterRunnable(std::make_shared<ProgressionFeaturePlacement>(
        featureId, activator, intro, info, client, s.configGetter, s.model, assets, s.dataDistribution));
    // The listener receives the session events by reference, while services_ holds the shared
    // pointer to them.
    keptAlive_.push_back(std::make_shared<ProgressionFeatureLevelSessionEventsListener>(*s.levelSessionEvents,
                                                                                        client, activator));
    // Both view controllers are kept because the tracker below receives them by reference, which
    // gives it no ownership.
    keptAlive_.push_back(intro);
    keptAlive_.push_back(info);
    keptAlive_.push_back(std::make_shared<ProgressionFeatureViewsTracker>(*info, *intro, featureId, s.model));
    // One timer is registered per call: the override if the caller gave one, otherwise the feature
    // type handler. Passing null is thus the way to ask for the handler.
    if (optionalTimerOverride)
        s.timers->Register(std::move(optionalTimerOverride));
    else
        s.timers->Register(featureTypeHandler);
    return feature;
}

// Creates the shared services in order of need: the config getter before the model, and everything
// else before the internal factory that receives it. Members such as model are copied into
// Services, not moved, so that they stay readable on the composer.
ProgressionFeatureSystemComposer::ProgressionFeatureSystemComposer(
    const std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>&
        configurationGetterFactory,
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<IProgressionFeatureMainProgression> mainProgression,
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> featureActivatorRegistry,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        sideButtonAnimatorRegistry,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> featureTimerRegistry,
    std::shared_ptr<IThemedFeatureAssetsGenerator> themedFeatureAssetsGenerator) {
    registry_ = std::make_shared<ProgressionFeaturesRegistry>();
    // Without a configuration getter factory, the config getter is built on null instead of a
    // configuration.
    progressionConfigGetter = std::make_shared<ProgressionFeatureConfigGetter>(
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<ProgressionFeaturesConfig>()
                                   : nullptr);
    model = std::make_shared<ProgressionFeaturesModel>(std::move(userSettings), progressionConfigGetter);
    featureButtonEvents = std::make_shared<ProgressionFeatureButtonEvents>();
    infoButtons_ = std::make_shared<ProgressionFeatureInfoButtonLifecycleHandler>();
    // featureManager is dereferenced here, so unlike the configuration getter factory it must not
    // be null.
    dataDistribution_ = std::make_shared<ProgressionFeatureCloudDataDistributionChecker>(
        featureManager->OnFeatureListUpdated());
    // Filled by position, so the order must match the fields of Services. featureManager is copied
    // here and moved only into the assets factory below, its last use.
    internal_ =
        std::make_shared<ProgressionFeatureFactoryInternal>(ProgressionFeatureFactoryInternal::Services{
            featureManager, std::move(mainProgression), progressionConfigGetter, model,
            std::move(featureActivatorRegistry), std::move(sideButtonsRegistry),
            std::move(sideButtonAnimatorRegistry), std::move(analytics), std::move(viewPresenter),
            featureButtonEvents, infoButtons_, registry_, std::move(placementRunnableRegistry),
            std::move(levelSessionEvents), dataDistribution_, std::move(featureTimerRegistry)});
    // Both public factories receive the same internal one, so features made through either end up
    // in the same registry and kept-alive list.
    progressionFeatureFactory = std::make_shared<ProgressionFeatureFactory>(internal_);
    managedProgressionFeatureFactory = std::make_shared<ManagedProgressionFeatureFactory>(internal_);
    featureAssetsFactory = std::make_shared<ProgressionFeatureAssetsFactory>(
        std::move(featureManager), std::move(themedFeatureAssetsGenerator));
}

// Makes the configuration, the interfaces and two composers known under their string names.
// Constructor types and parameter names are listed in the same order, 13 of each for the first
// composer, so a changed constructor parameter has to be carried into both lists. A new public
// member is not exposed by name until it gets a Field entry too.
void RegisterProgressionFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    namespace SC = KorvaneModules::SystemComposition;
    auto package = registry.Assembly("com.zarozudidado.progressionfeature");
    // Registers the type that the composer's constructor requests from its configuration getter
    // factory.
    KorvaneModules::Configuration::RegisterConfigurationModule<ProgressionFeaturesConfig>(
        package, "FeaturesCommon.ProgressionFeature.ProgressionFeaturesConfig", "ProgressionFeaturesConfig");
    package.Interface<IProgressionFeatureFactory>(
        "FeaturesCommon.ProgressionFeature.IProgressionFeatureFactory");
    package.Interface<IManagedProgressionFeatureFactory>(
        "FeaturesCommon.ProgressionFeature.IManagedProgressionFeatureFactory");
    package.Interface<IProgressionFeaturesModel>(
        "FeaturesCommon.ProgressionFeature.IProgressionFeaturesModel");
    package.Interface<IProgressionFeatureConfigGetter>(
        "FeaturesCommon.ProgressionFeature.IProgressionFeatureConfigGetter");
    package.Interface<IProgressionFeatureButtonEvents>(
        "FeaturesCommon.ProgressionFeature.IProgressionFeatureButtonEvents");
    package.Interface<IProgressionFeatureMainProgression>(
        "FeaturesCommon.ProgressionFeature.IProgressionFeatureMainProgression");
    package
        .Class<ProgressionFeatureSystemComposer>(
            "FeaturesCommon.ProgressionFeature.ProgressionFeatureSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<
            std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
            std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<IProgressionFeatureMainProgression>,
            std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry>,
            std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry>,
            std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry>,
            std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>,
            std::shared_ptr<Korvane::IUserSettings>,
            std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>,
            std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
            std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry>,
            std::shared_ptr<IThemedFeatureAssetsGenerator>>(
            {.Parameters = {"configurationGetterFactory", "featureManager", "mainProgression",
                            "featureActivatorRegistry", "placementRunnableRegistry", "viewPresenter",
                            "sideButtonsRegistry", "sideButtonAnimatorRegistry", "userSettings",
                            "levelSessionEvents", "analytics", "featureTimerRegistry",
                            "themedFeatureAssetsGenerator"}})
        .Field("progressionFeatureFactory", &ProgressionFeatureSystemComposer::progressionFeatureFactory)
        .Field("managedProgressionFeatureFactory",
               &ProgressionFeatureSystemComposer::managedProgressionFeatureFactory)
        .Field("featureAssetsFactory", &ProgressionFeatureSystemComposer::featureAssetsFactory)
        .Field("model", &ProgressionFeatureSystemComposer::model)
        .Field("progressionConfigGetter", &ProgressionFeatureSystemComposer::progressionConfigGetter)
        .Field("featureButtonEvents", &ProgressionFeatureSystemComposer::featureButtonEvents);
    // The game's own: its main levels as the framework counts them.
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // Registered under the game's assembly, not the package's. Its mainProgression field bears the
    // name of a constructor parameter of the composer above.
    game.Class<Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer>(
            "Client.MainProgression.MainProgressionForProgressionFeatureSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"mainLevelsProgression"}})
        .Field("mainProgression",
               &Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer::mainProgression);
}

} // namespace FeaturesCommon::ProgressionFeature

namespace Client::MainProgression {

// Creates its object during construction, so mainProgression can be read as soon as the composer
// exists.
MainProgressionForProgressionFeatureSystemComposer::MainProgressionForProgressionFeatureSystemComposer(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
    : mainProgression(
          std::make_shared<TemplateProgressionFeatureMainProgression>(std::move(mainLevelsProgression))) {}

} // namespace Client::MainProgression
