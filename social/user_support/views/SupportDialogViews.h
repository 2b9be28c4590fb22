/*
 * Declares the components that stand between the support controllers and the scene. A view joins
 * CloseableView with its contract interface, keeps its signals private, hands them out by
 * reference and raises them from small public methods. There are two ways of ending: some views
 * call the inherited Closed(), others raise a ViewClosed signal of their own.
 * BackupDetailsRenderer and UrlButton carry no contract; the backup dialogue and the link list
 * drive them.
 */
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "social/user_support/views/CloseableView.h"
#include "ui/input_fields/InputFieldsForm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// A forward declaration is enough, as the views here handle textures through shared pointers and
// don't look inside them.
class Texture2D;
} // namespace Engine

// The support dialogs: each fills its labels, switches its parts and turns taps into its
// contract's events; the controllers decide everything.
namespace KorvaneModules::UserSupportForCanvas::View {

using namespace KorvaneModules::UserSupport::View;
using KorvaneModules::UserSupport::BackupSummary;

// Does nothing when the reference is empty, and so does SetText. Both are declared ahead of the
// classes because inline methods below call SetText.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text);

// The alert reports its end through its own event on every close, not once only.
class AlertView final : public CloseableView, public IAlertView {
public:
    Engine::Ref<Engine::UI::Text> label;

    // Hands out the signal that Dismiss raises, so a listener here hears of the alert's end from
    // this class itself.
    Engine::Signal<>& ViewClosed() override { return ownViewClosed_; }
    void Show(const std::string& message) override { SetText(label, message); }
    // Raises the event without calling the inherited Closed().
    void Dismiss() { ownViewClosed_.Raise(); }

private:
    Engine::Signal<> ownViewClosed_;
};

// Has no text of its own to fill; its one job is to pass on the wish to open the conversation.
class AvailableMessagesPopupView final : public CloseableView, public IAvailableMessagesPopupView {
public:
    Engine::Signal<>& ConversationSelected() override { return conversationSelected_; }
    void GotoMessagesButtonClicked() { conversationSelected_.Raise(); }

private:
    Engine::Signal<> conversationSelected_;
};

// One panel of the backup dialogue.
class BackupDetailsRenderer final : public Engine::ScriptBehaviour {
public:
    // A heading and two pairs of caption and value. Render writes the captions too, so text placed
    // in the scene beforehand is replaced.
    Engine::Ref<Engine::UI::Text> title, levelsTitle, levelsValue, coinsTitle, coinsValue;
    // Without a summary the labels keep what they showed.
    void Render(const std::string& titleText, const std::optional<BackupSummary>& summary);
};

class BackupDialogueView final : public CloseableView, public IBackupDialogueView {
public:
    // The panel for the player's present progress; the one below it shows the backup's. Both are
    // the same component and differ in the title and summary they are given.
    Engine::Ref<BackupDetailsRenderer> currentUserSettingsRenderer;
    Engine::Ref<BackupDetailsRenderer> backedUpUserSettingsRenderer;
    Engine::Ref<Engine::UI::Text> backupDateLabel;

    // Nothing listens to it.
    Engine::Signal<>& Dismiss() { return dismiss_; }
    // This returns the event, while Applied() raises it. The same pairing holds for Dismiss() and
    // Dismissed().
    Engine::Signal<>& Apply() override { return apply_; }
    void ShowBackupDetails(const std::optional<BackupSummary>& currentUserSettings,
                           const std::optional<BackupSummary>& backedUpUserSettings,
                           const std::string& backupDate) override;
    void Applied() { apply_.Raise(); }
    void Dismissed() { dismiss_.Raise(); }

private:
    Engine::Signal<> dismiss_;
    Engine::Signal<> apply_;
};

// Asks whether the backup should really be given up. The event names refer to this question and
// not to the backup: DismissBackup raises Confirmed, and AbortDismissal raises Dismissed, so
// Dismissed means the prompt was turned down.
class BackupDismissConfirmationView final : public CloseableView, public IBackupDismissConfirmationView {
public:
    Engine::Signal<>& Confirmed() override { return confirmed_; }
    Engine::Signal<>& Dismissed() override { return dismissed_; }
    // Ends the view through the inherited Closed() and raises neither answer, so a listener can
    // call it after either one.
    void Close() override { Closed(); }
    void DismissBackup() { confirmed_.Raise(); }
    void AbortDismissal() { dismissed_.Raise(); }

private:
    Engine::Signal<> confirmed_;
    Engine::Signal<> dismissed_;
};

// Shows a title and a message, then waits for one confirmation. Confirm raises the event and does
// not close the view.
class BackupRestoreResultView final : public CloseableView, public IBackupRestoreResultView {
public:
    Engine::Ref<Engine::UI::Text> title, message;

    Engine::Signal<>& Confirmed() override { return confirmed_; }
    void Show(const std::string& titleText, const std::string& messageText) override;
    void Confirm() { confirmed_.Raise(); }

private:
    Engine::Signal<> confirmed_;
};

// Moves between choosing a picture and sending it, with a progress overlay on top.
class ImageUploadPreviewView final : public CloseableView, public IImageUploadPreviewView {
public:
    Engine::Ref<Engine::UI::Image> imagePreview;
    // The parts that Show, SetImage and the progress calls switch on and off. The icon stands in
    // for the picture until one is set.
    Engine::Ref<Engine::GameObject> imageIcon, selectButton, uploadButton, loadingIndicator;

