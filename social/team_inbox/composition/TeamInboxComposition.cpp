/*
 * Builds the object graph for the teams inbox, the lives feature, the client start and the canvas
 * widgets. The composers defined here work in their constructors: they create concrete objects,
 * join them through shared pointers, and keep the results in fields or register them with objects
 * passed in. One composer's fields match the parameter types of others, as with the contribution
 * registry that the inbox composer publishes and the lives composer registers into.
 * RegisterTeamInboxTypes describes constructors and fields to a type registry.
 */
#include "social/team_inbox/composition/TeamInboxComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/inbox/Inbox.h"
#include "services/account/Account.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/profile/GeneralInbox.h"
#include "services/profile/ProfileInbox.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_images/UserImages.h"
#include "social/team_chat/ChatHelp.h"
#include "social/team_chat/ChatJoinRequests.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_chat/NewChatMessageTracker.h"
#include "social/team_inbox/ChatLivesRequests.h"
#include "social/team_inbox/InboxTab.h"
#include "social/team_inbox/LivesInbox.h"
#include "social/team_inbox/PeriodicSynchronizer.h"
#include "social/team_inbox/TeamInbox.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/RefillViews.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamInboxViews.h"
#include "social/team_views/TeamNotificationIndicator.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

namespace KorvaneModules::Teams {

// Wires the inbox and its tab. The tab factory is registered last, once the inbox, the list
// factory and the view state it receives all exist.
TeamsInboxSystemComposer::TeamsInboxSystemComposer(
    std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ITeamOperations> teamOperations,
    std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<ITabFactoryRegistry> tabFactoryRegistry, std::shared_ptr<ITeamTabEvents> teamTabEvents,
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer) {
    // One registry goes to the synchronizer, the inbox and the list factory and is also published,
    // so a feature that registers after this constructor has finished still reaches all three.
    auto contributions = std::make_shared<InboxItemContributionRegistry>();
    inboxItemContributionRegistry = contributions;
    // The synchronizer writes to this object and the inbox reads from it; with two separate
    // repositories the inbox would stay empty.
    auto repository = std::make_shared<InboxItemRepository>();
    auto synchronizer =
        std::make_shared<InboxSynchronizer>(repository, teamOperations, teamUserAccount, contributions);
    // Handed to the inbox alone, so changes between read and unread are heard through
    // Inbox::StateChanged.
    auto state = std::make_shared<InboxState>();
    // The field publishes the same object that the tab factory receives below, so whoever reads
    // the field sees the flag the tab works with.
    auto viewState = std::make_shared<ViewInboxState>();
    viewInboxState = viewState;
    inbox = std::make_shared<Inbox>(repository, synchronizer, state, teamOperations, contributions);

    // The lambda copies the shared_ptr, so the assets live as long as the provider, and the button
    // is created when the provider asks for it, not now.
    auto buttonProvider =
        std::make_shared<AssetsTabButtonProvider>([assets] { return assets->CreateInboxTabButton(); });
    auto contentProvider = std::make_shared<AssetsTabContentProvider>(
        [assets] { return assets->CreateInboxTabContent(); }, TabContentConstants::INBOX_IDENTIFIER);
    // teamOperations appears twice because one object fills two of the parameters.
    auto lists = std::make_shared<InboxListWidgetControllerFactory>(
        InviteListEntryProvider(assets), JoinRequestListEntryProvider(assets), teamOperations, teamOperations,
        userImagesUpdater, contributions);
    tabFactoryRegistry->Register(std::make_shared<InboxTabFactory>(buttonProvider, contentProvider,
                                                                   teamTabEvents, inbox, lists, viewState,
                                                                   teamUserAccount, aboutTeamViewDisplayer));
}

// Wires lives into the chat, the help request selector and the inbox list, and publishes the parts
// other composers take. teamDetails and the three registries are called during construction, so
// they must be set by then; the other arguments are only passed along.
TeamsLivesSystemComposer::TeamsLivesSystemComposer(
    std::shared_ptr<Items::IItems> items, std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<KorvaneModules::Inbox::IInboxItemProvider> inboxItemProvider,
    std::shared_ptr<ProfileInbox::IProfileInboxConsumer> profileInboxConsumer,
    std::shared_ptr<Lives::ILives> lives, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<ITeamDetails> teamDetails, std::shared_ptr<ITeamOperations> teamOperations,
    std::shared_ptr<IViewChatState> viewChatState,
    std::shared_ptr<IChatMessageProviderRegistry> chatMessageProviderRegistry,
    std::shared_ptr<IGeneralHelpRequestProviderRegistry> generalHelpRequestProviderRegistry,
    std::shared_ptr<ITeamsAssets> assets,
    std::shared_ptr<IInboxItemContributionRegistry> inboxItemContributionRegistry,
    std::shared_ptr<IItemsForTeams> itemsForTeams) {
    // One event object is shared by the request helpers, the life consumer and the published
    // field, so a subscriber that comes through the field listens to the same object those two
    // hold.
    auto lifeEvents = std::make_shared<TeamLifeEvents>();
    teamLifeEvents = lifeEvents;
    livesViewCloseRequest = std::make_shared<LivesViewCloseRequest>();
    // Reads the same provider as the LivesInboxItemRetriever below. This one is published, in the
    // type the canvas composer takes for its indicators and refill view, while the other serves
    // the inbox list.
    lifeInboxItemRetriever = std::make_shared<LifeInboxItemRetriever>(inboxItemProvider);
    // The same helper goes to the life consumer, the inbox consumer and the field.
    auto helper = std::make_shared<LivesHelper>(lives);
    livesHelper = helper;

    // Lives requests in the chat and the lives choice of the request selector.
    auto requestHelpers = std::make_shared<RequestHelperFactory>(teamUserAccount, teamOperations, lifeEvents);
    auto requestEntries = std::make_shared<LivesRequestListEntryProvider>(assets, teamUserAccount);
    // Both providers registered below get this one factory, so lives requests in the chat and in
    // the request selector share their widget parts. GetHelpDetails is called now, not when a
    // widget is created.
    auto widgetControllers = std::make_shared<WidgetControllersFactory>(
        assets, requestEntries, userImagesUpdater, requestHelpers,
        std::make_shared<HelpSentCommandFactory>(items), viewChatState, teamDetails->GetHelpDetails());
    generalHelpRequestProviderRegistry->RegisterProvider(
        std::make_shared<LivesHelpRequestProvider>(widgetControllers, teamOperations));
    chatMessageProviderRegistry->RegisterProvider(
        std::make_shared<LivesChatMessageProvider>(widgetControllers));

    // Uses the same profile consumer, items and itemsForTeams as livesConsumer below, so taking a
    // life in the refill view and taking one in the inbox rest on the same services.
    lifeInboxItemConsumer = std::make_shared<LifeInboxItemConsumer>(profileInboxConsumer, items, helper,
                                                                    lifeEvents, itemsForTeams);

    auto retriever = std::make_shared<LivesInboxItemRetriever>(inboxItemProvider);
    auto entries = std::make_shared<LivesListEntryProvider>(assets);
    auto livesConsumer = std::make_shared<InboxLivesConsumer>(profileInboxConsumer, items, itemsForTeams);
    // The fiber is made for this animator alone, so no other object built here can restart or stop
    // it.
    auto animator = std::make_shared<InboxItemAnimator>(
        rewardFlowFactory, std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update), itemsForTeams);
    // Only published here; the canvas composer takes an ILivesIconHandler and joins it with the
    // tab events.
    livesIconHandler = std::make_shared<LivesIconHandler>();
    // The registry and the consumer hold the same entries object. InboxItemContributionRegistry
    // raises no signal on registering, so a lives item enters the list at the next
    // synchronization, when the retriever is asked, and the unread count at the next counting.
    inboxItemContributionRegistry->Register(
        retriever, entries,
        std::make_shared<LivesInboxItemConsumer>(entries, userImagesUpdater, animator, helper, livesConsumer,
                                                 std::make_shared<SenderInfoTextProvider>()));
}

