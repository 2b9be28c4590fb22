/*
 * Drives one support conversation from the moment the controller is built until it closes. The
 * constructor already starts loading the thread. ShowView makes the view, draws the messages held
 * so far and marks them read, and later service updates, pushes and view events lead to redraws,
 * requests or dialogs. Request callbacks test alive_ before they touch the controller. Code that
 * touches the view tests both view_ and viewEnded_, because view_ stays set after the view has
 * closed. The opening flags tie the load and the first read together, whichever of them is
 * answered first.
 */
#include "social/user_support/controllers/ConversationViewController.h"

#include "core/localization/L.h"
#include "platform/engine/core/Debug.h"
#include "social/user_support/sync/SupportPushes.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"
#include "ui/input_fields/CanvasInputField.h"

namespace KorvaneModules::UserSupport::View {

ConversationViewController::ConversationViewController(
    std::shared_ptr<Service::IWrapperUserSupportService> service,
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
    std::shared_ptr<IConversationsViewMediator> viewMediator,
    std::shared_ptr<IUserSupportViewControllerFactory> controllerFactory,
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
    std::shared_ptr<IUrlsTextParser> urlsTextParser,
    NotificationAuthorizationRequest notificationAuthorizationRequestFlow,
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> messageClock)
    : service_(std::move(service)), pushNotificationHandler_(std::move(pushNotificationHandler)),
      viewMediator_(std::move(viewMediator)), controllerFactory_(std::move(controllerFactory)),
      urlCacherFactory_(std::move(urlCacherFactory)), urlsTextParser_(std::move(urlsTextParser)),
      notificationAuthorizationRequestFlow_(std::move(notificationAuthorizationRequestFlow)),
      messageClock_(std::move(messageClock)) {
    // Taken before any answer can arrive: ShowView may run while the load is pending, and
    // RenderView then draws this conversation.
    conversation_ = service_->Conversation();
    // The handler may be null; the thread is then refreshed without pushes, by the service's
    // Loaded signal alone.
    if (pushNotificationHandler_ != nullptr)
        pushReceived_ = pushNotificationHandler_->NotificationReceived().Subscribe(
            [this](const PushNotificationPayload&) { UserSupportOnNotificationReceived(); });
    loaded_ = service_->Loaded().Subscribe([this] { OnConversationUpdated(); });
    // The opening's load: no view yet, so no indicator.
    service_->LoadMessages(OpeningAnswered(openingLoaded_), OpeningFailed());
}

ConversationViewController::~ConversationViewController() {
    *alive_ = false;
}

std::function<void()> ConversationViewController::Done() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive] {
        if (auto live = alive.lock(); live && *live) HideIndicator();
    };
}

std::function<void(const std::string&)> ConversationViewController::Failed() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive](const std::string& error) {
        if (auto live = alive.lock(); live && *live) OnRequestFailed(error);
    };
}

// One builder serves both opening requests; `answered` says which of them this callback stands
// for. The flag is set before AskForNotificationsOnceOpened runs, since that method tests it.
std::function<void()> ConversationViewController::OpeningAnswered(bool& answered) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, &answered] {
        if (auto live = alive.lock(); !live || !*live) return;
        HideIndicator();
        answered = true;
        AskForNotificationsOnceOpened();
    };
}

std::function<void(const std::string&)> ConversationViewController::OpeningFailed() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive](const std::string& error) {
        if (auto live = alive.lock(); !live || !*live) return;
        // Set before the alert is shown, because the alert's closing handler reads it to decide
        // whether the whole screen ends. If another alert is already up, its closing ends the
        // screen instead.
        openingFailed_ = true;
        OnRequestFailed(error);
    };
}

void ConversationViewController::AskForNotificationsOnceOpened() {
    // Asked once the opening has been answered, so that a failure shows alone and ends it.
    if (!openingLoaded_ || !openingRead_ || openingFailed_ || askedForNotifications_) return;
    // With no view on screen the prompt is put off, not dropped: askedForNotifications_ stays
    // false. A load answered before ShowView stops at the test above, and the later answer to the
    // read comes back here and asks.
    if (view_ == nullptr || viewEnded_) return;
    // Set before the flow runs, so a second answer cannot start it again.
    askedForNotifications_ = true;
    if (notificationAuthorizationRequestFlow_) notificationAuthorizationRequestFlow_();
}

void ConversationViewController::EndAfterFailedOpening() {
    // With a view, closing goes through the view so that the mediator hides and destroys it too.
    // Without one, as when the load failed before ShowView, only the controller is left to close.
    if (view_ != nullptr && !viewEnded_) {
        // The view's own closing hides it and ends this controller (RegisterViewEvents).
        view_->Closed();
        return;
    }
    if (isShowing_) Close();
}

