/*
 * Runs the team chat tab: the message list and its entries, the report popup, the input buttons,
 * the tutorials and the tab button with its new-message mark. Showing the tab starts a
 * synchronization, and its end leads to a refresh that waits in a fiber until the registered
 * blockers allow it; after sending or reporting, the list is refreshed without that wait. The list
 * and the popup register themselves as blockers by raw pointer in the shared view state, so their
 * TearDown must run before they are destroyed. Teardown also ends the fibers, whose routines use
 * their controller across waits.
 */
#include "social/team_chat/ChatTab.h"

#include "core/localization/L.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "services/profile/ProfileData.h"
#include "services/user_images/UserImages.h"
#include "social/teams/TeamCache.h"
#include "social/teams/operations/TeamDialogs.h"

#include <algorithm>

namespace KorvaneModules::Teams {

namespace {

// A missing sender gives an empty id, so callers can compare without a null check.
std::string SenderId(const IChatMessage& message) {
    const auto sender = message.Sender();
    return sender ? sender->Id() : std::string();
}

std::string MyTeamUserId(const ITeamUserAccount& account) {
    const auto me = account.MyTeamUser();
    return me ? me->Id() : std::string();
}

// Used for the exception text in GetProvider. The return after the switch covers a value outside
// the enumerators, and having no default lets a compiler warn when a new type is not handled.
const char* TypeName(ChatMessageType type) {
    switch (type) {
    case ChatMessageType::Undefined:
        return "Undefined";
    case ChatMessageType::Plain:
        return "Plain";
    case ChatMessageType::LifeRequest:
        return "LifeRequest";
    case ChatMessageType::BoosterRequest:
        return "BoosterRequest";
    case ChatMessageType::LevelHelpRequest:
        return "LevelHelpRequest";
    case ChatMessageType::SystemMessage:
        return "SystemMessage";
    case ChatMessageType::JoinRequest:
        return "JoinRequest";
    case ChatMessageType::GiftRequest:
        return "GiftRequest";
    case ChatMessageType::PartyInvite:
        return "PartyInvite";
    }
    return "Undefined";
}

} // namespace

// ---- view chat state ------------------------------------------------------------------------

bool ViewChatState::DoesAllowRefresh() const {
    // One refusal is enough to hold a refresh back. With no blocker registered the answer is true.
    return std::all_of(chatRefreshBlockers_.begin(), chatRefreshBlockers_.end(),
                       [](IChatRefreshBlocker* blocker) { return blocker->DoesAllowChatRefresh(); });
}

void ViewChatState::SetIsBeingViewed(bool isBeingViewed) {
    // Listeners hear only real changes: hiding a tab that is already marked as not viewed raises
    // nothing.
    if (isBeingViewed_ == isBeingViewed) return;
    isBeingViewed_ = isBeingViewed;
    stateChanged_.Raise();
}

// The pointer is not owned and is called on later refresh checks, so the blocker has to deregister
// before it dies. Registering twice keeps one entry.
void ViewChatState::RegisterRefreshBlocker(IChatRefreshBlocker* chatRefreshBlocker) {
    if (!chatRefreshBlocker) return;
    if (std::find(chatRefreshBlockers_.begin(), chatRefreshBlockers_.end(), chatRefreshBlocker) ==
        chatRefreshBlockers_.end())
        chatRefreshBlockers_.push_back(chatRefreshBlocker);
}

void ViewChatState::DeregisterRefreshBlocker(IChatRefreshBlocker* chatRefreshBlocker) {
    // Erasing a blocker that is not held does nothing, so a repeated teardown does no harm here.
    std::erase(chatRefreshBlockers_, chatRefreshBlocker);
}

// ---- entries ----------------------------------------------------------------------------------

void UserChatListEntryController::Refresh() {
    ListEntryWidgetController::Refresh();
    IUserChatListEntry* entry = UserEntry();
    if (!entry) return;
    entry->AdjustToContent();
    const auto sender = EntryData() ? EntryData()->Sender() : nullptr;
    if (userImagesUpdater_) {
        // The null avatar stands in both for a missing sender and for a sender without an avatar,
        // so the updater gets a call in either case.
        const auto avatar =
            sender && sender->GetAvatar() ? sender->GetAvatar() : ProfileSynchronization::Avatar::Null();
        userImagesUpdater_->UpdateUserImageWidget(
            UserImages::UserImageUpdateParameters{avatar->Type, avatar->Id,
                                                  avatar->GetDefaultFeatures().Frame},
            entry->GetUserImageWidget());
    }
    entry->RefreshVisuals();
}

void UserChatListEntryController::TearDown() {
    ListEntryWidgetController::TearDown();
    // Counterpart of the update in Refresh: the updater is told that this image widget is going,
    // so it can let go of it.
    if (IUserChatListEntry* entry = UserEntry(); entry && userImagesUpdater_)
        userImagesUpdater_->NotifyUserImageWidgetRemoved(entry->GetUserImageWidget());
}

void RequestChatListEntryControllerBase::Setup(std::shared_ptr<IChatMessage> entryData) {
    UserChatListEntryController::Setup(std::move(entryData));
    // The flag and the box are reset together. If the flag stayed true from before, the first
    // press would hide a box that is not shown.
    isShowingInfoBox_ = false;
    if (IRequestChatListEntry* entry = RequestEntry()) entry->HideInfoBox();
}

// The cast is done once and its result kept, even when the entry turns out to be no request entry.
// While there is no list entry yet, nothing is remembered, so a call that comes too early does not
// fix the answer at null.
IRequestChatListEntry* RequestChatListEntryControllerBase::RequestEntry() {
    if (!requestEntryLookedUp_ && ListEntry() != nullptr) {
        requestEntryLookedUp_ = true;
        requestChatListEntry_ = dynamic_cast<IRequestChatListEntry*>(ListEntry());
    }
    return requestChatListEntry_;
}

void RequestChatListEntryControllerBase::SetEventHandlers() {
    UserChatListEntryController::SetEventHandlers();
    IRequestChatListEntry* entry = RequestEntry();
    if (!entry) {
        Engine::Debug::Log("Null: RequestChatListEntry");
        return;
    }
    // Each press toggles the box: the first shows it, the second hides it, the third shows it
    // again. The entry is asked for at the time of the press and not captured.
    info_ = entry->InfoPressed().Subscribe([this] {
        IRequestChatListEntry* shown = RequestEntry();
        if (!shown) return;
        if (isShowingInfoBox_)
            shown->HideInfoBox();
        else
            shown->ShowInfoBox();
        isShowingInfoBox_ = !isShowingInfoBox_;
    });
}

void RequestChatListEntryControllerBase::ClearEventHandlers() {
    // Own subscription first, then the base: the reverse of the order in SetEventHandlers.
    info_.Reset();
    UserChatListEntryController::ClearEventHandlers();
}

// Order of registration matters, since GetProvider takes the first match: a second provider for
// the same type is not used while the first stays registered.
void ChatMessageProviderRegistry::RegisterProvider(std::shared_ptr<IChatMessageProvider> provider) {
    if (!provider || std::find(providers_.begin(), providers_.end(), provider) != providers_.end()) return;
    providers_.push_back(std::move(provider));
}

void ChatMessageProviderRegistry::DeregisterProvider(const std::shared_ptr<IChatMessageProvider>& provider) {
    std::erase(providers_, provider);
}

bool ChatMessageProviderRegistry::HasProvider(ChatMessageType messageType) const {
    return std::any_of(providers_.begin(), providers_.end(),
                       [&](const auto& provider) { return provider->DoesSupportMessageOfType(messageType); });
}

// Throws when no provider supports the type, so ask HasProvider first, as
// CreateListEntryController does.
std::shared_ptr<IChatMessageProvider>
ChatMessageProviderRegistry::GetProvider(ChatMessageType messageType) const {
    for (const auto& provider : providers_)
        if (provider->DoesSupportMessageOfType(messageType)) return provider;
    throw System::NotSupportedException(
        System::Format("No provider supports messages of type '{0}'.", std::string(TypeName(messageType))));
}

// Makes widgets for plain and system messages only. The other types get null here; their
// controllers come from the registered providers.
IListEntryWidget<IChatMessage>*
ChatListEntryProvider::InstantiateListEntry(const std::shared_ptr<IChatMessage>& data) {
    if (!data || !assets_) return nullptr;
    switch (data->Type()) {
    case ChatMessageType::SystemMessage:
        return assets_->CreateSystemChatMessage();
    case ChatMessageType::Plain:
        // The player's own messages and those of others use different widgets. A message without a
        // sender compares as an empty id and so looks like another player's, unless the player's
        // own id is empty too.
        return SenderId(*data) == teamUserAccount_->MyProfileId() ? assets_->CreateMyPlainChatMessage()
                                                                  : assets_->CreateOtherPlainChatMessage();
    default:
        return nullptr;
    }
}

// Null means that the message gets no controller: either there is no data or no provider knows its
// type. Plain and system messages are handled here and do not reach the providers, even if one
// claims to support them.
std::shared_ptr<ChatEntryController>
ChatListEntryControllerFactory::CreateListEntryController(const std::shared_ptr<IChatMessage>& data) {
    if (!data) return nullptr;
    switch (data->Type()) {
    case ChatMessageType::Plain:
        return std::make_shared<UserChatListEntryController>(listEntryProvider_, userImagesUpdater_);
    case ChatMessageType::SystemMessage:
        return std::make_shared<ChatEntryController>(listEntryProvider_);
    default:
        break;
    }
    // This check keeps GetProvider below from throwing, so a message type unknown to the registry
    // yields null and not an exception.
    if (!chatMessageProviderRegistry_ || !chatMessageProviderRegistry_->HasProvider(data->Type()))
        return nullptr;
    const auto provider = chatMessageProviderRegistry_->GetProvider(data->Type());
    return SenderId(*data) == teamUserAccount_->MyProfileId()
               ? provider->CreateMyRequestListEntryController()
               : provider->CreateOtherRequestListEntryController();
}

// ---- the list ---------------------------------------------------------------------------------

ChatListWidgetController::ChatListWidgetController(
    IListWidget* listWidget, std::unique_ptr<ListEntryControllerRepository<IChatMessage>> repository,
    std::shared_ptr<IViewChatState> viewChatState)
    : ListWidgetController(listWidget, std::move(repository)), viewChatState_(std::move(viewChatState)) {
    // From here on the view state may call DoesAllowChatRefresh on this list, until TearDown
    // deregisters it.
    viewChatState_->RegisterRefreshBlocker(this);
}

void ChatListWidgetController::JumpToBottom() {
    ListWidget()->JumpToBottom();
}

void ChatListWidgetController::JumpToMessage(const std::shared_ptr<IChatMessage>& message) {
    Controller* controller = GetEntryControllerForObject(message);
    if (!controller || !controller->ListEntry()) return;
    Engine::Transform* entry = controller->ListEntry()->EntryTransform();
    if (!entry) return;
    // The sign is turned because entries below the origin have a negative y: an entry at y -340
    // gives a jump target of 340.
    ListWidget()->JumpToTarget({0, -entry->localPosition().y});
}

IListEntryWidget<IChatMessage>*
ChatListWidgetController::GetListEntryForMessage(const std::shared_ptr<IChatMessage>& message) {
    Controller* controller = GetEntryControllerForObject(message);
    return controller ? controller->ListEntry() : nullptr;
}

// A refresh ends with a jump to the bottom, which would pull a player who has scrolled up away
// from the older messages. So it is allowed only when the list is at its bottom already or has
// nothing to show.
bool ChatListWidgetController::DoesAllowChatRefresh() const {
    return ListWidget()->IsAtBottom() || !ListWidget()->HasAnyEntries();
}

void ChatListWidgetController::TearDown() {
    ListWidgetController::TearDown();
    interactions_.clear();
    viewChatState_->DeregisterRefreshBlocker(this);
}

// Joins the InteractionFinished signals of the user entries into the one signal of the list.
// Controllers that are not user entries, such as those of system messages, fail the cast and are
// passed over. Each subscription is stored with the address of its controller, so that it can be
// found again when that controller goes.
void ChatListWidgetController::OnEntryControllerWasCreated(Controller& controller) {
    ListWidgetController::OnEntryControllerWasCreated(controller);
    if (auto* user = dynamic_cast<IUserChatListEntryController*>(&controller))
        interactions_.emplace_back(
            &controller, user->InteractionFinished().Subscribe([this] { interactionFinished_.Raise(); }));
}

void ChatListWidgetController::OnEntryControllerWillBeTornDown(Controller& controller) {
    ListWidgetController::OnEntryControllerWillBeTornDown(controller);
    // Must happen before the controller is destroyed: a later controller could get the same
    // address, and the old pair would then be taken for its own.
    std::erase_if(interactions_, [&](const auto& entry) { return entry.first == &controller; });
}

// ---- the report popup -------------------------------------------------------------------------

void ReportChatMessagePopupWidgetController::Setup() {
    PopupWidgetControllerBase::Setup();
    viewChatState_->RegisterRefreshBlocker(this);
}

void ReportChatMessagePopupWidgetController::TearDown() {
    PopupWidgetControllerBase::TearDown();
    viewChatState_->DeregisterRefreshBlocker(this);
    // Stops a report that still waits for the confirmation dialog, so it cannot go on to use this
    // popup after teardown.
    reportFiber_.Terminate();
}

IPopupWidget* ReportChatMessagePopupWidgetController::CreateWidget() {
    return assets_->CreateReportChatMessagePopup();
}

void ReportChatMessagePopupWidgetController::SetPopupWidgetEventHandlers(IPopupWidget& popupWidget) {
    // The popup base knows nothing of reporting, so a widget of another kind simply gets no
    // handler.
    if (auto* report = dynamic_cast<IReportChatMessagePopupWidget*>(&popupWidget))
        reportPressed_ = report->ReportMessagePressed().Subscribe([this] { reportFiber_.Start(Report()); });
}

void ReportChatMessagePopupWidgetController::ClearPopupWidgetEventHandlers(IPopupWidget&) {
    reportPressed_.Reset();
}

// Only plain messages of other players can be reported: system messages, requests and the player's
// own messages give false, as does a null entry.
bool ReportChatMessagePopupWidgetController::CanShowPopupForEntry(
    const std::shared_ptr<IChatMessage>& entryData) {
    return entryData && entryData->Type() == ChatMessageType::Plain &&
           SenderId(*entryData) != teamUserAccount_->MyProfileId();
}

Fibers::Routine ReportChatMessagePopupWidgetController::Report() {
    // Shared with the dialog routine, which fills in the answer while this routine is suspended.
    auto confirmed = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield dialogDisplayer_->ShowConfirmationDialog(
        L::Get("Report Message"),
        L::Get("Are you sure you want to report this message? Reporting the message will remove it from your "
               "chat."),
        confirmed);
    // Read after the dialog and not before, because the popup may have lost its entry while the
    // player was deciding. Without a target nothing is reported, even if the player confirmed.
    const auto target = TargetEntryData();
    if (!confirmed->value || !target) co_return;
    // The report must come before the signal: the tab answers the signal by rebuilding the list
    // from GetUnreportedMessages, and raised earlier it would still show this message.
    chat_->ReportMessage(*target);
    reported_.Raise();
}

std::unique_ptr<ChatListWidgetController>
ChatWidgetControllersFactory::CreateChatListWidgetController(IListWidget* chatListWidget) {
    // Each list gets an entry repository of its own, while the entry factory and the view state
    // are shared with other widgets.
    return std::make_unique<ChatListWidgetController>(
        chatListWidget,
        std::make_unique<ListEntryControllerRepository<IChatMessage>>(entryControllerFactory_),
        viewChatState_);
}

std::unique_ptr<ReportChatMessagePopupWidgetController>
ChatWidgetControllersFactory::CreateReportChatMessagePopupWidgetController(
    Engine::Transform* parentTransform, ChatListWidgetController* listWidgetController) {
    return std::make_unique<ReportChatMessagePopupWidgetController>(parentTransform, listWidgetController,
                                                                    assets_, teamUserAccount_, chat_,
                                                                    viewChatState_, dialogDisplayer_);
}

// ---- content buttons --------------------------------------------------------------------------

void ChatContentButtonControllerFactoryRegistry::Register(
    std::shared_ptr<IChatContentButtonControllerFactory> factory) {
    // Registered twice, a factory would give each matching button two controllers, and one
    // completed text could be sent twice.
    if (!factory || std::find(factories_.begin(), factories_.end(), factory) != factories_.end()) return;
    factories_.push_back(std::move(factory));
}

void ChatMessageButtonController::Setup() {
    if (!chatMessageButton_) return;
    pressed_ =
        chatMessageButton_->MessagePressed().Subscribe([this] { chatMessageButton_->ShowKeyboardInput(); });
    completed_ = chatMessageButton_->MessageCompleted().Subscribe([this](const std::string& text) {
        // Empty text counts as blank too, since all_of is true for an empty range. The unsigned
        // char matters: isspace is undefined for negative values, which the bytes of non-ASCII
        // text can be when char is signed.
        const bool blank =
            std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
        if (blank) return;
        // The text goes out as typed; spaces around it are not trimmed.
        processingFiber_.Start(Send(text));
    });
}

void ChatMessageButtonController::TearDown() {
    if (chatMessageButton_) chatMessageButton_->HideKeyboardInput();
    pressed_.Reset();
    completed_.Reset();
    // A send still in progress is given up here, so Sent is not raised after teardown.
    processingFiber_.Terminate();
}

// The text is taken by value because the routine runs on after the button's handler has returned
// and its reference may be gone.
Fibers::Routine ChatMessageButtonController::Send(std::string text) {
    auto sent = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield chat_->SendMessage(std::move(text), sent);
    // Raised only on success. The tab then synchronizes, which is what brings the new message into
    // the list.
    if (sent->value) sent_.Raise();
}

// ---- tutorials --------------------------------------------------------------------------------

void TeamChatTutorialRegistry::RegisterFactory(std::shared_ptr<IChatTutorialTriggerFactory> factory) {
    if (!factory || std::find(factories_.begin(), factories_.end(), factory) != factories_.end()) return;
    factories_.push_back(std::move(factory));
}

void ChatTutorialQueue::CreateTutorialsForList(IChatListWidgetController* list) {
    // The old triggers were made for an earlier list, so a repeated call replaces them and does
    // not add to them.
    TearDownTutorials();
    for (const auto& factory : registry_->GetAll())
        if (auto trigger = factory->CreateTutorialTrigger(list)) {
            trigger->Setup();
            tutorialTriggers_.push_back(std::move(trigger));
        }
}

void ChatTutorialQueue::ShowTutorials() {
    // RefreshNow calls this on each refresh; while a run is still going, the call does nothing and
    // the run is not restarted.
    if (showFiber_.IsTerminated()) showFiber_.Start(ShowAll());
}

Fibers::Routine ChatTutorialQueue::ShowAll() {
    // Each tutorial is awaited before the next starts, so they appear one by one in the order of
    // the factories. An index is used so that no iterator has to stay valid across a wait.
    for (std::size_t i = 0; i < tutorialTriggers_.size(); ++i)
        co_yield tutorialTriggers_[i]->ShowIfValid();
}

void ChatTutorialQueue::TearDownTutorials() {
    // The fiber may be suspended inside one of the triggers, so it has to end before they are torn
    // down and released.
    showFiber_.Terminate();
    for (const auto& trigger : tutorialTriggers_)
        trigger->TearDown();
    tutorialTriggers_.clear();
}

// ---- the tab ----------------------------------------------------------------------------------

bool ChatTabButtonController::IsNewMessageFromOther(const IChatMessage& latest,
                                                    const std::string& lastSeenCreatedAt,
                                                    const std::string& myTeamUserId) {
    const std::string createdAt = latest.CreatedAt();
    // A latest message without a stamp, such as the null message of an empty chat, is not new.
    if (createdAt.empty()) return false;
    // With 10:00 as the last seen stamp, a message from 10:05 is new and one from 10:00 is not.
    // With no last seen stamp, any dated message is.
    const bool newer =
        lastSeenCreatedAt.empty() || TimestampComparer().IsTimeALaterThanTimeB(createdAt, lastSeenCreatedAt);
    const auto sender = latest.Sender();
    // A message without a sender is not the player's own, so it can bring up the mark.
    const bool mine = sender && sender->Id() == myTeamUserId;
    return newer && !mine;
}

void ChatTabButtonController::Setup() {
    TabButtonController::Setup();
    // What is already held when the tab is made counts as seen. If this stamp is empty, the first
    // synchronization that brings a dated message from someone else shows the mark.
    lastReceivedMessageCreatedAt_ = chat_->GetLatestMessage()->CreatedAt();
    ended_ = chat_->SynchronizationEnded().Subscribe([this] { OnSynchronizationEnded(); });
    if (IChatTeamsTabButton* button = ChatButton()) {
        ShowOnlineCount(*button);
        button->HideNewMessageIndicator();
    }
}

void ChatTabButtonController::ShowOnlineCount(IChatTeamsTabButton& button) const {
    const int online = chat_->GetOnlineMembersCount();
    const auto team = teamUserAccount_->MyTeam();
    // The total is never below the online count, as the two numbers come from different sources.
    // With 12 members known and 13 online the button gets 13 of 13; without a team the total is
    // the online count itself.
    button.SetOnlineCount(online, std::max(team ? team->MemberCount() : 0, online));
}

void ChatTabButtonController::OnSynchronizationEnded() {
    const auto latest = chat_->GetLatestMessage();
    if (IChatTeamsTabButton* button = ChatButton()) {
        // Who is online changes with every read, not only when the tab is made.
        ShowOnlineCount(*button);
        // The player reading the chat sees the message itself: no mark on the tab it is on.
        if (!showing_ &&
            IsNewMessageFromOther(*latest, lastReceivedMessageCreatedAt_, MyTeamUserId(*teamUserAccount_)))
            button->ShowNewMessageIndicator();
    }
    // Moved on even when no mark was shown, so a message that arrived while the chat was open does
    // not raise the mark after the player leaves the tab. It must come after the comparison above,
    // which needs the old stamp.
    lastReceivedMessageCreatedAt_ = latest->CreatedAt();
}

void ChatTabButtonController::TearDown() {
    TabButtonController::TearDown();
    ended_.Reset();
}

void ChatTabButtonController::SetActive() {
    TabButtonController::SetActive();
    showing_ = true;
    if (IChatTeamsTabButton* button = ChatButton()) button->HideNewMessageIndicator();
}

void ChatTabButtonController::SetInactive() {
    TabButtonController::SetInactive();
    showing_ = false;
    if (IChatTeamsTabButton* button = ChatButton()) button->HideNewMessageIndicator();
}

ChatTabContentController::~ChatTabContentController() {
    // Fibers and subscriptions go with the members; nothing else waits on this controller.
    initializeFiber_.Terminate();
    refreshFiber_.Terminate();
}

// The list is made first because the button controllers, the popup and the tutorials all receive a
// pointer to it.
void ChatTabContentController::OnContentInstantiated() {
    IChatTabContent* content = MadeContent();
    if (!content) return;
    content->HideSynchronizationSpinner();
    chatListWidgetController_ =
        chatWidgetControllersFactory_->CreateChatListWidgetController(content->GetListWidget());
    interactionFinished_ = chatListWidgetController_->InteractionFinished().Subscribe([this] {
        // A refresh waiting through the interaction would now show a list the player did not see
        // change: the next synchronization schedules its own.
        refreshFiber_.Terminate();
    });
    for (IChatContentButton* button : content->GetButtons())
        for (const auto& factory : buttonFactories_->GetAll()) {
            // There is no break after a match: one button can get controllers from several
            // factories.
            if (!factory->CanCreateControllerForButton(button)) continue;
            auto controller = factory->CreateControllerForButton(button, chatListWidgetController_.get());
            if (!controller) continue;
            controller->Setup();
            buttonSubscriptions_.push_back(controller->Sent().Subscribe([this] {
                // Set first: an answer ready at once ends the synchronization inside Synchronize.
                isWaitingForSyncAfterSending_ = true;
                chat_->Synchronize();
            }));
            contentButtonControllers_.push_back(std::move(controller));
        }
    content->LayoutButtons();
    reportPopup_ = chatWidgetControllersFactory_->CreateReportChatMessagePopupWidgetController(
        content->ContentTransform(), chatListWidgetController_.get());
    reportPopup_->Setup();
    // Refreshes without asking the blockers, so the reported message disappears at once, even when
    // the list is not at its bottom.
    reported_ = reportPopup_->ChatMessageReported().Subscribe([this] {
        RefreshNow();
        reportPopup_->Hide();
    });
    chatTutorialQueue_->CreateTutorialsForList(chatListWidgetController_.get());
}

void ChatTabContentController::OnContentShown() {
    // Content that was destroyed or never made must not subscribe again or start the fiber.
    if (!MadeContent() || destroyed_) return;
    syncStarted_ = chat_->SynchronizationStarted().Subscribe([this] {
        if (IChatTabContent* content = MadeContent()) content->ShowSynchronizationSpinner();
    });
    syncEnded_ = chat_->SynchronizationEnded().Subscribe([this] { OnSynchronizationEnded(); });
    // Started after the subscriptions, because Initialize synchronizes, and signals raised during
    // that call would otherwise be missed.
    initializeFiber_.Start(Initialize());
}

Fibers::Routine ChatTabContentController::Initialize() {
    // The loading view is for a list with nothing to show. When earlier messages are on screen
    // they stay, and only the spinner appears.
    if (!chat_->HasMessages() || chatListWidgetController_->IsEmpty())
        chatListWidgetController_->ShowLoading();
    else if (IChatTabContent* content = MadeContent())
        content->ShowSynchronizationSpinner();
    chat_->Synchronize();
    co_yield chat_->WaitForSynchronization();
    chatListWidgetController_->ShowList();
    if (IChatTabContent* content = MadeContent()) content->HideSynchronizationSpinner();
    if (refreshFiber_.IsTerminated()) {
        StartDeferredRefresh();
        viewChatState_->SetIsBeingViewed(true);
    }
}

void ChatTabContentController::StartDeferredRefresh() {
    refreshFiber_.Start(DeferredRefresh());
}

// The messages are read only once the wait is over. If three synchronizations end while the player
// is scrolled up, there is a single refresh, and it shows the newest state.
Fibers::Routine ChatTabContentController::DeferredRefresh() {
    while (!viewChatState_->DoesAllowRefresh())
        co_yield nullptr;
    RefreshNow();
}

// The order counts: the jump needs the new entries in place to find the right bottom, and the
// tutorials come last so that they meet the finished list.
void ChatTabContentController::RefreshNow() {
    if (!chatListWidgetController_) return;
    chatListWidgetController_->ApplyNewListData(chat_->GetUnreportedMessages());
    chatListWidgetController_->ShowList();
    chatListWidgetController_->JumpToBottom();
    chatTutorialQueue_->ShowTutorials();
}

void ChatTabContentController::OnSynchronizationEnded() {
    // After sending, the blockers are passed over so that the player sees the own message even
    // when scrolled up. Otherwise a refresh that is already waiting is left to do the work, since
    // it will read the new messages too.
    if (isWaitingForSyncAfterSending_)
        RefreshNow();
    else if (refreshFiber_.IsTerminated())
        StartDeferredRefresh();
    if (IChatTabContent* content = MadeContent()) content->HideSynchronizationSpinner();
    // Cleared after each synchronization, so one sent message forces no more than one refresh.
    isWaitingForSyncAfterSending_ = false;
    for (const auto& controller : contentButtonControllers_)
        controller->UpdateButtonState();
}

void ChatTabContentController::OnContentHidden() {
    viewChatState_->SetIsBeingViewed(false);
    if (reportPopup_) reportPopup_->Hide();
    // While hidden, the tab does not react to synchronizations; OnContentShown subscribes anew and
    // synchronizes itself.
    syncStarted_.Reset();
    syncEnded_.Reset();
}

void ChatTabContentController::OnContentWillBeDestroyed() {
    // Set first, so that OnContentShown does nothing from now on. Fibers and subscriptions go
    // next, so that no handler runs on parts that are being torn down.
    destroyed_ = true;
    initializeFiber_.Terminate();
    refreshFiber_.Terminate();
    syncStarted_.Reset();
    syncEnded_.Reset();
    buttonSubscriptions_.clear();
    interactionFinished_.Reset();
    reported_.Reset();
    for (const auto& controller : contentButtonControllers_)
        controller->TearDown();
    contentButtonControllers_.clear();
    // The popup holds a pointer to the list, so it is torn down while the list is still in working
    // order.
    if (reportPopup_) reportPopup_->TearDown();
    if (chatListWidgetController_) chatListWidgetController_->TearDown();
    chatTutorialQueue_->TearDownTutorials();
}

std::unique_ptr<ITabContentController> ChatTabFactory::CreateTabContentController() {
    return std::make_unique<ChatTabContentController>(ContentAs<IChatTabContent>(tabContentProvider_),
                                                      teamTabEvents_, chatWidgetControllersFactory_, chat_,
                                                      viewChatState_, buttonFactories_, chatTutorialQueue_);
}

// The button gets the same chat as the content, so a synchronization started by the open tab also
// updates the online count on the button.
std::unique_ptr<ITabButtonController> ChatTabFactory::CreateTabButtonController() {
    return std::make_unique<ChatTabButtonController>(tabButtonProvider_, chat_, teamUserAccount_);
}

} // namespace KorvaneModules::Teams
