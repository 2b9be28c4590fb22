/*
 * Makes each support view from a freshly built asset model, puts it on screen through the
 * presenter, and hides and destroys it once it reports that it closed. The Show methods that make
 * a view go through PresentView, which ties closing to CloseView before the view appears, so
 * callers need no clean-up of their own. File attachments make no view and go to the platform's
 * URL opener. The shortened link name of UrlModel is worked out here too.
 */
#include "social/user_support/controllers/ConversationsViewMediator.h"

#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Application.h"

namespace KorvaneModules::UserSupport {

namespace {

std::string ReplaceAll(std::string text, const std::string& what) {
    // The search resumes at the same index because erasing moves the rest of the text there:
    // removing "ab" from "ababc" erases twice at 0 and leaves "c". `what` must not be empty, since
    // an empty match erases nothing and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

} // namespace

std::string View::UrlModel::Name() const {
    std::string name = rawUrl_;
    if (name.starts_with("http://")) name = ReplaceAll(name, "http://");
    // Tests the raw text, not `name`. A text starts with at most one of the two schemes, so this
    // never undoes the step above.
    if (rawUrl_.starts_with("https://")) name = ReplaceAll(rawUrl_, "https://");
    if (name.starts_with("www.")) name = ReplaceAll(name, "www.");
    return name;
}

} // namespace KorvaneModules::UserSupport

namespace KorvaneModules::UserSupport::View {

ConversationsViewMediator::ConversationsViewMediator(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Assets::IAssetModelFactory> assetModelFactory)
    : viewPresenter_(std::move(viewPresenter)), assetModelFactory_(std::move(assetModelFactory)) {}

template <class View>
std::shared_ptr<View> ConversationsViewMediator::PresentView(std::shared_ptr<View> view) {
    // Weak because the handler is stored in the view's own signal: a strong pointer there would
    // make the view keep itself alive. The handler also uses this mediator, which must therefore
    // outlive the views it presents.
    std::weak_ptr<View> weak = view;
    // The subscription lives as long as the view's signal: the view is destroyed on closing.
    view->ViewClosed()
        .Subscribe([this, weak] {
            if (auto closed = weak.lock()) CloseView(closed);
        })
        .Detach();
    viewPresenter_->ShowInstantly(view);
    return view;
}

void ConversationsViewMediator::CloseView(const std::shared_ptr<ViewFramework::IView>& view) {
    // Hidden first, while the view still has its game object; a view without one is only hidden.
    viewPresenter_->HideInstantly(view);
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

std::shared_ptr<IConversationView> ConversationsViewMediator::ShowConversationView() {
    return PresentView(AssetModel()->CreateConversationView());
}
std::shared_ptr<IUserInformationInputView> ConversationsViewMediator::ShowUserInformationInputView() {
    return PresentView(AssetModel()->CreateUserInformationInputView());
}
std::shared_ptr<IAlertView> ConversationsViewMediator::ShowAlertView() {
    return PresentView(AssetModel()->CreateAlertView());
}
std::shared_ptr<IAvailableMessagesPopupView> ConversationsViewMediator::ShowAvailableMessagesView() {
    return PresentView(AssetModel()->CreateAvailableMessagesView());
}
std::shared_ptr<IBackupDialogueView> ConversationsViewMediator::ShowBackupDialogueView() {
    return PresentView(AssetModel()->CreateBackupDialogueView());
}
// This and ShowBackupFailed present the same kind of view. Nothing here tells the view which
// outcome it stands for, so that is up to the caller.
std::shared_ptr<IBackupRestoreResultView> ConversationsViewMediator::ShowShutDownView() {
    return PresentView(AssetModel()->CreateBackupRestoreResultView());
}
std::shared_ptr<IBackupRestoreResultView> ConversationsViewMediator::ShowBackupFailed() {
    return PresentView(AssetModel()->CreateBackupRestoreResultView());
}
std::shared_ptr<IBackupDismissConfirmationView> ConversationsViewMediator::ShowBackupDismissConfirmation() {
    return PresentView(AssetModel()->CreateBackupDismissConfirmationView());
}
std::shared_ptr<IImageUploadPreviewView> ConversationsViewMediator::ShowImagePreviewView() {
    return PresentView(AssetModel()->CreateImageUploadPreviewView());
}
std::shared_ptr<IRejectedPermissionRequestView>
ConversationsViewMediator::ShowRejectedPermissionRequestView() {
    return PresentView(AssetModel()->CreateRejectedPermissionRequestView());
}
void ConversationsViewMediator::ShowFileAttachmentView(
    const std::shared_ptr<Model::FileAttachment>& fileAttachment) {
    // A null attachment, or one without a URL, is ignored.
    if (fileAttachment != nullptr && fileAttachment->Url) Engine::Application::OpenURL(*fileAttachment->Url);
}
std::shared_ptr<IUrlsView> ConversationsViewMediator::ShowUrlsView() {
    return PresentView(AssetModel()->CreateUrlsView());
}
std::shared_ptr<INotificationAuthorizationView>
ConversationsViewMediator::ShowNotificationAuthorizationView() {
    return PresentView(AssetModel()->CreateNotificationAuthorizationView());
}

} // namespace KorvaneModules::UserSupport::View