void ConversationViewController::ShowIndicator() {
    // Requests can start or end with no view on screen: the load may be answered before ShowView,
    // and others after the view has closed.
    if (view_ != nullptr && !viewEnded_) view_->ShowLoadingIndicator();
}

void ConversationViewController::HideIndicator() {
    if (view_ != nullptr && !viewEnded_) view_->HideLoadingIndicator();
}

void ConversationViewController::LoadMessages() {
    ShowIndicator();
    service_->LoadMessages(Done(), Failed());
}

void ConversationViewController::SetRead() {
    ShowIndicator();
    service_->SetRead(Done(), Failed());
}

void ConversationViewController::SubmitMessage(const std::string& message) {
    ShowIndicator();
    std::weak_ptr<bool> alive = alive_;
    // The callbacks hold the user themselves, so the stored text is still updated when the answer
    // comes after the controller is gone. Only the parts that touch the screen depend on alive_.
    const std::shared_ptr<IUser> user = service_->User();
    auto sent = [this, alive, user] {
        if (user != nullptr) user->SetStoredMessage("");
        if (auto live = alive.lock(); live && *live) HideIndicator();
    };
    // A failed send keeps the typed text for the next reply, here and at the next opening, and
    // says that it was the message that did not go.
    service_->SubmitMessage(message, sent, [this, alive, user, message](const std::string& error) {
        Engine::Debug::LogWarning("A support message was not sent: " + error);
        if (user != nullptr) user->SetStoredMessage(message);
        if (auto live = alive.lock(); !live || !*live) return;
        if (view_ != nullptr && !viewEnded_) view_->KeepUnsentText(message);
        HideIndicator();
        // openingFailed_ is not set here, so closing this alert leaves the conversation open for
        // another try.
        ShowErrorView(MessageNotSentText);
    });
}

void ConversationViewController::ClaimAllAttachments() {
    ShowIndicator();
    // The service hands over the claimed items, which are not used here; the wrapper drops them
    // and only ends the indicator.
    auto done = Done();
    service_->ClaimAllAttachments([done](std::vector<AttachmentItem>) { done(); }, Failed());
}

void ConversationViewController::ShowView() {
    // Set before the failure check, since EndAfterFailedOpening closes a controller without a view
    // only while it is showing. If the load's alert is still up, ShowErrorView adds none and
    // closing that one ends the opening; if it was dismissed earlier, a new alert is shown.
    isShowing_ = true;
    // Offline the opening's load has failed already: the failure is all there is to show.
    if (openingFailed_) {
        ShowErrorView();
        return;
    }
    view_ = viewMediator_->ShowConversationView();
    viewEnded_ = false;
    view_->Init();
    view_->SetupUrlCaching(urlCacherFactory_);
    view_->SetupClock(messageClock_);
    view_->SetUser(service_->User());
    if (const std::shared_ptr<IUser> user = service_->User();
        user != nullptr && !user->StoredMessage().empty())
        view_->KeepUnsentText(user->StoredMessage());
    // Comes after the mediator has subscribed to the same view, so on closing the view is hidden
    // before this controller ends.
    RegisterViewEvents();
    RenderView();
    ShowIndicator();
    // Calls the service directly and not SetRead(), because this read must set openingRead_, and
    // its failure must end the opening.
    service_->SetRead(OpeningAnswered(openingRead_), OpeningFailed());
    // Already loaded, the load is still pending, or it failed after the view opened.
    AskForNotificationsOnceOpened();
}

void ConversationViewController::RegisterViewEvents() {
    viewEvents_.clear();
    viewEvents_.push_back(view_->ViewClosed().Subscribe([this] {
        // Set before Close, so that nothing set off by closing still draws on the finished view.
        viewEnded_ = true;
        Close();
    }));
    viewEvents_.push_back(
        view_->SubmitMessage().Subscribe([this](const std::string& t) { ViewOnSubmitMessage(t); }));
    // The tapped message is not used: a tap claims whatever is unclaimed in the whole thread.
    viewEvents_.push_back(
        view_->AttachmentClicked().Subscribe([this](const Model::Message&) { CheckAttachments(); }));
    viewEvents_.push_back(view_->ImageSelectorClicked().Subscribe([this] {
        uploadView_ = controllerFactory_->CreateImageUploadViewController();
        uploadView_->ShowView();
    }));
    viewEvents_.push_back(
        view_->FileClicked().Subscribe([this](const std::shared_ptr<Model::FileAttachment>& file) {
            viewMediator_->ShowFileAttachmentView(file);
        }));
    // The dialogue works on the thread's pending backup, not on the tapped one.
    viewEvents_.push_back(view_->BackupClicked().Subscribe([this](const std::shared_ptr<Model::Backup>&) {
        // Dialog controllers are kept until this controller is destroyed, as nothing else here
        // holds them once ShowView returns.
        dialogs_.push_back(controllerFactory_->CreateBackupDialogueViewController());
        dialogs_.back()->ShowView();
    }));
    viewEvents_.push_back(
        view_->MessageClicked().Subscribe([this](IConversationEntry* e) { ViewMessageClicked(e); }));
}

