#include "social/team_chat/composition/TeamChatComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatReporting.h"
#include "social/team_inbox/composition/TeamInboxComposition.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

namespace KorvaneModules::Teams {

TeamsChatSystemComposer::TeamsChatSystemComposer(std::shared_ptr<Analytics::IAnalytics> analytics,
                                                 std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                                 std::shared_ptr<ITeamOperations> teamOperations,
                                                 std::shared_ptr<ITeamEvents> teamEvents) {
    auto analyticsReporter = std::make_shared<TeamChatAnalyticsReporter>(std::move(analytics));
    auto reportedMessages = std::make_shared<ReportedChatMessagesRepository>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(ReportedChatMessagesRepository::Domain,
                                                                ReportedChatMessagesRepository::Key),
        teamUserAccount, analyticsReporter);
    auto textRepository = std::make_shared<ChatRepository<IChatMessage>>(*teamEvents);
    auto requestRepository = std::make_shared<ChatRepository<IRequestChatMessage>>(*teamEvents);
    auto onlineMembersCounter = std::make_shared<OnlineMembersCounter>();
    auto combinedChatFilter = std::make_shared<CombinedChatFilter>();
    chatFilterRegistry = combinedChatFilter;
    auto chatSynchronizer = std::make_shared<ChatSynchronizer>(
        teamOperations, onlineMembersCounter, textRepository, requestRepository, combinedChatFilter);
    chat = std::make_shared<Chat>(teamOperations, textRepository, requestRepository,
                                  std::make_shared<ChatMessageSorter>(), chatSynchronizer, reportedMessages,
                                  onlineMembersCounter, teamUserAccount, *teamEvents);
}

namespace {
template <class T> using P = std::shared_ptr<T>;
}

void RegisterTeamChatTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    auto package = registry.Assembly("com.zarozudidado.teams.views");
    package.Interface<IChat>("KorvaneModules.Teams.IChat");
    package.Interface<IChatFilterRegistry>("KorvaneModules.Teams.IChatFilterRegistry");
    package.Class<TeamsChatSystemComposer>("KorvaneModules.Teams.TeamsChatSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<Analytics::IAnalytics>, P<ITeamUserAccount>, P<ITeamOperations>, P<ITeamEvents>>(
            {.Parameters = {"analytics", "teamUserAccount", "teamOperations", "teamEvents"}})
        .Field("chat", &TeamsChatSystemComposer::chat)
        .Field("chatFilterRegistry", &TeamsChatSystemComposer::chatFilterRegistry);

    package.Class<TeamsSystemComposer>("KorvaneModules.Teams.TeamsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<TeamsAssetsSystemComposer>, P<TeamsBannersSystemComposer>,
                     P<TeamsVisualOperationsSystemComposer>, P<TeamsChatSystemComposer>,
                     P<TeamsInboxSystemComposer>, P<TeamsAboutMyTeamSystemComposer>,
                     P<TeamsPlacementSystemComposer>, P<TeamsLivesSystemComposer>,
                     P<TeamsUIFrameworkTabsSystemComposer>>(
            {.Parameters = {"assets", "banners", "visualOperations", "chat", "inbox", "aboutMyTeam",
                            "placement", "lives", "uiFrameworkTabs"}});
}

} // namespace KorvaneModules::Teams
