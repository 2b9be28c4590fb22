/*
 * Declares the controllers of the support dialogs and the factory that makes them. They share one
 * contract: ShowView opens the dialog, IsShowing tells whether it is open, and ViewClosed lets the
 * owner wait for its end. A controller is built with its dependencies but without a view, which it
 * gets from the mediator once shown. Views and subscriptions are kept as members because the
 * handlers run long after ShowView has returned.
 */
#pragma once

#include "social/user_support/controllers/ConversationsViewMediator.h"
#include "social/user_support/controllers/SupportAssets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::PushNotifications {
// Forward declarations are enough here because these types are only held through shared_ptr; code
// that calls them needs the full definitions.
class IPushNotification;
}
namespace KorvaneModules::UserSupport {
class IUser;
class IUserSupportBackupRestorer;
class IUserSupportBackupDetailsProvider;
namespace Service {
class IWrapperUserSupportService;
}
namespace ImageUploading {
class ImageUploadRequest;
}
} // namespace KorvaneModules::UserSupport

namespace KorvaneModules::UserSupport::View {

// What the backup dialogue reports about a backup: the analytics event of one being applied, and
// the outcome of a restore kept for the next start.
struct BackupReporting {
    // May be left empty, as it is tested before the call. It runs when the player applies a usable
    // backup, ahead of the confirmation.
    std::function<void(const Model::Message&)> LogBackupApplied;
    // May also be empty. It runs after the restore attempt and before the app quits, with success
    // false when the message no longer carries a backup.
    std::function<void(bool success, const Model::Message&)> StoreStatus;
};

// The name prompt: a submitted name is stored and ends the prompt; a dismissed prompt stores
// nothing and never reports closing.
class UserInformationInputViewController final : public IUIViewController {
public:
    UserInformationInputViewController(std::shared_ptr<IUser> user,
                                       std::shared_ptr<IConversationsViewMediator> mediator)
        : user_(std::move(user)), viewMediator_(std::move(mediator)) {}
    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

private:
    Engine::Signal<> viewClosed_;
    // Fixed at construction: the name goes to this user even if the service later returns another.
    std::shared_ptr<IUser> user_;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<IUserInformationInputView> view_;
    bool isShowing_ = false;
    // The only signal this prompt listens to; Close resets it, and a new ShowView assigns a new
    // one.
    Engine::Subscription submit_;
};

// Compares the player's progress with the pending backup and restores it; the app then quits.
class BackupDialogueViewController final : public IUIViewController {
public:
    // These texts are passed to L::Get, so the English wording is itself the lookup key. Changing
    // a word here changes which translation is looked up.
    static constexpr const char* RestoringTitle = "Restoring!";
    static constexpr const char* RestoringMessage =
        "The application will now close. Please relaunch the application";
    static constexpr const char* RestoreFailedTitle = "Restoring backup failed!";

    BackupDialogueViewController(std::shared_ptr<Service::IWrapperUserSupportService> service,
                                 std::shared_ptr<IConversationsViewMediator> viewMediator,
                                 std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
                                 std::shared_ptr<IUserSupportBackupDetailsProvider> backupDetailsProvider,
                                 BackupReporting reporting, std::function<void()> quit);
    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

private:
    void ShowBackupDetails();
    void BackupViewOnApply();
    // Runs when the view closes by itself, and also if Closed() makes the view raise its signal,
    // in which case the showing flag is already false.
    void BackupViewOnDismiss();
    void ShowRestoreAndQuitDialogue();
    void RestoreAndQuit();
    void ShowRestoreFailed(const std::optional<Model::Message>& message);

    Engine::Signal<> viewClosed_;
    bool isShowing_ = false;
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer_;
    std::shared_ptr<IUserSupportBackupDetailsProvider> backupDetailsProvider_;
    BackupReporting reporting_;
    // Called at the end of RestoreAndQuit whether the restore succeeded or not; an empty function
    // leaves the app running.
    std::function<void()> quit_;
    std::shared_ptr<IBackupDialogueView> backupView_;
    // The failure view and the shut-down view share one interface but come from different mediator
    // calls. Each is a member so that its Confirmed handler and the view itself last beyond the
    // method that opened it.
    std::shared_ptr<IBackupRestoreResultView> failedView_;
    std::shared_ptr<IBackupRestoreResultView> shutDownView_;
    // Gathers the handlers of the dialogue and of both result views. Close does not clear it, so
    // they are released with the controller, and first of all its members, since it is declared
    // last.
    std::vector<Engine::Subscription> subscriptions_;
};

// The screenshot preview: asks for a name first when there is none, then for the picture
// permission or a picture, then sends it.
class ImagePreviewViewController final : public IUIViewController {
public:
    ImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> viewMediator,
                               std::shared_ptr<ImageUploading::IImageSelector> imageSelector,
                               std::shared_ptr<Service::IWrapperUserSupportService> service)
        : viewMediator_(std::move(viewMediator)), imageSelector_(std::move(imageSelector)),
          service_(std::move(service)) {}
    // Needed for alive_: it marks the controller as gone for callbacks still held by the selector
    // or an upload.
    ~ImagePreviewViewController() override;
    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

private:
    void ViewOnSelect();
    void ShowUserInformationView();
    void AskPermissionOrSelectImage();
    void ShowRejectedPermissionRequestView();
    void ViewOnUpload();
    // Called from Close, so ending the preview also ends the upload it started.
    void CancelUpload();

