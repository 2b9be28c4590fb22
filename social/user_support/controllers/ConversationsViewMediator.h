/*
 * Declares how support controllers get their views: an interface they call, and an implementation
 * that builds views from an asset model and shows them through a presenter. A controller asks for
 * a view, receives it already on screen, then subscribes to its signals and fills it. Closing runs
 * the other way: the view raises its signal, the mediator hides and destroys it, and the
 * controller's own handler follows.
 */
#pragma once

#include "social/user_support/controllers/SupportAssets.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::UserSupport::View {

// The one place support views are made, shown and destroyed. A closed view is never reused.
class IConversationsViewMediator {
public:
    virtual ~IConversationsViewMediator() = default;
    // The view is already presented when this returns, but not set up: ConversationViewController
    // calls Init and hands over the clock, user and messages afterwards.
    virtual std::shared_ptr<IConversationView> ShowConversationView() = 0;
    virtual std::shared_ptr<IUserInformationInputView> ShowUserInformationInputView() = 0;
    virtual std::shared_ptr<IAlertView> ShowAlertView() = 0;
    virtual std::shared_ptr<IAvailableMessagesPopupView> ShowAvailableMessagesView() = 0;
    virtual std::shared_ptr<IBackupDialogueView> ShowBackupDialogueView() = 0;
    // Returns the same view type as ShowBackupFailed; the two differ only in the method called.
    virtual std::shared_ptr<IBackupRestoreResultView> ShowShutDownView() = 0;
    virtual std::shared_ptr<IBackupRestoreResultView> ShowBackupFailed() = 0;
    virtual std::shared_ptr<IBackupDismissConfirmationView> ShowBackupDismissConfirmation() = 0;
    virtual std::shared_ptr<IImageUploadPreviewView> ShowImagePreviewView() = 0;
    virtual std::shared_ptr<IRejectedPermissionRequestView> ShowRejectedPermissionRequestView() = 0;
    // Opens the file outside the game; no view is made.
    virtual void ShowFileAttachmentView(const std::shared_ptr<Model::FileAttachment>& fileAttachment) = 0;
    virtual std::shared_ptr<IUrlsView> ShowUrlsView() = 0;
    virtual std::shared_ptr<INotificationAuthorizationView> ShowNotificationAuthorizationView() = 0;
};

// Keeps no list of open views. Each view's closing handler holds what is needed to end that view,
// so several can be open at once, such as an alert over the conversation.
class ConversationsViewMediator final : public IConversationsViewMediator {
public:
    // Both dependencies are used without a null check whenever a view is shown, so neither may be
    // null.
    ConversationsViewMediator(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                              std::shared_ptr<Assets::IAssetModelFactory> assetModelFactory);

    // Built afresh on every read: the mediator keeps no asset model.
    std::shared_ptr<Assets::IAssetModel> AssetModel() const { return assetModelFactory_->BuildAssetModel(); }

    std::shared_ptr<IConversationView> ShowConversationView() override;
    std::shared_ptr<IUserInformationInputView> ShowUserInformationInputView() override;
    std::shared_ptr<IAlertView> ShowAlertView() override;
    std::shared_ptr<IAvailableMessagesPopupView> ShowAvailableMessagesView() override;
    std::shared_ptr<IBackupDialogueView> ShowBackupDialogueView() override;
    std::shared_ptr<IBackupRestoreResultView> ShowShutDownView() override;
    std::shared_ptr<IBackupRestoreResultView> ShowBackupFailed() override;
    std::shared_ptr<IBackupDismissConfirmationView> ShowBackupDismissConfirmation() override;
    std::shared_ptr<IImageUploadPreviewView> ShowImagePreviewView() override;
    std::shared_ptr<IRejectedPermissionRequestView> ShowRejectedPermissionRequestView() override;
    void ShowFileAttachmentView(const std::shared_ptr<Model::FileAttachment>& fileAttachment) override;
    std::shared_ptr<IUrlsView> ShowUrlsView() override;
    std::shared_ptr<INotificationAuthorizationView> ShowNotificationAuthorizationView() override;

private:
    // Hears the view's closing before any controller does, so the view is hidden first.
    template <class View> std::shared_ptr<View> PresentView(std::shared_ptr<View> view);
    // Takes the base view type, so one function ends views of every kind that PresentView handles.
    void CloseView(const std::shared_ptr<ViewFramework::IView>& view);

    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Asked again for each view shown, so a change in what it builds takes effect from the next
    // view on.
    std::shared_ptr<Assets::IAssetModelFactory> assetModelFactory_;
};

} // namespace KorvaneModules::UserSupport::View