namespace {

// Narrows the account to the single question of a valid profile. It is built in two places below:
// for the client start and for the field of the profile inbox account composer.
class AccountProfileCheck final : public ProfileSynchronization::IValidProfileCheck {
public:
    explicit AccountProfileCheck(std::shared_ptr<AccountModule::IAccount> account)
        : account_(std::move(account)) {}
    // A null account answers false, so without one InitializeTeamsClient ends early instead of
    // dereferencing it.
    bool HasValidProfile() override { return account_ && account_->HasValidProfile(); }

private:
    std::shared_ptr<AccountModule::IAccount> account_;
};

} // namespace

// The parameters are taken by value so that the coroutine frame shares ownership of them;
// references could dangle once the composer's constructor, which creates this routine, has
// returned.
Fibers::Routine
InitializeTeamsClient(std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
                      std::shared_ptr<ProfileSynchronization::IValidProfileCheck> account,
                      std::shared_ptr<ITeamInitializeCommandFactory> teamInitializeCommandFactory) {
    // Offline, the profile is not even asked for, since || stops at the first true side. Either
    // condition ends the routine normally before a command is created, and nothing in this routine
    // tries again.
    if (!internetConnectionStatus->IsConnected() || !account->HasValidProfile()) co_return;
    // Kept in a local so that the frame keeps the command alive while its Run routine is being
    // waited for.
    auto command = teamInitializeCommandFactory->CreateTeamInitializeCommand();
    // Run takes a result holder, but the value is not read afterwards, so this routine ends the
    // same way whether it holds true or false.
    co_yield command->Run(std::make_shared<Fibers::EnumeratorResult<bool>>());
}

