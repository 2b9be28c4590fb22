/*
 * Builds the object graph of the team chat and describes it to the type registry. The constructor
 * works in dependency order: repositories and filter, the synchronizer over them, the chat itself,
 * then the tab with its views and button factories. The parts are joined by sharing pointers, so
 * they work on one chat, one view state and one set of registries. Besides filling its own public
 * fields, the constructor registers with two objects passed in, the tab factory registry and the
 * extractor repository.
 */
#include "social/team_chat/composition/TeamChatComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "services/user_images/UserImages.h"
#include "social/team_chat/ChatHelp.h"
#include "social/team_chat/ChatJoinRequests.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatReporting.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamInboxItems.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

namespace KorvaneModules::Teams {

// Construction has effects outside the composer: a second one over the same tabFactoryRegistry
// would register another chat tab factory. teamDetails, teamEvents, tabFactoryRegistry and
// requestChatMessageExtractorRepository are dereferenced here and must not be null.
TeamsChatSystemComposer::TeamsChatSystemComposer(
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<ITeamDetails> teamDetails, std::shared_ptr<ITime> time,
    std::shared_ptr<ITeamOperations> teamOperations, std::shared_ptr<ITeamEvents> teamEvents,
    std::shared_ptr<IDialogDisplayer> dialogDisplayer,
    std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry, std::shared_ptr<ITeamTabEvents> teamTabEvents,
    std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<IInbox> inbox,
    std::shared_ptr<RequestChatMessageExtractorRepository> requestChatMessageExtractorRepository,
    std::shared_ptr<ITeamUserFactory> teamUserFactory) {
    // Shared by the widget controllers, the tab factory and the request buttons; separate
    // instances would let them disagree on whether the chat is being viewed.
    viewChatState = std::make_shared<ViewChatState>();
    auto messageProviders = std::make_shared<ChatMessageProviderRegistry>();
    // The local keeps the concrete type for the wiring below, while the public field shows the
    // interface. Both own the same registry, so a provider added through the field lands in the
    // one given to the entry controllers.
    chatMessageProviderRegistry = messageProviders;
    auto buttonFactories = std::make_shared<ChatContentButtonControllerFactoryRegistry>();
    chatContentButtonControllerFactoryRegistry = buttonFactories;
    auto helpProviders = std::make_shared<GeneralHelpRequestProviderRegistry>();
    generalHelpRequestProviderRegistry = helpProviders;
    auto analyticsReporter = std::make_shared<TeamChatAnalyticsReporter>(std::move(analytics));
    // The cooldown and its storage take the same clock, so stored and current times are measured
    // alike. GetHelpDetails is called during composition, so teamDetails has to be able to answer
    // by then.
    auto cooldown = std::make_shared<Cooldown>(
        std::make_shared<CooldownDurationGetter>(teamDetails->GetHelpDetails()),
        std::make_shared<CooldownStorage>(std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
                                              CooldownStorage::Domain, CooldownStorage::Key),
                                          time),
        time, *teamEvents);

    auto reportedMessages = std::make_shared<ReportedChatMessagesRepository>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(ReportedChatMessagesRepository::Domain,
                                                                ReportedChatMessagesRepository::Key),
        teamUserAccount, analyticsReporter);
    // Text messages and requests live in two repositories. The synchronizer and the chat are given
    // the same two, so what one puts there the other can read; a fresh repository for either would
    // cut that path.
    auto textRepository = std::make_shared<ChatRepository<IChatMessage>>(*teamEvents);
    auto requestRepository = std::make_shared<ChatRepository<IRequestChatMessage>>(*teamEvents);
    auto onlineMembersCounter = std::make_shared<OnlineMembersCounter>();
    // One object is both the registry that filters are added to and the filter handed to the
    // synchronizer, so a filter registered through the public field needs no further wiring.
    auto combinedChatFilter = std::make_shared<CombinedChatFilter>();
    chatFilterRegistry = combinedChatFilter;
    auto chatSynchronizer = std::make_shared<ChatSynchronizer>(
        teamOperations, onlineMembersCounter, textRepository, requestRepository, combinedChatFilter);
    chat = std::make_shared<Chat>(teamOperations, textRepository, requestRepository,
                                  std::make_shared<ChatMessageSorter>(), chatSynchronizer, reportedMessages,
                                  onlineMembersCounter, teamUserAccount, *teamEvents);

    auto tabButtonProvider =
        std::make_shared<AssetsTabButtonProvider>([assets] { return assets->CreateChatTabButton(); });
    auto tabContentProvider = std::make_shared<AssetsTabContentProvider>(
        [assets] { return assets->CreateChatTabContent(); }, TabContentConstants::CHAT_IDENTIFIER);
    auto chatAssets = std::make_shared<TeamChatAssets>(assets);
    // The selector view is made on demand by the lambda. This factory and the requester factory
    // get the same helpProviders registry that the public field exposes.
    auto viewControllers = std::make_shared<ChatViewControllersFactory>(
        [chatAssets] { return chatAssets->CreateRequestSelectorView(); }, helpProviders);
    auto helpRequesters = std::make_shared<GeneralHelpRequesterFactory>(viewControllers, helpProviders);
    auto entryProvider = std::make_shared<ChatListEntryProvider>(chatAssets, teamUserAccount);
    auto entryControllers = std::make_shared<ChatListEntryControllerFactory>(
        entryProvider, teamUserAccount, userImagesUpdater, messageProviders);
    auto widgetControllers = std::make_shared<ChatWidgetControllersFactory>(
        chatAssets, teamUserAccount, chat, viewChatState, dialogDisplayer, entryControllers);
    auto tutorials = std::make_shared<TeamChatTutorialRegistry>();
    teamChatTutorialRegistry = tutorials;
    auto tutorialQueue = std::make_shared<ChatTutorialQueue>(tutorials);
    // The tab factory is registered before the button factories are. It is handed the same
    // buttonFactories object that the next steps fill, not a copy, which would be empty at this
    // point.
    tabFactoryRegistry->Register(std::make_shared<ChatTabFactory>(
        tabButtonProvider, tabContentProvider, chat, teamUserAccount, teamTabEvents, widgetControllers,
        viewChatState, tutorialQueue, buttonFactories));
    buttonFactories->Register(std::make_shared<ChatMessageButtonControllerFactory>(chat));
    auto requestButtons = std::make_shared<GeneralRequestButtonControllerFactory>(
        teamUserAccount, chat, cooldown, helpRequesters, viewChatState, dialogDisplayer);
    // The request button factory goes to two places, this public field and the tab's registry, so
    // both use the same cooldown.
    chatContentButtonControllerFactory = requestButtons;
    buttonFactories->Register(requestButtons);

    // Every fetch adds the inbox's requests to join, shown as the chat's own entries.
    requestChatMessageExtractorRepository->AddExtractor(
        std::make_shared<JoinRequestChatMessageExtractor>(std::move(teamUserFactory), std::move(inbox)));
    // The other half of the join requests: the extractor above produces the messages, and this
    // provider supplies their list entries and is told apart from the rest through the message
    // provider registry.
    messageProviders->RegisterProvider(std::make_shared<JoinRequestChatMessageProvider>(
        std::make_shared<ChatJoinRequestListEntryProvider>(chatAssets), userImagesUpdater));
}