    Engine::Signal<> viewClosed_;
    bool isShowing_ = false;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<ImageUploading::IImageSelector> imageSelector_;
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<IImageUploadPreviewView> view_;
    // True from the moment the view reports its closing until the next ShowView. Late image and
    // upload callbacks test it as well as view_, because the pointer stays set after the view has
    // ended.
    bool viewEnded_ = false;
    std::shared_ptr<IUserInformationInputView> userInformationInputView_;
    std::shared_ptr<IRejectedPermissionRequestView> rejectedPermissionRequestView_;
    // Null before the first upload and after a cancel. It is kept so that Close has something to
    // cancel.
    std::shared_ptr<ImageUploading::ImageUploadRequest> currentUploadRequest_;
    // A life token. The controller owns it and the callbacks hold weak pointers, so they can tell
    // that the controller is gone without keeping it alive.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Three sets, so one view's handlers can be dropped alone: submitting a name clears
    // nameEvents_ while the preview's Upload and Select handlers stay attached.
    std::vector<Engine::Subscription> viewEvents_, nameEvents_, rejectedEvents_;
};

// At most three links of a message; a tap opens one and the list stays.
class UrlsViewController final : public IUIViewController {
public:
    // Applied when the view is filled, not in the constructor, so urls_ may hold more than this.
    static constexpr std::size_t MAX_URLS = 3;

    UrlsViewController(std::vector<std::string> urls,
                       std::shared_ptr<IConversationsViewMediator> viewMediator,
                       std::shared_ptr<IUrlService> urlService)
        : urls_(std::move(urls)), viewMediator_(std::move(viewMediator)), urlService_(std::move(urlService)) {
    }
    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

private:
    // The path for a view that closed itself; Close handles a request from the owner and has to
    // tell the view.
    void OnViewClosed();

    Engine::Signal<> viewClosed_;
    std::vector<std::string> urls_;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<IUrlService> urlService_;
    std::shared_ptr<IUrlsView> view_;
    bool isShowing_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

// Asks the player to allow push messages. Registration happens only on the view's
// RequestAuthorization signal, so showing or dismissing the dialog leaves push as it was.
class NotificationAuthorizationViewController final : public IUIViewController {
public:
    NotificationAuthorizationViewController(
        std::shared_ptr<IConversationsViewMediator> viewMediator,
        std::shared_ptr<PushNotifications::IPushNotification> pushNotification)
        : viewMediator_(std::move(viewMediator)), pushNotification_(std::move(pushNotification)) {}
    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

private:
    Engine::Signal<> viewClosed_;
    bool isShowing_ = false;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification_;
    std::shared_ptr<INotificationAuthorizationView> view_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace KorvaneModules::UserSupport::View

namespace KorvaneModules::UserSupport {

// Single source of the dialog controllers, so callers need to know only the interface. Each Create
// call returns a new controller that is not yet showing; the caller has to call ShowView and hold
// the pointer while the dialog is in use.
class UserSupportViewControllerFactory final : public IUserSupportViewControllerFactory {
public:
    UserSupportViewControllerFactory(
        std::shared_ptr<Service::IWrapperUserSupportService> service,
        std::shared_ptr<View::IConversationsViewMediator> viewMediator,
        std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
        std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
        View::BackupReporting backupReporting, std::shared_ptr<ImageUploading::IImageSelector> imageSelector,
        std::shared_ptr<IUrlService> urlService,
        std::shared_ptr<PushNotifications::IPushNotification> pushNotification, std::function<void()> quit);

    std::shared_ptr<View::IUIViewController> CreateUserInformationInputViewController() override;
    std::shared_ptr<View::IUIViewController> CreateBackupDialogueViewController() override;
    std::shared_ptr<View::IUIViewController> CreateImageUploadViewController() override;
    // The list is taken by reference and copied into the controller, so the caller's vector may go
    // away after the call.
    std::shared_ptr<View::IUIViewController>
    CreateUrlsViewController(const std::vector<std::string>& urls) override;
    std::shared_ptr<View::IUIViewController> CreateNotificationAuthorizationViewController() override;

private:
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<View::IConversationsViewMediator> viewMediator_;
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer_;
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider_;
    // Held by value and copied into each backup dialogue, so anything the callbacks capture must
    // stay valid as long as the factory or such a dialogue does.
    View::BackupReporting backupReporting_;
    std::shared_ptr<ImageUploading::IImageSelector> imageSelector_;
    std::shared_ptr<IUrlService> urlService_;
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification_;
    std::function<void()> quit_;
};

} // namespace KorvaneModules::UserSupport
