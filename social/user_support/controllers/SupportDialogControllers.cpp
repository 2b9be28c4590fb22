/*
 * Runs the support dialogs, from the name prompt to the push permission request. In ShowView each
 * controller gets its view from the mediator and subscribes to the view's signals; the handlers
 * then call the service, the user, the restorer, the image selector, the URL service or the push
 * service. The end of a dialog is reported to the owner by raising viewClosed_, after the showing
 * flag has been cleared. Most handlers capture the bare controller, so the owner must keep it
 * alive while its views can still raise signals. The factory at the end builds the controllers
 * from one shared set of dependencies.
 */
#include "social/user_support/controllers/SupportDialogControllers.h"

#include "core/localization/L.h"
#include "platform/engine/core/Debug.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/uploading/ImageUploader.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

namespace KorvaneModules::UserSupport::View {

void UserInformationInputViewController::ShowView() {
    view_ = viewMediator_->ShowUserInformationInputView();
    isShowing_ = true;
    submit_ = view_->Submit().Subscribe([this](const std::string& name) {
        // The name is stored before Close raises viewClosed_, so a listener that then reads the
        // user finds the new name.
        user_->SetName(name);
        Close();
    });
}

// The subscription is dropped before the view is told to close, so no further submit can arrive
// during closing. view_ is null if ShowView has not run, hence the check.
void UserInformationInputViewController::Close() {
    isShowing_ = false;
    submit_.Reset();
    if (view_ != nullptr) view_->Closed();
    viewClosed_.Raise();
}

BackupDialogueViewController::BackupDialogueViewController(
    std::shared_ptr<Service::IWrapperUserSupportService> service,
    std::shared_ptr<IConversationsViewMediator> viewMediator,
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
    std::shared_ptr<IUserSupportBackupDetailsProvider> backupDetailsProvider, BackupReporting reporting,
    std::function<void()> quit)
    : service_(std::move(service)), viewMediator_(std::move(viewMediator)),
      backupRestorer_(std::move(backupRestorer)), backupDetailsProvider_(std::move(backupDetailsProvider)),
      reporting_(std::move(reporting)), quit_(std::move(quit)) {}

// Details are filled in before the handlers are attached. They come from the service at this
// moment and are not refreshed while the dialogue is open.
void BackupDialogueViewController::ShowView() {
    backupView_ = viewMediator_->ShowBackupDialogueView();
    isShowing_ = true;
    ShowBackupDetails();
    subscriptions_.push_back(backupView_->Apply().Subscribe([this] { BackupViewOnApply(); }));
    subscriptions_.push_back(backupView_->ViewClosed().Subscribe([this] { BackupViewOnDismiss(); }));
}

void BackupDialogueViewController::ShowBackupDetails() {
    const std::optional<Model::Message> pending = service_->GetPendingBackup();
    // Nothing pending any more (applied or dismissed meanwhile): the panels keep their texts.
    if (!pending || pending->Backup == nullptr) {
        Engine::Debug::LogWarning("Support backup dialogue opened with no pending backup");
        backupView_->ShowBackupDetails(backupDetailsProvider_->GetCurrentUserSettingsDetails(), std::nullopt,
                                       "");
        return;
    }
    const Model::Backup& backup = *pending->Backup;
    // A backup without data still gets a summary, made from an empty string, so the provider must
    // cope with empty input.
    backupView_->ShowBackupDetails(backupDetailsProvider_->GetCurrentUserSettingsDetails(),
                                   backupDetailsProvider_->GetNewBackupSummary(backup.Data.value_or("")),
                                   backup.GetPrettyFormattedDate());
}

void BackupDialogueViewController::BackupViewOnDismiss() {
    // The backup stays pending: it can be opened again.
    if (!isShowing_) return;
    isShowing_ = false;
    viewClosed_.Raise();
}

// The flag is cleared before Closed(). If the view answers with its own ViewClosed,
// BackupViewOnDismiss sees the flag and returns, and viewClosed_ is raised once and not twice.
void BackupDialogueViewController::Close() {
    if (!isShowing_) return;
    isShowing_ = false;
    backupView_->Closed();
    viewClosed_.Raise();
}

// The dialogue closes first, so viewClosed_ is raised while work remains: the checks and the
// follow-up view still use this controller. An owner must therefore not destroy it in response to
// that signal.
void BackupDialogueViewController::BackupViewOnApply() {
    Close();
    const std::optional<Model::Message> pending = service_->GetPendingBackup();
    // The tests run left to right, and each guards the next: message, backup, data present, data
    // not empty. A backup whose data is present but empty fails the last one and leads to the
    // failure view.
    const bool applicable = pending && pending->Backup != nullptr && pending->Backup->Data.has_value() &&
                            !pending->Backup->Data->empty();
    if (!applicable) {
        ShowRestoreFailed(pending);
        return;
    }
    // Reported when the player applies, before the confirmation and the restore itself, so it says
    // nothing about success; StoreStatus records that. The check matters because calling an empty
    // std::function throws.
    if (reporting_.LogBackupApplied) reporting_.LogBackupApplied(*pending);
    ShowRestoreAndQuitDialogue();
}

// The restore does not start here. It waits for Confirmed, which is subscribed to before Show so
// that a confirmation cannot be missed.
void BackupDialogueViewController::ShowRestoreAndQuitDialogue() {
    shutDownView_ = viewMediator_->ShowShutDownView();
    subscriptions_.push_back(shutDownView_->Confirmed().Subscribe([this] { RestoreAndQuit(); }));
    shutDownView_->Show(L::Get(RestoringTitle), L::Get(RestoringMessage));
}

// Reads the pending backup again, as it may have changed while the player was confirming. With a
// backup, the result of TryRestore is stored; with a message whose Backup is null, false is
// stored; with no message, only a warning is logged, as there is nothing to store the status
// against.
void BackupDialogueViewController::RestoreAndQuit() {
    const std::optional<Model::Message> pending = service_->GetPendingBackup();
    bool success = false;
    if (pending && pending->Backup != nullptr)
        success = backupRestorer_->TryRestore(pending->Backup->Data.value_or(""));
    if (!pending) Engine::Debug::LogWarning("Support backup vanished before its restore");
    // A vanished backup is stored as a failure; the app quits whatever the outcome.
    if (pending && reporting_.StoreStatus) reporting_.StoreStatus(success, *pending);
    // Comes last because nothing after it can be relied on to run; the status has to be stored by
    // then.
    if (quit_) quit_();
}

// Reached when the applied backup is missing or has no data. The view gets a title and an empty
// body, and closes when the player confirms.
void BackupDialogueViewController::ShowRestoreFailed(const std::optional<Model::Message>& message) {
    failedView_ = viewMediator_->ShowBackupFailed();
    subscriptions_.push_back(failedView_->Confirmed().Subscribe([this] { failedView_->Closed(); }));
    failedView_->Show(L::Get(RestoreFailedTitle), "");
    // The unusable backup is dismissed at once, without waiting for the confirmation. Both
    // callbacks are empty, so the outcome of the dismissal is not reported to the player.
    if (message)
        service_->DismissBackup(
            *message, [] {}, [](const std::string&) {});
}

// Image and upload callbacks can fire after the controller is gone. They hold alive_ weakly and
// test it before they touch any member.
ImagePreviewViewController::~ImagePreviewViewController() {
    *alive_ = false;
}

void ImagePreviewViewController::ShowView() {
    view_ = viewMediator_->ShowImagePreviewView();
    viewEnded_ = false;
    isShowing_ = true;
    viewEvents_.push_back(view_->Upload().Subscribe([this] { ViewOnUpload(); }));
    viewEvents_.push_back(view_->Select().Subscribe([this] { ViewOnSelect(); }));
    // viewEnded_ is set before Close, so an image or upload result that arrives from here on
    // leaves the finished view alone.
    viewEvents_.push_back(view_->ViewClosed().Subscribe([this] {
        viewEnded_ = true;
        Close();
    }));
    // Progress is hidden before the view is shown, so the preview does not open with an indicator
    // for an upload that has not begun.
    view_->HideProgress();
    view_->Show();
}

// The name is checked on each pick. Once one is stored, later picks go straight to the permission
// step.
void ImagePreviewViewController::ViewOnSelect() {
    if (service_->User()->Name().empty()) {
        ShowUserInformationView();
        return;
    }
    AskPermissionOrSelectImage();
}

void ImagePreviewViewController::ShowUserInformationView() {
    userInformationInputView_ = viewMediator_->ShowUserInformationInputView();
    nameEvents_.push_back(userInformationInputView_->Submit().Subscribe([this](const std::string& name) {
        service_->User()->SetName(name);
        // The view is moved to a local and both prompt subscriptions are dropped before Closed().
        // The prompt's own ViewClosed then cannot run the dismissal handler, and the flow goes on
        // to the picture.
        auto shown = std::move(userInformationInputView_);
        nameEvents_.clear();
        shown->Closed();
        AskPermissionOrSelectImage();
    }));
    // Closed without a name: the pick ends here.
    nameEvents_.push_back(userInformationInputView_->ViewClosed().Subscribe([this] { nameEvents_.clear(); }));
}

void ImagePreviewViewController::AskPermissionOrSelectImage() {
    std::weak_ptr<bool> alive = alive_;
    // Set before any branch below, so it is in place when the selector delivers. The selector is
    // shared and may outlive this controller, hence the weak token besides the view checks.
    imageSelector_->SetOnImageLoadedCallback([this, alive](std::shared_ptr<Engine::Texture2D> image) {
        if (auto live = alive.lock(); live && *live && view_ != nullptr && !viewEnded_)
            view_->SetImage(std::move(image));
    });
    // Permission held: pick now. Not held but may be asked for: ask, and this method does not call
    // Select afterwards. Otherwise the player is shown the view that leads to the device settings.
    if (imageSelector_->HasLoadImagePermission()) {
        imageSelector_->Select();
    } else if (imageSelector_->ShouldAskForPermission()) {
        imageSelector_->AskForPermission();
    } else {
        ShowRejectedPermissionRequestView();
    }
}

void ImagePreviewViewController::ShowRejectedPermissionRequestView() {
    rejectedPermissionRequestView_ = viewMediator_->ShowRejectedPermissionRequestView();
    rejectedEvents_.push_back(
        rejectedPermissionRequestView_->ViewClosed().Subscribe([this] { rejectedEvents_.clear(); }));
    // Opening the settings does not close the view; its subscriptions stay until it reports
    // ViewClosed.
    rejectedEvents_.push_back(rejectedPermissionRequestView_->GoToNativeSettingsClicked().Subscribe(
        [this] { imageSelector_->OpenNativePermissions(); }));
}

void ImagePreviewViewController::ViewOnUpload() {
    std::shared_ptr<Engine::Texture2D> image = view_->GetImage();
    // No picture chosen yet: the tap does nothing, and no progress is shown.
    if (image == nullptr) return;
    view_->ShowProgress();
    std::weak_ptr<bool> alive = alive_;
    // The error callback captures a share of the mediator and not this controller, so the alert
    // can still appear after the preview has been destroyed.
    auto mediator = viewMediator_;
    currentUploadRequest_ = service_->SubmitImage(
        image,
        [this, alive] {
            // Success after the preview has ended is ignored. Otherwise the view is only hidden
            // here; viewClosed_ is raised by Close, which the view's ViewClosed handler calls.
            if (auto live = alive.lock(); !live || !*live || view_ == nullptr || viewEnded_) return;
            view_->HideProgress();
            view_->Hide();
        },
        // The service's own text, untranslated; the preview stays as it is.
        [mediator](const std::string& error) { mediator->ShowAlertView()->Show(error); });
}

// Does nothing when no upload was started or it was already cancelled. Completion leaves the
// pointer set, so Cancel may also reach a finished request.
void ImagePreviewViewController::CancelUpload() {
    if (currentUploadRequest_ == nullptr) return;
    currentUploadRequest_->Cancel();
    currentUploadRequest_ = nullptr;
}

void ImagePreviewViewController::Close() {
    isShowing_ = false;
    CancelUpload();
    viewClosed_.Raise();
}

void UrlsViewController::ShowView() {
    view_ = viewMediator_->ShowUrlsView();
    std::vector<UrlModel> models;
    // Keeps the first links in message order: of five, indexes 0, 1 and 2 are shown; of two, both.
    // Links past the limit are dropped without notice.
    for (std::size_t i = 0; i < urls_.size() && i < MAX_URLS; ++i)
        models.emplace_back(urls_[i]);
    view_->ShowUrls(models);
    subscriptions_.push_back(
        view_->OnUrlClicked().Subscribe([this](const UrlModel& url) { urlService_->Open(url.RawUrl()); }));
    subscriptions_.push_back(view_->ViewClosed().Subscribe([this] { OnViewClosed(); }));
    isShowing_ = true;
}

// The view has closed itself, so it is not told to close again; Close is the path for a closing
// started from outside.
void UrlsViewController::OnViewClosed() {
    subscriptions_.clear();
    isShowing_ = false;
    viewClosed_.Raise();
}

void UrlsViewController::Close() {
    if (!isShowing_) return;
    // Dropped before view_->Closed(), so the view's signal cannot lead back into OnViewClosed and
    // raise viewClosed_ a second time.
    subscriptions_.clear();
    isShowing_ = false;
    view_->Closed();
    viewClosed_.Raise();
}

// Accepting registers for push and then closes the view; closing the view without accepting
// registers nothing.
void NotificationAuthorizationViewController::ShowView() {
    view_ = viewMediator_->ShowNotificationAuthorizationView();
    subscriptions_.push_back(view_->RequestAuthorization().Subscribe([this] {
        pushNotification_->RegisterForPush();
        view_->Closed();
        Close();
    }));
    subscriptions_.push_back(view_->ViewClosed().Subscribe([this] { Close(); }));
    isShowing_ = true;
}

void NotificationAuthorizationViewController::Close() {
    // Cleared before the raise, so a listener that asks IsShowing() is told false.
    isShowing_ = false;
    viewClosed_.Raise();
}

} // namespace KorvaneModules::UserSupport::View

