#pragma once

#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Signal.h"
#include "social/user_support/model/SupportModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}
namespace KorvaneModules::UrlCaching {
class IUrlCacherFactory;
}
namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}

namespace KorvaneModules::UserSupport {

class IUser;

namespace View {

// A support screen's controller: it owns no widgets and drives its view through the contracts
// below.
class IUIViewController {
public:
    virtual ~IUIViewController() = default;
    virtual Engine::Signal<>& ViewClosed() = 0;
    virtual void ShowView() = 0;
    virtual bool IsShowing() const = 0;
    virtual void Close() = 0;
};

// Every support view reports its end once through ViewClosed.
class ICloseableView : public virtual ViewFramework::IView {
public:
    virtual Engine::Signal<>& ViewClosed() = 0;
    virtual void Closed() = 0;
};

// One rendered message of the conversation list.
class IConversationEntry {
public:
    virtual ~IConversationEntry() = default;
    virtual Engine::Signal<IConversationEntry*>& Selected() = 0;
    virtual void Render(const Model::Message& message, float width) = 0;
    virtual const Model::Message& GetMessage() const = 0;
};

// An entry that shows one file attachment.
class IFileAttachmentEntry {
public:
    virtual ~IFileAttachmentEntry() = default;
    virtual const std::shared_ptr<Model::FileAttachment>& FileAttachment() const = 0;
    virtual void SetFileAttachment(std::shared_ptr<Model::FileAttachment> fileAttachment) = 0;
};

class IConversationView : public virtual ICloseableView {
public:
    virtual Engine::Signal<std::string>& SubmitMessage() = 0;
    virtual Engine::Signal<Model::Message>& AttachmentClicked() = 0;
    virtual Engine::Signal<>& ImageSelectorClicked() = 0;
    virtual Engine::Signal<std::shared_ptr<Model::FileAttachment>>& FileClicked() = 0;
    virtual Engine::Signal<std::shared_ptr<Model::Backup>>& BackupClicked() = 0;
    virtual Engine::Signal<IConversationEntry*>& MessageClicked() = 0;
    virtual void Init() = 0;
    virtual void SetUser(std::shared_ptr<IUser> user) = 0;
    virtual void SetupUrlCaching(std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory) = 0;
    // What the messages' ages are read against; none: the device's clock.
    virtual void SetupClock(std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock) = 0;
    virtual void RenderMessages(const std::vector<Model::Message>& messages) = 0;
    virtual void ShowLoadingIndicator() = 0;
    virtual void HideLoadingIndicator() = 0;
    virtual void HideKeyboard() = 0;
    // A reply that could not be sent is offered again by the next reply, unless one is typed.
    virtual void KeepUnsentText(const std::string& text) = 0;
};

class IAlertView : public virtual ICloseableView {
public:
    virtual void Show(const std::string& message) = 0;
};

class IAvailableMessagesPopupView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& ConversationSelected() = 0;
};

class IBackupDialogueView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& Apply() = 0;
    // A missing summary leaves its panel as it was.
    virtual void ShowBackupDetails(const std::optional<BackupSummary>& currentUserSettings,
                                   const std::optional<BackupSummary>& backedUpUserSettings,
                                   const std::string& backupDate) = 0;
};

class IBackupDismissConfirmationView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& Confirmed() = 0;
    virtual Engine::Signal<>& Dismissed() = 0;
    virtual void Close() = 0;
};

class IBackupRestoreResultView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& Confirmed() = 0;
    virtual void Show(const std::string& title, const std::string& message) = 0;
};

class IImageUploadPreviewView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& Upload() = 0;
    virtual Engine::Signal<>& Select() = 0;
    virtual void Show() = 0;
    // Ends the preview, which then reports its closing.
    virtual void Hide() = 0;
    virtual void SetImage(std::shared_ptr<Engine::Texture2D> image) = 0;
    // None until SetImage.
    virtual std::shared_ptr<Engine::Texture2D> GetImage() const = 0;
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
};

class INotificationAuthorizationView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& RequestAuthorization() = 0;
};

class IRejectedPermissionRequestView : public virtual ICloseableView {
public:
    virtual Engine::Signal<>& GoToNativeSettingsClicked() = 0;
};

// One link of a message: the address to open, and the shorter text its button shows.
class UrlModel {
public:
    explicit UrlModel(std::string rawUrl) : rawUrl_(std::move(rawUrl)) {}
    const std::string& RawUrl() const { return rawUrl_; }
    // The address without its scheme, then without "www." when it starts with it; every
    // occurrence goes, not only the leading one.
    std::string Name() const;

private:
    std::string rawUrl_;
};

class IUrlsView : public virtual ICloseableView {
public:
    virtual void ShowUrls(const std::vector<UrlModel>& urls) = 0;
    virtual Engine::Signal<UrlModel>& OnUrlClicked() = 0;
};

class IUserInformationInputView : public virtual ICloseableView {
public:
    virtual Engine::Signal<std::string>& Submit() = 0;
};

} // namespace View

// Makes a controller that is not shown yet.
class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<View::IUIViewController> CreateViewController() = 0;
};

// The dialogs the conversation screen opens; each call makes a new controller, not shown yet.
class IUserSupportViewControllerFactory {
public:
    virtual ~IUserSupportViewControllerFactory() = default;
    virtual std::shared_ptr<View::IUIViewController> CreateUserInformationInputViewController() = 0;
    virtual std::shared_ptr<View::IUIViewController> CreateBackupDialogueViewController() = 0;
    virtual std::shared_ptr<View::IUIViewController> CreateImageUploadViewController() = 0;
    virtual std::shared_ptr<View::IUIViewController>
    CreateUrlsViewController(const std::vector<std::string>& urls) = 0;
    virtual std::shared_ptr<View::IUIViewController> CreateNotificationAuthorizationViewController() = 0;
};

} // namespace KorvaneModules::UserSupport