namespace {
template <class T> using P = std::shared_ptr<T>;
}

// Parameters and fields are registered under string names, so a rename in the class has to be
// repeated here. The template list follows the constructor's fourteen parameters in order, and the
// name list follows the same order; a new parameter goes into both at the same position.
void RegisterTeamChatTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    // The eight interfaces registered first are the types of the composer's eight public fields,
    // so a field of a new type needs an entry in both groups.
    auto package = registry.Assembly("com.zarozudidado.teams.views");
    package.Interface<IChat>("KorvaneModules.Teams.IChat");
    package.Interface<IChatFilterRegistry>("KorvaneModules.Teams.IChatFilterRegistry");
    package.Interface<IViewChatState>("KorvaneModules.Teams.IViewChatState");
    package.Interface<IChatMessageProviderRegistry>("KorvaneModules.Teams.IChatMessageProviderRegistry");
    package.Interface<IChatContentButtonControllerFactoryRegistry>(
        "KorvaneModules.Teams.IChatContentButtonControllerFactoryRegistry");
    package.Interface<ITeamChatTutorialRegistry>("KorvaneModules.Teams.ITeamChatTutorialRegistry");
    package.Interface<IGeneralHelpRequestProviderRegistry>(
        "KorvaneModules.Teams.IGeneralHelpRequestProviderRegistry");
    package.Interface<IChatContentButtonControllerFactory>(
        "KorvaneModules.Teams.IChatContentButtonControllerFactory");
    package.Class<TeamsChatSystemComposer>("KorvaneModules.Teams.TeamsChatSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<UserImages::IUserImagesUpdater>, P<Analytics::IAnalytics>, P<ITeamUserAccount>,
                     P<ITeamDetails>, P<ITime>, P<ITeamOperations>, P<ITeamEvents>, P<IDialogDisplayer>,
                     P<ITabFactoryRegistry>, P<ITeamTabEvents>, P<ITeamsAssets>, P<IInbox>,
                     P<RequestChatMessageExtractorRepository>, P<ITeamUserFactory>>(
            {.Parameters = {"userImagesUpdater", "analytics", "teamUserAccount", "teamDetails", "time",
                            "teamOperations", "teamEvents", "dialogDisplayer", "tabFactoryRegistry",
                            "teamTabEvents", "assets", "inbox", "requestChatMessageExtractorRepository",
                            "teamUserFactory"}})
        .Field("chat", &TeamsChatSystemComposer::chat)
        .Field("viewChatState", &TeamsChatSystemComposer::viewChatState)
        .Field("chatFilterRegistry", &TeamsChatSystemComposer::chatFilterRegistry)
        .Field("chatMessageProviderRegistry", &TeamsChatSystemComposer::chatMessageProviderRegistry)
        .Field("chatContentButtonControllerFactoryRegistry",
               &TeamsChatSystemComposer::chatContentButtonControllerFactoryRegistry)
        .Field("teamChatTutorialRegistry", &TeamsChatSystemComposer::teamChatTutorialRegistry)
        .Field("generalHelpRequestProviderRegistry",
               &TeamsChatSystemComposer::generalHelpRequestProviderRegistry)
        .Field("chatContentButtonControllerFactory",
               &TeamsChatSystemComposer::chatContentButtonControllerFactory);
}

} // namespace KorvaneModules::Teams