namespace KorvaneModules::UserSupport {

UserSupportViewControllerFactory::UserSupportViewControllerFactory(
    std::shared_ptr<Service::IWrapperUserSupportService> service,
    std::shared_ptr<View::IConversationsViewMediator> viewMediator,
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
    View::BackupReporting backupReporting, std::shared_ptr<ImageUploading::IImageSelector> imageSelector,
    std::shared_ptr<IUrlService> urlService,
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification, std::function<void()> quit)
    : service_(std::move(service)), viewMediator_(std::move(viewMediator)),
      backupRestorer_(std::move(backupRestorer)),
      userSettingsDetailsProvider_(std::move(userSettingsDetailsProvider)),
      backupReporting_(std::move(backupReporting)), imageSelector_(std::move(imageSelector)),
      urlService_(std::move(urlService)), pushNotification_(std::move(pushNotification)),
      quit_(std::move(quit)) {}

std::shared_ptr<View::IUIViewController>
UserSupportViewControllerFactory::CreateUserInformationInputViewController() {
    // The user is read from the service now, and the prompt keeps that object. The image preview
    // differs: it asks the service for the user each time it needs one.
    return std::make_shared<View::UserInformationInputViewController>(service_->User(), viewMediator_);
}
std::shared_ptr<View::IUIViewController>
UserSupportViewControllerFactory::CreateBackupDialogueViewController() {
    // reporting_ and quit_ are copied, not moved, so the factory can build further dialogues with
    // the same callbacks.
    return std::make_shared<View::BackupDialogueViewController>(
        service_, viewMediator_, backupRestorer_, userSettingsDetailsProvider_, backupReporting_, quit_);
}
std::shared_ptr<View::IUIViewController> UserSupportViewControllerFactory::CreateImageUploadViewController() {
    return std::make_shared<View::ImagePreviewViewController>(viewMediator_, imageSelector_, service_);
}
std::shared_ptr<View::IUIViewController>
UserSupportViewControllerFactory::CreateUrlsViewController(const std::vector<std::string>& urls) {
    // The whole list is passed on; the limit on shown links is applied in the controller's
    // ShowView.
    return std::make_shared<View::UrlsViewController>(urls, viewMediator_, urlService_);
}
std::shared_ptr<View::IUIViewController>
UserSupportViewControllerFactory::CreateNotificationAuthorizationViewController() {
    return std::make_shared<View::NotificationAuthorizationViewController>(viewMediator_, pushNotification_);
}

} // namespace KorvaneModules::UserSupport
