// The packages, in the alphabetical order of their names: s to z.

#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/TeamCollectionGameSide.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/SystemContentLoaderSystemComposer.h"
#include "core/system_info/SystemInfoSystem.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "foundation/device_tier/DeviceTier.h"
#include "foundation/device_tier/TieredPerformanceSystemBuilder.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/timers/TimeTrackingSystem.h"
#include "foundation/timers/TimeTrackingSystemBuilder.h"
#include "foundation/web_requests/KorvaneRequestSystem.h"
#include "services/cloud/api/KorvaneQumoApiSystem.h"
#include "services/cloud/request/KorvaneQumoCoreSystem.h"
#include "services/cloud/sync/UserRegistration.h"
#include "services/files/UrlCaching.h"
#include "services/files/UserImagesUpdater.h"
#include "services/user_consent/UserConsentSystemComposer.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "services/view_assets/FeatureAssets.h"
#include "services/view_assets/ViewAssetBundlesTypes.h"
#include "social/team_chat/composition/TeamChatComposition.h"
#include "social/team_inbox/composition/TeamInboxComposition.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/teams/TeamsCoreSystemComposer.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "social/user_support/composition/UserSupportSystem.h"
#include "social/user_support/controllers/NewMessagesPopup.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_dialogs/StoryDialogs.h"
#include "story/story_facade/StoryFacade.h"

using namespace KorvaneModules;

namespace {

// Shortens the nine constructor arguments of the umbrella composer below. An alias template
// creates no new type: P<TeamsChatSystemComposer> is exactly
// std::shared_ptr<TeamsChatSystemComposer>, so templates that deduce or match on shared_ptr still
// work with it. The umbrella thus shares ownership of the composers it is given instead of
// borrowing them. The unnamed namespace keeps so short a name from leaking into other source
// files.
template <class T> using P = std::shared_ptr<T>;

// The team views' package takes the chat's composers, then the umbrella that names every teams
// composer: the umbrella is registered here, above the chat and the inbox, so neither includes
// the other's composition.
void RegisterTeamViewsAndChatTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The Teams qualifier is needed here because the using directive for Teams comes only after
    // these two calls; Teams itself is found through the directive for KorvaneModules at the top.
    // This call serves two entries of the table: the canvas composers listed under
    // "teams.forcanvas" and the views' composers listed under "teams.views", whose own function is
    // empty.
    Teams::RegisterTeamViewsTypes(registry);
    // Brings in the chat's types, among them the composer that the umbrella takes as its fourth
    // argument. The inbox composer, its fifth, has no such call here: the team inbox's
    // registration is run by the "profileinbox" entry of AddPackagesHToR, so the umbrella relies
    // on that entry being in the list too.
    Teams::RegisterTeamChatTypes(registry);
    using namespace Teams;
    using SystemComposition::ISystemComposer;
    // The assembly is named "teams.views", although this function is run by the "teams.forcanvas"
    // entry. The umbrella is therefore registered under the package that lists its typeid, not
    // under the one that triggers the registration. Keep this text equal to the name of the
    // "teams.views" entry, since nothing checks the two against each other.
    auto teamViews = registry.Assembly("com.zarozudidado.teams.views");
    // The nine types in Constructor and the nine strings in Parameters are paired by position: the
    // first type, TeamsAssetsSystemComposer, goes with "assets", the fourth with "chat" and the
    // ninth with "uiFrameworkTabs". Swapping two strings alone would still compile and would label
    // the wrong arguments, so change both lists together with the real constructor. The
    // "teams.views" entry lists these nine composers and the umbrella itself, ten types in all,
    // but in another order, so neither list can be copied from the other.
    teamViews.Class<TeamsSystemComposer>("KorvaneModules.Teams.TeamsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<TeamsAssetsSystemComposer>, P<TeamsBannersSystemComposer>,
                     P<TeamsVisualOperationsSystemComposer>, P<TeamsChatSystemComposer>,
                     P<TeamsInboxSystemComposer>, P<TeamsAboutMyTeamSystemComposer>,
                     P<TeamsPlacementSystemComposer>, P<TeamsLivesSystemComposer>,
                     P<TeamsUIFrameworkTabsSystemComposer>>(
            {.Parameters = {"assets", "banners", "visualOperations", "chat", "inbox", "aboutMyTeam",
                            "placement", "lives", "uiFrameworkTabs"}});
}

// The team views' composers listed after the teams' operations: registered with the views' entry.
void RegisteredWithTheirPackage(ReflectionUtilities::TypeRegistry&) {}

} // namespace

