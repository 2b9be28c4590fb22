/*
 * Creates the support views by instantiating templates by name. The constructor registers the
 * templates, so they are in place before a Create method can be called on the model.
 */
#include "social/user_support/views/SupportAssetModel.h"

#include "ui/view_templates/ViewInstantiation.h"

namespace KorvaneModules::UserSupport::Assets {

using Client::ViewTemplates::InstantiateView;

// Each model built by the factory runs this again, which is harmless because names already
// registered are skipped.
AssetModel::AssetModel() {
    RegisterSupportViewTemplates();
}

// The string must equal a key in the registration tables, which the compiler cannot check. The
// type argument is the interface the caller gets; for this name the builder puts an AlertView
// component on the root.
std::shared_ptr<View::IAlertView> AssetModel::CreateAlertView() {
    return InstantiateView<View::IAlertView>("AlertView");
}
// The template name lacks the "Popup" that the interface has, so it cannot be derived from the
// type.
std::shared_ptr<View::IAvailableMessagesPopupView> AssetModel::CreateAvailableMessagesView() {
    return InstantiateView<View::IAvailableMessagesPopupView>("AvailableMessagesView");
}
std::shared_ptr<View::IBackupDialogueView> AssetModel::CreateBackupDialogueView() {
    return InstantiateView<View::IBackupDialogueView>("BackupDialogueView");
}
std::shared_ptr<View::IBackupDismissConfirmationView> AssetModel::CreateBackupDismissConfirmationView() {
    return InstantiateView<View::IBackupDismissConfirmationView>("BackupDismissConfirmationView");
}
std::shared_ptr<View::IBackupRestoreResultView> AssetModel::CreateBackupRestoreResultView() {
    return InstantiateView<View::IBackupRestoreResultView>("BackupRestoreResultView");
}
// This template comes from RegisterConversationViewTemplates, which RegisterSupportViewTemplates
// calls last.
std::shared_ptr<View::IConversationView> AssetModel::CreateConversationView() {
    return InstantiateView<View::IConversationView>("ConversationView");
}
std::shared_ptr<View::IImageUploadPreviewView> AssetModel::CreateImageUploadPreviewView() {
    return InstantiateView<View::IImageUploadPreviewView>("ImageUploadPreviewView");
}
std::shared_ptr<View::IRejectedPermissionRequestView> AssetModel::CreateRejectedPermissionRequestView() {
    return InstantiateView<View::IRejectedPermissionRequestView>("RejectedPermissionRequestView");
}
std::shared_ptr<View::IUserInformationInputView> AssetModel::CreateUserInformationInputView() {
    return InstantiateView<View::IUserInformationInputView>("UserInformationInputView");
}
std::shared_ptr<View::IUrlsView> AssetModel::CreateUrlsView() {
    return InstantiateView<View::IUrlsView>("UrlsView");
}
std::shared_ptr<View::INotificationAuthorizationView> AssetModel::CreateNotificationAuthorizationView() {
    return InstantiateView<View::INotificationAuthorizationView>("NotificationAuthorizationView");
}

} // namespace KorvaneModules::UserSupport::Assets