    Engine::Signal<>& ViewClosed() override { return ownViewClosed_; }
    Engine::Signal<>& Upload() override { return upload_; }
    Engine::Signal<>& Select() override { return select_; }
    void Show() override;
    // The controller's way of ending the view. It raises the same event as Dismiss, so listeners
    // can't tell the two apart.
    void Hide() override { ownViewClosed_.Raise(); }
    void SetImage(std::shared_ptr<Engine::Texture2D> texture) override;
    // Shares ownership of the last texture set, and is null before the first SetImage.
    std::shared_ptr<Engine::Texture2D> GetImage() const override { return image_; }
    void ShowProgress() override;
    void HideProgress() override;
    void OnSelect() { select_.Raise(); }
    void OnUpload() { upload_.Raise(); }
    void Dismiss() { ownViewClosed_.Raise(); }

private:
    Engine::Signal<> ownViewClosed_;
    Engine::Signal<> upload_;
    Engine::Signal<> select_;
    std::shared_ptr<Engine::Texture2D> image_;
};

class NotificationAuthorizationView final : public CloseableView, public INotificationAuthorizationView {
public:
    // A refusal shows as ViewClosed with no RequestAuthorization before it, since Dismiss alone
    // raises just this signal.
    Engine::Signal<>& ViewClosed() override { return ownViewClosed_; }
    Engine::Signal<>& RequestAuthorization() override { return requestAuthorization_; }
    // The request goes out before the prompt ends.
    void RequestedAuthorization() {
        requestAuthorization_.Raise();
        Dismiss();
    }
    void Dismiss() { ownViewClosed_.Raise(); }

private:
    Engine::Signal<> ownViewClosed_;
    Engine::Signal<> requestAuthorization_;
};

class RejectedPermissionRequestView final : public CloseableView, public IRejectedPermissionRequestView {
public:
    Engine::Signal<>& GoToNativeSettingsClicked() override { return goToNativeSettingsClicked_; }
    // The view stays open.
    void GoToNativeSettings() { goToNativeSettingsClicked_.Raise(); }
    // Close and Dismiss have the same effect: both go through the inherited Closed(), as this view
    // has no closing signal of its own.
    void Close() { Closed(); }
    void Dismiss() { Closed(); }

private:
    Engine::Signal<> goToNativeSettingsClicked_;
};

// One row of the link list.
class UrlButton final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    void Set(const std::string& text) { SetText(label, text); }
    // The button knows nothing of its link. UrlsView subscribes to the event with a handler that
    // holds the link.
    void Confirm() { onClicked_.Raise(); }
    Engine::Signal<>& OnClicked() { return onClicked_; }

private:
    Engine::Signal<> onClicked_;
};

class UrlsView final : public CloseableView, public IUrlsView {
public:
    static constexpr const char* UrlButtonTemplate = "UserSupport/UrlButton";

    // The row template's resource path.
    std::string rowTemplate = UrlButtonTemplate;
    Engine::Ref<Engine::Transform> itemList;
    // Limits the label alone. The link reported on a tap is the full model, however short its name
    // was cut.
    int urlMaxLength = 60;

    // Adds one button per link after those shown already; a tap reports the link and ends the view.
    void ShowUrls(const std::vector<UrlModel>& urls) override;
    Engine::Signal<UrlModel>& OnUrlClicked() override { return onUrlClicked_; }
    void OnClose() { Closed(); }
    // The first `max` characters and "..." when longer.
    static std::string Truncate(const std::string& name, int max);

private:
    Engine::Signal<UrlModel> onUrlClicked_;
    // Keeps the subscriptions to the row buttons, whose handlers use this view. Being declared
    // after onUrlClicked_, they are destroyed before the signal those handlers raise.
    std::vector<Engine::Subscription> rows_;
};

// The name prompt over a form holding a field "Name".
class UserInformationInputView final : public CloseableView, public IUserInformationInputView {
public:
    Engine::Ref<Engine::UI::Text> errorMessageLabel;
    Engine::Ref<CanvasInputFieldsForm> form;

    // Carries the name from the form, and is raised only after the form has accepted its input.
    Engine::Signal<std::string>& Submit() override { return submit_; }
    // Nothing listens to it.
    Engine::Signal<>& ClosedEvent() { return closed_; }
    void Close(int /*result*/) { closed_.Raise(); }
    void Dismiss() { closed_.Raise(); }
    // Called on the form's submit signal. The argument is unused, because the form is asked for
    // its validity and values directly.
    void FormOnSubmit(const std::string& input);

protected:
    // Runs the base class's step first, then clears the error and starts listening to the form.
    void OnEnable() override;

private:
    Engine::Signal<> closed_;
    Engine::Signal<std::string> submit_;
    // Held as a member because the handlers call back into this view.
    std::vector<Engine::Subscription> formSubscriptions_;
};

} // namespace KorvaneModules::UserSupportForCanvas::View
