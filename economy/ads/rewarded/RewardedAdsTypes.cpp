/*
 * Registers the rewarded video interfaces and their two system composers with the type registry,
 * under string names. For each composer it gives the constructor's dependencies and the fields
 * that hold what the composer built. The two chain: the controllers' composer exposes a controller
 * factory and a tutorial persistence, and the views' composer takes both interfaces as constructor
 * arguments. The names are plain strings that the C++ compiler does not compare with the types, so
 * a renamed class or field needs its string checked by hand.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/rewarded/RewardedVideoAdsControllers.h"
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"

namespace KorvaneModules::RewardedVideoAds {

// Each of the five interfaces registered here matches one of the five fields bound on the composer
// below; a new output needs both entries.
void RegisterRewardedVideoAdsControllerTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.rewardedvideoads");
    assembly.Interface<IRewardedVideoAdsControllerFactory>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsControllerFactory");
    assembly.Interface<IRewardedVideoAdsEvents>("KorvaneModules.RewardedVideoAds.IRewardedVideoAdsEvents");
    assembly.Interface<IRewardedVideoAdsTutorialPersistence>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsTutorialPersistence");
    assembly.Interface<IRewardedVideoAdsSessionRequirementRegistry>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsSessionRequirementRegistry");
    assembly.Interface<IRewardedVideoAdsContextStrings>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsContextStrings");
    // The seven template types and the seven names pair up by position and follow the order of the
    // composer's constructor. The fifth type, for instance, is IAdConfigurationProvider and the
    // fifth name is "adConfigurationProvider"; swapping two names would still compile.
    assembly
        .Class<RewardedVideoAdsSystemComposer>(
            "KorvaneModules.RewardedVideoAds.RewardedVideoAdsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Ads::IRewardedVideoPresenter>, std::shared_ptr<IRewardedAdsOverrider>,
                     std::shared_ptr<ILevelAttemptsCounterForAds>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Ads::IAdConfigurationProvider>,
                     std::shared_ptr<IRewardedVideoAdsTutorialContextProvider>,
                     std::shared_ptr<IRewardedVideoAdsSessionReader>>(
            {.Parameters = {"rewardedVideoPresenter", "rewardedAdsOverrider", "levelAttemptsCounter",
                            "configurationGetterFactory", "adConfigurationProvider",
                            "rewardedVideoAdsTutorialContextProvider", "rewardedVideoAdsSessionReader"}})
        .Field("rewardedVideoAdsControllerFactory",
               &RewardedVideoAdsSystemComposer::rewardedVideoAdsControllerFactory)
        .Field("rewardedVideoAdsEvents", &RewardedVideoAdsSystemComposer::rewardedVideoAdsEvents)
        .Field("rewardedVideoAdsTutorialPersistence",
               &RewardedVideoAdsSystemComposer::rewardedVideoAdsTutorialPersistence)
        .Field("rewardedVideoAdsSessionRequirementRegistry",
               &RewardedVideoAdsSystemComposer::rewardedVideoAdsSessionRequirementRegistry)
        .Field("rewardedVideoAdsContextStrings",
               &RewardedVideoAdsSystemComposer::rewardedVideoAdsContextStrings);
}

} // namespace KorvaneModules::RewardedVideoAds

namespace KorvaneModules::RewardedVideoAdsViews {

// Three interfaces go with the three fields bound on this composer. The controller factory and the
// tutorial persistence it also needs are registered by the function above and are not repeated
// here.
void RegisterRewardedVideoAdsViewsTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The same assembly name as for the controllers, so a change to it has to be made in both
    // functions.
    auto assembly = registry.Assembly("com.zarozudidado.rewardedvideoads");
    assembly.Interface<IRewardedVideoAdsViewControllerFactory>(
        "KorvaneModules.RewardedVideoAdsViews.IRewardedVideoAdsViewControllerFactory");
    assembly.Interface<IRewardedVideoAdsWidgetDisplayedEvents>(
        "KorvaneModules.RewardedVideoAdsViews.IRewardedVideoAdsWidgetDisplayedEvents");
    // The tutorial handler is filled in by the views' composer but belongs to the RewardedVideoAds
    // namespace, and its name string follows the namespace, not the prefix of the two above.
    assembly.Interface<RewardedVideoAds::IRewardedVideoAdsTutorialHandler>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsTutorialHandler");
    // Eleven types and eleven names, again matched by position: the third,
    // IInternetConnectionStatus, goes under "connectivity", so a name need not resemble its type.
    assembly
        .Class<RewardedVideoAdsViewsSystemComposer>(
            "KorvaneModules.RewardedVideoAdsViews.RewardedVideoAdsViewsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsControllerFactory>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<RuntimeTools::IInternetConnectionStatus>,
                     std::shared_ptr<Ads::IAdsAnalyticsFacade>,
                     std::shared_ptr<SystemContentLoader::ISystemContentLoader>,
                     std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsTutorialPersistence>,
                     std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionReader>,
                     std::shared_ptr<Ads::IGameProgressionProvider>,
                     std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory>,
                     std::shared_ptr<RewardedVideoAds::IPersistedRewardsByContext>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"rewardedVideoAdsControllerFactory", "viewPresenter", "connectivity",
                            "adsAnalyticsFacade", "systemContentLoader",
                            "rewardedVideoAdsTutorialPersistence", "rewardedVideoAdsSessionReader",
                            "gameProgressionProvider", "sharedViewControllersFactory",
                            "persistedRewardsByContext", "applicationLifeCycleEvents"}})
        .Field("rewardedVideoAdsViewControllerFactory",
               &RewardedVideoAdsViewsSystemComposer::rewardedVideoAdsViewControllerFactory)
        .Field("rewardedVideoAdsWidgetDisplayedEvents",
               &RewardedVideoAdsViewsSystemComposer::rewardedVideoAdsWidgetDisplayedEvents)
        .Field("rewardedVideoAdsTutorialHandler",
               &RewardedVideoAdsViewsSystemComposer::rewardedVideoAdsTutorialHandler);
}

} // namespace KorvaneModules::RewardedVideoAdsViews
