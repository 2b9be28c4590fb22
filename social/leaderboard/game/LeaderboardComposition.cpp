/*
 * Describes the leaderboard's types to the reflection registry, so that the game's container can
 * build the system composers and hand their products on. The interfaces are registered first, then
 * four composer classes, with their constructors' parameter types and names and the public fields
 * that hold what they make. Those fields link the composers: the config provider and getter
 * registry made by the first are parameters of the screen's composer, which also takes the view
 * instantiator of the canvas composer, and that one takes the leaderboardAssets of the assets
 * composer.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_images/UserImages.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/leaderboard/game/LeaderboardAssets.h"
#include "social/leaderboard/game/LeaderboardControllers.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamBanners.h"

namespace KorvaneModules::Leaderboard {

namespace {
// Shortens the constructor lists below, where the dependencies are shared_ptr throughout.
template <class T> using P = std::shared_ptr<T>;
}

// Fills the registry that is passed in; no composer is built here. When a composer's constructor
// changes, the type list and the name list have to follow it in the same order: for the assets
// composer, "prerequisites" stands third in both. The names are plain strings, so renaming a field
// or parameter in the code does not rename it here.
void RegisterLeaderboardTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    namespace LC = LeaderboardControllers;
    namespace LFC = LeaderboardForCanvas;
    // The registrations below go through this one package object. LeaderboardSystemComposer is
    // registered with ITeamOperations while its constructor takes ITeamLeaderboardOperations, so
    // the container is asked for the former and the pointer has to convert to the latter.
    auto package = registry.Assembly("com.zarozudidado.leaderboard");
    // Goes through the configuration module's helper instead of package.Class, under a qualified
    // and a short name. The view data gatherer reads MaxEntriesToShow through the
    // ILeaderboardConfigProvider registered next.
    Configuration::RegisterConfigurationModule<LeaderboardConfig>(
        package, "KorvaneModules.Leaderboard.LeaderboardConfig", "LeaderboardConfig");
    package.Interface<ILeaderboardConfigProvider>("KorvaneModules.Leaderboard.ILeaderboardConfigProvider");
    package.Interface<ILeaderboardGetterRegistry>("KorvaneModules.Leaderboard.ILeaderboardGetterRegistry");
    package.Interface<LC::ILeaderboardViewDisplayer>(
        "KorvaneModules.LeaderboardControllers.ILeaderboardViewDisplayer");
    package.Interface<LC::ILeaderboardViewInstantiator>(
        "KorvaneModules.LeaderboardControllers.ILeaderboardViewInstantiator");
    package.Interface<LC::IProfileViewsForLeaderboard>(
        "KorvaneModules.LeaderboardControllers.IProfileViewsForLeaderboard");
    package.Interface<LFC::ILeaderboardAssets>("KorvaneModules.LeaderboardForCanvas.ILeaderboardAssets");
    package.Interface<LFC::ILeaderboardPrerequisitesProvider>(
        "KorvaneModules.LeaderboardForCanvas.ILeaderboardPrerequisitesProvider");

    package.Class<LeaderboardSystemComposer>("KorvaneModules.Leaderboard.LeaderboardSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<Teams::ITeamOperations>, P<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"teamOperations", "configurationGetterFactory"}})
        .Field("leaderboardConfigProvider", &LeaderboardSystemComposer::leaderboardConfigProvider)
        .Field("leaderboardGetterRegistry", &LeaderboardSystemComposer::leaderboardGetterRegistry);
    package
        .Class<LC::LeaderboardControllersSystemComposer>(
            "KorvaneModules.LeaderboardControllers.LeaderboardControllersSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<CanvasViewPresentation::IViewPresenter>, P<ProfileSynchronization::IProfileAccess>,
                     P<LC::IProfileViewsForLeaderboard>, P<LC::ILeaderboardViewInstantiator>,
                     P<Teams::ITeamUserAccount>, P<Teams::ITeamEvents>, P<ILeaderboardGetterRegistry>,
                     P<Teams::IAboutTeamViewDisplayer>,
                     P<Teams::IAboutMyTeamWithMemberListViewControllerFactory>, P<ILeaderboardConfigProvider>,
                     P<SharedViewControllers::ISharedViewControllersFactory>,
                     P<RuntimeTools::IInternetConnectionStatus>>(
            {.Parameters = {"presenter", "profileAccess", "profileViews", "viewInstantiator",
                            "teamUserAccount", "teamEvents", "leaderboardGetterRegistry",
                            "aboutTeamViewDisplayer", "aboutMyTeamWithMembersFactory",
                            "leaderboardConfigProvider", "sharedViewControllersFactory", "connectionStatus"}})
        .Field("viewDisplayer", &LC::LeaderboardControllersSystemComposer::viewDisplayer);
    package
        .Class<LFC::LeaderboardAssetsSystemComposer>(
            "KorvaneModules.LeaderboardForCanvas.LeaderboardAssetsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<Configuration::IConfigurationGetterFactory>,
                     P<ViewAssetBundles::IViewAssetBundlesFacade>, P<Prerequisites::IPrerequisites>>(
            {.Parameters = {"configurationGetterFactory", "viewAssetBundlesFacade", "prerequisites"}})
        .Field("leaderboardAssets", &LFC::LeaderboardAssetsSystemComposer::leaderboardAssets)
        .Field("leaderboardPrerequisitesProvider",
               &LFC::LeaderboardAssetsSystemComposer::leaderboardPrerequisitesProvider);
    package
        .Class<LFC::LeaderboardForCanvasSystemComposer>(
            "KorvaneModules.LeaderboardForCanvas.LeaderboardForCanvasSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<LFC::ILeaderboardAssets>, P<UserImages::IUserImagesUpdater>, P<Teams::ITeamBanners>>(
            {.Parameters = {"leaderboardAssets", "userImagesUpdater", "teamBanners"}})
        .Field("viewInstantiator", &LFC::LeaderboardForCanvasSystemComposer::viewInstantiator);
}

} // namespace KorvaneModules::Leaderboard