// Sets up two pieces of work: the client start, handed to the content loader as a network task,
// and the periodic synchronization, held by this composer for its own lifetime.
TeamsAboutMyTeamSystemComposer::TeamsAboutMyTeamSystemComposer(
    std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<IInbox> inbox,
    std::shared_ptr<IChat> chat, std::shared_ptr<ITeamViewState> teamViewState,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
    std::shared_ptr<ITeamInitializeCommandFactory> teamInitializeCommandFactory,
    std::shared_ptr<AccountModule::IAccount> account, std::shared_ptr<ITime> time) {
    // The connection and profile checks sit inside the routine, so a negative answer ends the task
    // early but does not keep it from being registered.
    systemContentLoader->RegisterNetworkTask(
        TeamsClientTaskId,
        InitializeTeamsClient(std::move(internetConnectionStatus),
                              std::make_shared<AccountProfileCheck>(std::move(account)),
                              std::move(teamInitializeCommandFactory)),
        TeamsClientTimeoutSeconds, 1);
    // Building it subscribes to the chat, view and team signals and starts no fiber; the next view
    // or team change decides that. The parameters moved here are not used again.
    periodicSynchronizer_ = std::make_unique<PeriodicChatAndInboxSynchronizer>(
        std::move(chat), std::move(inbox), std::move(teamUserAccount), std::move(teamViewState),
        std::move(time));
}

// Defaulted in this file, where the periodic synchronizer is a complete type, as a unique_ptr
// needs in order to delete it.
TeamsAboutMyTeamSystemComposer::~TeamsAboutMyTeamSystemComposer() = default;