void ConversationViewController::RenderView() {
    if (view_ != nullptr && !viewEnded_) view_->RenderMessages(conversation_->Messages());
}

void ConversationViewController::OnConversationUpdated() {
    // Fetched again on each update, so the checks and the drawing below work on the service's
    // current conversation.
    conversation_ = service_->Conversation();
    CheckAttachments();
    RenderView();
    // A reply that arrives on the open screen has been seen: left unread, the home screen would
    // announce it again as new.
    if (view_ != nullptr && !viewEnded_ && !conversation_->UnreadMessages().empty()) SetRead();
}

void ConversationViewController::CheckAttachments() {
    // Runs on each update and each tap; with nothing unclaimed, no request is sent and no
    // indicator appears.
    if (!conversation_->GetUnclaimedAttachments().empty()) ClaimAllAttachments();
}

void ConversationViewController::ViewOnSubmitMessage(const std::string& input) {
    if (input.empty()) return;
    const std::shared_ptr<IUser> user = service_->User();
    // A user without a name cannot send yet. The text "Hi" is stored, the name prompt opens, and
    // its closing leads to SubmitStoredMessage, which sends "Hi" if a name now exists.
    if (!user->Name().empty()) {
        SubmitMessage(TrimWhiteSpace(input));
        return;
    }
    // Kept as typed until a name exists.
    user->SetStoredMessage(input);
    ShowUserInformationInputView();
}

void ConversationViewController::ShowUserInformationInputView() {
    if (view_ != nullptr && !viewEnded_) view_->HideKeyboard();
    auto prompt = controllerFactory_->CreateUserInformationInputViewController();
    dialogs_.push_back(prompt);
    promptClosed_ = prompt->ViewClosed().Subscribe([this] { SubmitStoredMessage(); });
    prompt->ShowView();
}

void ConversationViewController::SubmitStoredMessage() {
    const std::shared_ptr<IUser> user = service_->User();
    // If the prompt was closed without a name nothing is sent, and the text stays stored for the
    // next opening.
    if (!user->Name().empty()) SubmitMessage(user->StoredMessage());
}

void ConversationViewController::ViewMessageClicked(IConversationEntry* entry) {
    UrlCollection urls({});
    try {
        // A message without a body is parsed as empty text.
        urls = urlsTextParser_->ParseFrom(entry->GetMessage().Body.value_or(""));
    } catch (const InvalidUrlException&) {
        // A link the collection refuses opens nothing; the body stays out of the log.
        Engine::Debug::LogWarning("A support message's link was refused");
        return;
    }
    if (urls.IsEmpty()) return;
    // At most one link list is open: the earlier one closes before it is replaced.
    if (urlsView_ != nullptr) urlsView_->Close();
    urlsView_ = controllerFactory_->CreateUrlsViewController(urls.Urls());
    urlsView_->ShowView();
}

void ConversationViewController::UserSupportOnNotificationReceived() {
    // Before ShowView there is nothing to refresh on screen: the constructor's load is under way
    // and ShowView marks the thread read. Close drops this subscription, so no push arrives after
    // it.
    if (view_ == nullptr) return;
    LoadMessages();
    SetRead();
}

void ConversationViewController::OnRequestFailed(const std::string& /*error*/) {
    HideIndicator();
    ShowErrorView();
}

void ConversationViewController::ShowErrorView(const char* text) {
    // Several requests can fail together, as load and read do when offline. The first failure gets
    // the alert, and the others add none until it is closed.
    if (isShowingAlert_) return;
    std::shared_ptr<IAlertView> alert = viewMediator_->ShowAlertView();
    std::weak_ptr<bool> alive = alive_;
    alertClosed_ = alert->ViewClosed().Subscribe([this, alive] {
        if (auto live = alive.lock(); !live || !*live) return;
        isShowingAlert_ = false;
        // A screen that could not open is not left behind its failure.
        if (openingFailed_) EndAfterFailedOpening();
    });
    isShowingAlert_ = true;
    alert->Show(L::Get(text));
}

void ConversationViewController::Close() {
    // Cleared before viewClosed_ is raised at the end, so listeners that ask IsShowing get false
    // and service updates no longer reach this controller.
    isShowing_ = false;
    if (urlsView_ != nullptr) urlsView_->Close();
    pushReceived_.Reset();
    loaded_.Reset();
    viewClosed_.Raise();
}

} // namespace KorvaneModules::UserSupport::View
