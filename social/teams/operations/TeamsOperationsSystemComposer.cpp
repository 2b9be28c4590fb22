/*
 * Builds the team operations once, wires them to shared services and exposes the finished objects
 * to the rest of the program. The constructor works from the bottom up: events and dialogs first,
 * then the error handlers that need both, then the context, the single operations and the
 * TeamOperations object that joins them. The clock comes last and gets a server time sync only if
 * both event sources are present. The registration function describes the same constructor and its
 * exposed fields to the type registry, so the two have to change together.
 */
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/purchasing/IShop.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "services/cloud/request/ResponseHandling.h"

namespace KorvaneModules::Teams {

// The two event sources are moved into members, which leaves these parameters empty; the body has
// to use the names with the underscore. teamDetails must not be null, because it is dereferenced
// without a check.
TeamsOperationsSystemComposer::TeamsOperationsSystemComposer(
    std::shared_ptr<ISwitchTeamViewProvider> viewProvider, std::shared_ptr<Purchasing::IShop> shop,
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<ITeamCloud> teamCloud, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<ITeamSynchronizer> teamSynchronizer, std::shared_ptr<ITeamDetails> teamDetails,
    std::shared_ptr<IItemsForTeams> itemsForTeams)
    : cloudResponseEvents_(std::move(cloudResponseEvents)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {
    // Created before the error handlers and the context, as both take a copy of this pointer.
    // Creating it later would hand them null.
    teamEvents = std::make_shared<TeamEvents>();
    auto reporter = std::make_shared<TeamFundamentalsAnalyticsReporter>(std::move(analytics));
    auto editDetails = teamDetails->GetTeamEditDetails();
    auto helpDetails = teamDetails->GetHelpDetails();
    auto messages = std::make_shared<MessageViewControllersFactory>(std::move(viewProvider),
                                                                    std::move(sharedViewControllersFactory));
    // This one displayer goes to the error handlers, the context and the public field, so all of
    // them share the same spinner state.
    dialogDisplayer = std::make_shared<DialogDisplayer>(messages);
    auto errorHandlers = std::make_shared<CloudErrorHandlerFactory>(dialogDisplayer, teamEvents);
    // The values follow the order of the fields in TeamOperationsContext. Each operation below
    // copies the context, so this local one may end with the constructor.
    const TeamOperationsContext context{teamCloud,       teamUserAccount, teamSynchronizer,
                                        dialogDisplayer, teamEvents,      errorHandlers};
    // The shop can be moved because nothing after this line uses it.
    auto creation =
        std::make_shared<TeamCreationOperations>(context, editDetails, std::move(shop), itemsForTeams);
    auto edit = std::make_shared<TeamEditOperations>(context);
    auto get = std::make_shared<TeamGetOperations>(context);
    auto chat = std::make_shared<TeamChatOperations>(context);
    // Gets only the server client and not the context, as the inbox operations show no dialogs or
    // errors themselves.
    auto inbox = std::make_shared<TeamInboxOperations>(teamCloud);
    auto help = std::make_shared<TeamHelpOperations>(context, helpDetails);
    auto join = std::make_shared<TeamJoinOperations>(context, reporter);
    auto leave = std::make_shared<TeamLeaveOperations>(context);
    auto search = std::make_shared<TeamSearchOperations>(context);
    auto settings = std::make_shared<TeamSettingsOperations>(context);
    auto invite = std::make_shared<TeamInviteOperations>(context);
    auto leaderboard = std::make_shared<TeamLeaderboardOperations>(context);
    // The arguments follow the constructor of TeamOperations and not the order of creation above:
    // invite, for example, is built late but passed fourth.
    teamOperations = std::make_shared<TeamOperations>(creation, edit, get, invite, join, leave, search, chat,
                                                      inbox, help, leaderboard, settings);
    // One date object is shared by the clock and the server time sync, so both work on the same
    // source and not on two that could drift apart.
    auto wallClock = std::make_shared<RuntimeTools::KorvaneDateTime>();
    auto clock = std::make_shared<Time>(wallClock);
    time = clock;
    // Both sources are needed because the sync takes each by reference, and a null pointer must
    // not be dereferenced. The composer keeps the sources and the sync as members, so they live on
    // after the constructor. If one source is missing there is no sync, but time is still set.
    if (cloudResponseEvents_ && applicationLifeCycleEvents_)
        serverTimeSync_ = std::make_shared<ServerTimeSync>(*cloudResponseEvents_,
                                                           *applicationLifeCycleEvents_, wallClock, clock);
}

// The constructor's types and the names in Parameters are matched by position, eleven of each. A
// new constructor argument needs an entry at the same place in both lists. The field names are
// plain text, so renaming a member in the class does not rename it here.
void RegisterTeamsOperationsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.teams.operations");
    package.Interface<ISwitchTeamViewProvider>("KorvaneModules.Teams.ISwitchTeamViewProvider");
    package.Interface<ITeamOperations>("KorvaneModules.Teams.ITeamOperations");
    package.Interface<IDialogDisplayer>("KorvaneModules.Teams.IDialogDisplayer");
    package.Interface<ITeamEvents>("KorvaneModules.Teams.ITeamEvents");
    package.Interface<ITime>("KorvaneModules.Teams.ITime");
    package.Class<TeamsOperationsSystemComposer>("KorvaneModules.Teams.TeamsOperationsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISwitchTeamViewProvider>, std::shared_ptr<Purchasing::IShop>,
                     std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory>,
                     std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<ITeamCloud>, std::shared_ptr<ITeamUserAccount>,
                     std::shared_ptr<ITeamSynchronizer>, std::shared_ptr<ITeamDetails>,
                     std::shared_ptr<IItemsForTeams>>(
            {.Parameters = {"viewProvider", "shop", "sharedViewControllersFactory", "analytics",
                            "cloudResponseEvents", "applicationLifeCycleEvents", "teamCloud",
                            "teamUserAccount", "teamSynchronizer", "teamDetails", "itemsForTeams"}})
        .Field("teamOperations", &TeamsOperationsSystemComposer::teamOperations)
        .Field("dialogDisplayer", &TeamsOperationsSystemComposer::dialogDisplayer)
        .Field("teamEvents", &TeamsOperationsSystemComposer::teamEvents)
        .Field("time", &TeamsOperationsSystemComposer::time);
}

} // namespace KorvaneModules::Teams