namespace {

// The badge asks the chat's tracker whether messages wait unseen.
class ChatMessagesSeen final : public IUnreadChatMessages {
public:
    explicit ChatMessagesSeen(std::shared_ptr<NewChatMessageTracker> tracker)
        : tracker_(std::move(tracker)) {}
    // Asked afresh on each call, with nothing cached. tracker_ is used without a null test, so it
    // must be set; the composer below creates it in place.
    bool HasUnreadMessages() const override { return tracker_->HasUnreadMessages(); }

private:
    std::shared_ptr<NewChatMessageTracker> tracker_;
};

} // namespace

// Creates the widget handlers and holds them in members. Order matters: the refresher and the
// refill view come before the button that uses them, and the chat tracker before the notification
// indicator that receives it.
TeamsForCanvasVisualsSystemComposer::TeamsForCanvasVisualsSystemComposer(
    std::shared_ptr<ITeamsAssets> assets, std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<KorvaneModules::Inbox::IInbox> profileInbox, std::shared_ptr<Lives::ILives> lives,
    std::shared_ptr<ILifeInboxItemRetriever> lifeInboxItemRetriever,
    std::shared_ptr<ILifeInboxItemConsumer> lifeInboxItemConsumer,
    std::shared_ptr<ITeamsTabSelector> teamsTabSelector,
    std::shared_ptr<ILivesViewCloseRequest> livesViewCloseRequest,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<ITeamsAccessState> teamsAccessState, std::shared_ptr<IItemsForTeams> itemsForTeams,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account, std::shared_ptr<IChat> chat,
    std::shared_ptr<IInbox> teamInbox, std::shared_ptr<IViewChatState> viewChatState,
    std::shared_ptr<ILivesIconHandler> livesIconHandler, std::shared_ptr<ITeamTabEvents> teamTabEvents,
    std::shared_ptr<ITeamViewState> teamViewState, std::shared_ptr<ITeamOperations> teamOperations,
    std::shared_ptr<ProfileInbox::IProfileInboxSynchronizer> profileInboxSynchronizer,
    std::shared_ptr<IChatContentButtonControllerFactory> chatContentButtonControllerFactory) {
    // profileInboxSynchronizer is moved because this is its last use; teamViewState, teamInbox and
    // teamTabEvents are copied, as later lines still need them.
    livesInboxRefresher_ = std::make_shared<ProfileInboxRefresher>(std::move(profileInboxSynchronizer),
                                                                   teamViewState, teamInbox, teamTabEvents);
    // Gets the same retriever as the refill view below, so the indicators and the view draw on one
    // source of waiting lives.
    livesInboxIndicators_ =
        std::make_shared<LivesInboxIndicatorLifecycleHandler>(lifeInboxItemRetriever, profileInbox, lives);
    refillViewInbox_ = std::make_shared<RefillViewInboxLifecycleHandler>(
        assets, lifeInboxItemRetriever, lifeInboxItemConsumer,
        std::make_shared<RefillViewRequestButtons>(std::move(chatContentButtonControllerFactory)),
        teamsTabSelector, livesViewCloseRequest, viewPresenter, rewardFlowFactory, itemsForTeams);
    // Receives the refill view handler made just before, not a second one, so the button and the
    // composer share a single handler.
    refillViewInboxButton_ = std::make_shared<RefillViewInboxButtonWidgetLifecycleHandler>(
        assets, account, teamsAccessState, refillViewInbox_, viewPresenter);
    // The callback captures a plain pointer and does not keep the refresher alive, so
    // livesInboxRefresher_ must not be replaced or released while the button can still call back.
    // Capturing this is not needed, as only the refresher is used.
    refillViewInboxButton_->SetOnShown([refresher = livesInboxRefresher_.get()] { refresher->Refresh(); });
    refillViewJoinATeam_ = std::make_shared<RefillViewJoinATeamLifecycleHandler>(viewPresenter);
    // Holds plain pointers that own nothing, so the signals must outlive whatever uses them. A
    // missing object adds no entry: with a chat but no view state the list has one signal, with
    // both it has two, with neither it is empty.
    std::vector<Engine::Signal<>*> chatUpdates;
    if (chat) chatUpdates.push_back(&chat->SynchronizationEnded());
    if (viewChatState) chatUpdates.push_back(&viewChatState->StateChanged());
    // Without a chat there is nothing to track, and the member stays null. viewChatState is passed
    // on even when it is null, unlike in the list above, which leaves it out.
    if (chat)
        chatMessageTracker_ = std::make_shared<ChatMessagesSeen>(std::make_shared<NewChatMessageTracker>(
            chat, teamUserAccount, std::make_shared<TimestampComparer>(), viewChatState,
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(NewChatMessageTracker::Domain,
                                                                    NewChatMessageTracker::Key),
            teamViewState));
    // chatMessageTracker_ is still null here when there is no chat, and chatUpdates may be empty.
    // Building this before the tracker would pass a null even with a chat.
    teamNotificationIndicators_ = std::make_shared<TeamNotificationIndicatorWidgetController>(
        teamInbox, chatUpdates, teamUserAccount, chatMessageTracker_);
    // Needs all three objects: if one is missing, joinRequestAnswers_ stays null while the
    // remaining handlers are still created.
    if (chat && teamInbox && teamOperations)
        joinRequestAnswers_ =
            std::make_shared<OtherJoinRequestChatListEntryLifecycleHandle>(teamOperations, chat, teamInbox);
    livesIcon_ = std::make_shared<LivesIconLifecycleHandler>(livesIconHandler, teamTabEvents);
    chatRewards_ = std::make_shared<ChatRewardWidgetLifecycleHandler>(rewardFlowFactory);
}

