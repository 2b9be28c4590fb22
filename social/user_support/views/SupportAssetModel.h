#pragma once

#include "social/user_support/controllers/SupportAssets.h"

namespace KorvaneModules::UserSupport::Assets {

// Each view from its template among the app's resources ("AlertView", "ConversationView", ...).
class AssetModel final : public IAssetModel {
public:
    AssetModel();
    std::shared_ptr<View::IAlertView> CreateAlertView() override;
    std::shared_ptr<View::IAvailableMessagesPopupView> CreateAvailableMessagesView() override;
    std::shared_ptr<View::IBackupDialogueView> CreateBackupDialogueView() override;
    std::shared_ptr<View::IBackupDismissConfirmationView> CreateBackupDismissConfirmationView() override;
    std::shared_ptr<View::IBackupRestoreResultView> CreateBackupRestoreResultView() override;
    std::shared_ptr<View::IConversationView> CreateConversationView() override;
    std::shared_ptr<View::IImageUploadPreviewView> CreateImageUploadPreviewView() override;
    std::shared_ptr<View::IRejectedPermissionRequestView> CreateRejectedPermissionRequestView() override;
    std::shared_ptr<View::IUserInformationInputView> CreateUserInformationInputView() override;
    std::shared_ptr<View::IUrlsView> CreateUrlsView() override;
    std::shared_ptr<View::INotificationAuthorizationView> CreateNotificationAuthorizationView() override;
};

class AssetModelFactory final : public IAssetModelFactory {
public:
    std::shared_ptr<IAssetModel> BuildAssetModel() override { return std::make_shared<AssetModel>(); }
};

// The templates of the support screens, built in code with placeholder art; registered once.
void RegisterSupportViewTemplates();
// The conversation screen and its entries; registered by RegisterSupportViewTemplates.
void RegisterConversationViewTemplates();

} // namespace KorvaneModules::UserSupport::Assets