namespace ContainerTypeListParts {

// Appends the last third of the table, from "sharedviewcontrollers" to "viewassetbundles". It
// relies on the same calling order as its two siblings and likewise does not check whether its
// block is already present. As in those, only pointers and typeids are stored, so the registration
// functions named here, including the two defined above, run later and only if the caller goes
// through the list.
void AddPackagesSToZ(Packages& packages) {
    // The three later teams entries depend on their order: sorted by name, "teams.forcanvas" comes
    // before "teams.operations" and "teams.views" after it, which places the canvas composers
    // ahead of the operations and the rest behind. The "teams.views" entry exists only to list its
    // types at that position. Its function does nothing, because the "teams.forcanvas" one has
    // already registered them, so removing or filtering out "teams.forcanvas" would leave the
    // views listed but unregistered. The two "usersupport" entries differ from this: they share a
    // namespace, yet each has a registration function that does its own work.
    packages.insert(
        packages.end(),
        {
            {"com.zarozudidado.sharedviewcontrollers",
             &SharedViewControllers::RegisterSharedViewControllersTypes,
             {typeid(SharedViewControllers::SharedViewControllersSystemBuilder)}},
            {"com.zarozudidado.story.contentmanifest",
             &Client::Story::RegisterStoryContentTypes,
             {typeid(Client::Story::StoryContentManifestSystemComposer)}},
            {"com.zarozudidado.story.dialogs",
             &Client::StoryDialog::RegisterStoryDialogTypes,
             {typeid(Client::StoryDialog::StoryDialogSystemComposer)}},
            {"com.zarozudidado.story.prerequisites",
             &Client::Story::RegisterStoryPrerequisitesTypes,
             {typeid(Client::Story::StoryPrerequisitesSystemComposer)}},
            {"com.zarozudidado.story.system",
             &Client::Story::RegisterStoryFacadeTypes,
             {typeid(Client::Story::StorySystemComposer)}},
            {"com.zarozudidado.systemcontentloader",
             &SystemContentLoader::RegisterSystemContentLoaderTypes,
             {typeid(SystemContentLoader::SystemContentLoaderSystemComposer)}},
            {"com.zarozudidado.systeminfohelper",
             &SystemInfoHelperModule::RegisterSystemInfoTypes,
             {typeid(SystemInfoHelperModule::SystemInfoHelperSystemBuilder),
              typeid(SystemInfoHelperModule::SystemInfoSystem)}},
            {"com.zarozudidado.systems.korvanequmoapi",
             &KorvaneCloud::GameWebServiceApi::RegisterKorvaneQumoApiTypes,
             {typeid(KorvaneCloud::GameWebServiceApi::KorvaneQumoApiSystem),
              typeid(KorvaneCloud::GameWebServiceApi::KorvaneQumoApiSystemBuilder)}},
            {"com.zarozudidado.systems.korvanequmocore",
             &KorvaneCloud::GameWebServiceRequest::RegisterKorvaneQumoCoreTypes,
             {typeid(KorvaneCloud::GameWebServiceRequest::KorvaneQumoCoreSystem),
              typeid(KorvaneCloud::GameWebServiceRequest::KorvaneQumoCoreSystemBuilder)}},
            {"com.zarozudidado.systems.korvanerequest",
             &KorvaneRequest::RegisterKorvaneRequestTypes,
             // Left unbuilt: no system of the game asks for the request runner or its events; its
             // configuration is bound all the same.
             {typeid(KorvaneRequest::KorvaneRequestSystem),
              typeid(KorvaneRequest::KorvaneRequestSystemBuilder)}},
            {"com.zarozudidado.teams.core",
             &Teams::RegisterTeamsCoreTypes,
             {typeid(Teams::TeamsCoreSystemComposer)}},
            // The team views' canvas composers stand before the operations, the rest after them.
            {"com.zarozudidado.teams.forcanvas",
             &RegisterTeamViewsAndChatTypes,
             {typeid(Teams::TeamsForCanvasControllersSystemComposer),
              typeid(Teams::TeamsForCanvasVisualsSystemComposer),
              typeid(Teams::TeamsForCanvasSystemComposer)}},
            {"com.zarozudidado.teams.operations",
             &Teams::RegisterTeamsOperationsTypes,
             {typeid(Teams::TeamsOperationsSystemComposer)}},
            {"com.zarozudidado.teams.views",
             &RegisteredWithTheirPackage,
             {typeid(Teams::TeamsAboutMyTeamSystemComposer), typeid(Teams::TeamsAssetsSystemComposer),
              typeid(Teams::TeamsBannersSystemComposer), typeid(Teams::TeamsChatSystemComposer),
              typeid(Teams::TeamsInboxSystemComposer), typeid(Teams::TeamsLivesSystemComposer),
              typeid(Teams::TeamsPlacementSystemComposer), typeid(Teams::TeamsUIFrameworkTabsSystemComposer),
              typeid(Teams::TeamsVisualOperationsSystemComposer), typeid(Teams::TeamsSystemComposer)}},
            {"com.zarozudidado.tieredperformance",
             &TieredPerformance::RegisterTieredPerformanceTypes,
             {typeid(TieredPerformance::TieredPerformanceSystem),
              typeid(TieredPerformance::TieredPerformanceSystemBuilder)}},
            {"com.zarozudidado.timetracking",
             &TimeTracking::RegisterTimeTrackingTypes,
             {typeid(TimeTracking::TimeTrackingSystem), typeid(TimeTracking::TimeTrackingSystemBuilder)}},
            {"com.zarozudidado.touch-console-pro",
             &TouchConsolePro::RegisterTouchConsoleProTypes,
             {typeid(TouchConsolePro::TouchConsoleProSystem),
              typeid(TouchConsolePro::TouchConsoleProSystemBuilder)}},
            {"com.zarozudidado.urlcaching",
             &UrlCaching::RegisterUrlCachingTypes,
             {typeid(UrlCaching::UrlCachingSystem), typeid(UrlCaching::UrlCachingSystemBuilder)}},
            {"com.zarozudidado.userconsent",
             &UserConsent::RegisterUserConsentTypes,
             {typeid(UserConsent::UserConsentSystemComposer)}},
            {"com.zarozudidado.userimages",
             &UserImages::RegisterUserImagesTypes,
             {typeid(UserImages::UserImagesForCanvasSystemComposer),
              typeid(UserImages::UserImagesSystemComposer)}},
            {"com.zarozudidado.usersettings",
             &Korvane::RegisterUserSettingsTypes,
             {typeid(Korvane::UserSettingsSystem), typeid(Korvane::UserSettingsSystemBuilder)}},
            {"com.zarozudidado.usersupport.placements",
             &KorvaneModules::UserSupport::RegisterUserSupportForPlacementsTypes,
             {typeid(KorvaneModules::UserSupport::UserSupportForPlacementsSystem)}},
            {"com.zarozudidado.usersupport.system",
             &KorvaneModules::UserSupport::RegisterUserSupportTypes,
             {typeid(KorvaneModules::UserSupport::UserSupportSystemFacade),
              typeid(KorvaneModules::UserSupport::UserSupportSystem)}},
            {"com.zarozudidado.usersynchronization",
             &UserSynchronization::RegisterUserSynchronizationTypes,
             {typeid(UserSynchronization::UserSynchronizationSystem),
              typeid(UserSynchronization::UserSynchronizationSystemBuilder)}},
            {"com.zarozudidado.viewassetbundles",
             &ViewAssetBundles::RegisterViewAssetBundlesTypes,
             {typeid(ViewAssetBundles::ViewAssetBundlesSystemComposer)}},
        });
}

} // namespace ContainerTypeListParts