// Defaulted in this file, where the headers that define the handler types are included.
TeamsForCanvasVisualsSystemComposer::~TeamsForCanvasVisualsSystemComposer() = default;

namespace {

// Shortens the constructor lists below. Each entry still has to stand for the shared_ptr type that
// the constructor takes at that position.
template <class T> using P = std::shared_ptr<T>;

} // namespace

// The check is built even from a null account and then answers false, so the field is set either
// way.
ProfileInboxAccountSystemComposer::ProfileInboxAccountSystemComposer(
    std::shared_ptr<AccountModule::IAccount> account)
    : validProfileCheck(std::make_shared<AccountProfileCheck>(std::move(account))) {}

// Describes interfaces and composers to the registry. Template arguments and Parameters follow the
// real constructor in number and order: the profile inbox composer, for instance, has four types
// and four names. The names are plain strings, so renaming a C++ class, parameter or field does
// not rename them and both places have to be edited.
void RegisterTeamInboxTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    // This handle collects the profile inbox types; the teams types go through a second handle
    // with another assembly name further down.
    auto profileInbox = registry.Assembly("com.zarozudidado.profileinbox");
    profileInbox.Interface<ProfileSynchronization::IValidProfileCheck>(
        "KorvaneModules.ProfileSynchronization.IValidProfileCheck");
    // Qualified from KorvaneModules because inside Teams the name Inbox finds the class
    // Teams::Inbox first, not the namespace KorvaneModules::Inbox.
    profileInbox.Interface<KorvaneModules::Inbox::IInboxItemProvider>(
        "KorvaneModules.Inbox.IInboxItemProvider");
    // The lives composer takes this interface once and gives it to both of its life consumers.
    profileInbox.Interface<ProfileInbox::IProfileInboxConsumer>(
        "KorvaneModules.ProfileInbox.IProfileInboxConsumer");
    // The canvas composer takes this interface and moves it into the refresher that runs when the
    // refill button is shown.
    profileInbox.Interface<ProfileInbox::IProfileInboxSynchronizer>(
        "KorvaneModules.ProfileInbox.IProfileInboxSynchronizer");
    // Lists the profile check as a field; its interface is the one the next composer takes as its
    // third argument.
    profileInbox
        .Class<ProfileInboxAccountSystemComposer>(
            "KorvaneModules.ProfileInbox.ProfileInboxAccountSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<AccountModule::IAccount>>({.Parameters = {"account"}})
        .Field("validProfileCheck", &ProfileInboxAccountSystemComposer::validProfileCheck);
    // The parameter named account is an IValidProfileCheck here but an IAccount in the composer
    // above, so the name alone does not tell the type.
    profileInbox
        .Class<ProfileInbox::ProfileInboxSystemComposer>(
            "KorvaneModules.ProfileInbox.ProfileInboxSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<
            P<KorvaneCloud::Api::IRequestFactory>, P<KorvaneCloud::Synchronization::ICloudSynchronizer>,
            P<ProfileSynchronization::IValidProfileCheck>, P<KorvaneModules::Inbox::IInboxItemSynchronizer>>(
            {.Parameters = {"requestFactory", "cloudSynchronizer", "account", "inboxItemSynchronizer"}})
        .Field("synchronizer", &ProfileInbox::ProfileInboxSystemComposer::synchronizer)
        .Field("provider", &ProfileInbox::ProfileInboxSystemComposer::provider)
        .Field("consumer", &ProfileInbox::ProfileInboxSystemComposer::consumer);

    // Composers with results list them as fields: three for the inbox, six for the lives. The
    // about-my-team and canvas visuals composers list none, so this description does not expose
    // what they hold. A new constructor parameter needs a type and a name at the same position,
    // which is easy to miss among the 22 of the visuals composer. That one also takes two
    // different IInbox types: profileInbox from KorvaneModules::Inbox and teamInbox from Teams.
    // TeamsForCanvasSystemComposer takes two other composers, so those must be constructed before
    // it.
    auto package = registry.Assembly("com.zarozudidado.teams.views");
    package.Interface<IInbox>("KorvaneModules.Teams.IInbox");
    package.Interface<IViewInboxState>("KorvaneModules.Teams.IViewInboxState");
    package.Interface<IInboxItemContributionRegistry>("KorvaneModules.Teams.IInboxItemContributionRegistry");
    package.Interface<ITeamLifeEvents>("KorvaneModules.Teams.ITeamLifeEvents");
    package.Interface<ILivesHelper>("KorvaneModules.Teams.ILivesHelper");
    package.Interface<ILifeInboxItemConsumer>("KorvaneModules.Teams.ILifeInboxItemConsumer");
    package.Interface<ILivesIconHandler>("KorvaneModules.Teams.ILivesIconHandler");
    package.Class<TeamsInboxSystemComposer>("KorvaneModules.Teams.TeamsInboxSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<ITeamsAssets>, P<ITeamOperations>, P<ITeamUserAccount>, P<ITabFactoryRegistry>,
                     P<ITeamTabEvents>, P<UserImages::IUserImagesUpdater>, P<IAboutTeamViewDisplayer>>(
            {.Parameters = {"assets", "teamOperations", "teamUserAccount", "tabFactoryRegistry",
                            "teamTabEvents", "userImagesUpdater", "aboutTeamViewDisplayer"}})
        .Field("inbox", &TeamsInboxSystemComposer::inbox)
        .Field("viewInboxState", &TeamsInboxSystemComposer::viewInboxState)
        .Field("inboxItemContributionRegistry", &TeamsInboxSystemComposer::inboxItemContributionRegistry);
    package.Class<TeamsAboutMyTeamSystemComposer>("KorvaneModules.Teams.TeamsAboutMyTeamSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<ITeamUserAccount>, P<IInbox>, P<IChat>, P<ITeamViewState>,
                     P<SystemContentLoader::ISystemContentLoader>, P<RuntimeTools::IInternetConnectionStatus>,
                     P<ITeamInitializeCommandFactory>, P<AccountModule::IAccount>, P<ITime>>(
            {.Parameters = {"teamUserAccount", "inbox", "chat", "teamViewState", "systemContentLoader",
                            "internetConnectionStatus", "teamInitializeCommandFactory", "account", "time"}});
    package
        .Class<TeamsForCanvasVisualsSystemComposer>(
            "KorvaneModules.Teams.TeamsForCanvasVisualsSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<ITeamsAssets>, P<ITeamUserAccount>, P<KorvaneModules::Inbox::IInbox>, P<Lives::ILives>,
                     P<ILifeInboxItemRetriever>, P<ILifeInboxItemConsumer>, P<ITeamsTabSelector>,
                     P<ILivesViewCloseRequest>, P<RewardGiver::IRewardFlowFactory>,
                     P<CanvasViewPresentation::IViewPresenter>, P<ITeamsAccessState>, P<IItemsForTeams>,
                     P<ProfileSynchronization::IProfileAccess>, P<IChat>, P<IInbox>, P<IViewChatState>,
                     P<ILivesIconHandler>, P<ITeamTabEvents>, P<ITeamViewState>, P<ITeamOperations>,
                     P<ProfileInbox::IProfileInboxSynchronizer>, P<IChatContentButtonControllerFactory>>(
            {.Parameters = {"assets",
                            "teamUserAccount",
                            "profileInbox",
                            "lives",
                            "lifeInboxItemRetriever",
                            "lifeInboxItemConsumer",
                            "teamsTabSelector",
                            "livesViewCloseRequest",
                            "rewardFlowFactory",
                            "viewPresenter",
                            "teamsAccessState",
                            "itemsForTeams",
                            "account",
                            "chat",
                            "teamInbox",
                            "viewChatState",
                            "livesIconHandler",
                            "teamTabEvents",
                            "teamViewState",
                            "teamOperations",
                            "profileInboxSynchronizer",
                            "chatContentButtonControllerFactory"}});
    package.Class<TeamsForCanvasSystemComposer>("KorvaneModules.Teams.TeamsForCanvasSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<TeamsForCanvasControllersSystemComposer>, P<TeamsForCanvasVisualsSystemComposer>>(
            {.Parameters = {"controllers", "visuals"}});
    package.Class<TeamsLivesSystemComposer>("KorvaneModules.Teams.TeamsLivesSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<P<Items::IItems>, P<UserImages::IUserImagesUpdater>, P<RewardGiver::IRewardFlowFactory>,
                     P<KorvaneModules::Inbox::IInboxItemProvider>, P<ProfileInbox::IProfileInboxConsumer>,
                     P<Lives::ILives>, P<ITeamUserAccount>, P<ITeamDetails>, P<ITeamOperations>,
                     P<IViewChatState>, P<IChatMessageProviderRegistry>,
                     P<IGeneralHelpRequestProviderRegistry>, P<ITeamsAssets>,
                     P<IInboxItemContributionRegistry>, P<IItemsForTeams>>(
            {.Parameters = {"items", "userImagesUpdater", "rewardFlowFactory", "inboxItemProvider",
                            "profileInboxConsumer", "lives", "teamUserAccount", "teamDetails",
                            "teamOperations", "viewChatState", "chatMessageProviderRegistry",
                            "generalHelpRequestProviderRegistry", "assets", "inboxItemContributionRegistry",
                            "itemsForTeams"}})
        .Field("teamLifeEvents", &TeamsLivesSystemComposer::teamLifeEvents)
        .Field("lifeInboxItemRetriever", &TeamsLivesSystemComposer::lifeInboxItemRetriever)
        .Field("livesViewCloseRequest", &TeamsLivesSystemComposer::livesViewCloseRequest)
        .Field("livesHelper", &TeamsLivesSystemComposer::livesHelper)
        .Field("lifeInboxItemConsumer", &TeamsLivesSystemComposer::lifeInboxItemConsumer)
        .Field("livesIconHandler", &TeamsLivesSystemComposer::livesIconHandler);
}

} // namespace KorvaneModules::Teams
