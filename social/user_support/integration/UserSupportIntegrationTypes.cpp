#include "base/reflection/TypeRegistry.h"
#include "economy/ads/PayingUser.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/ComponentTypes.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_settings/IUserSettings.h"
#include "social/user_support/Attachments.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "social/user_support/gifts/AttachmentKinds.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "social/user_support/integration/UserSupportIntegration.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

namespace Client::UserSupport {

void RegisterUserSupportIntegrationTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    Engine::ComponentTypes::Register<UserSupportButton>("UserSupportButton");
    Engine::ComponentTypes::Register<CanvasInputFieldClearButton>("CanvasInputFieldClearButton");

    // The attachment kinds are found in the game's own assembly.
    auto client = registry.Assembly(SupportedAttachments::GameAssembly);
    client.Interface<IAttachmentDataProvider>("Client.UserSupport.IAttachmentDataProvider");
    client.Class<InventoryItemAttachments>("Client.UserSupport.InventoryItemAttachments")
        .Implements<IAttachmentDataProvider>()
        .Constructor();
    client.Class<MainLevelsProgressionAttachments>("Client.UserSupport.MainLevelsProgressionAttachments")
        .Implements<IAttachmentDataProvider>()
        .Constructor();

    auto assembly = registry.Assembly("com.zarozudidado.usersupportintegration");
    KorvaneModules::Configuration::RegisterConfigurationModule<UserSupportConfig>(
        assembly, "Client.UserSupport.UserSupportConfig", UserSupportConfig::ModuleName);
    assembly.Interface<IAttachmentClaimerRegistry>("Client.UserSupport.IAttachmentClaimerRegistry");
    assembly.Class<UserSupportIntegrationSystem>("Client.UserSupport.UserSupportIntegrationSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<KorvaneModules::Items::IItems>,
                     std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider>,
                     std::shared_ptr<KorvaneModules::Ads::IPayingUserUpdater>,
                     std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"userSettings", "items", "payingUserProvider", "payingUserUpdater",
                            "mainLevelsProgression", "configurationGetterFactory"}})
        .Field("supportedAttachments", &UserSupportIntegrationSystem::supportedAttachments)
        .Field("attachmentClaimerRegistry", &UserSupportIntegrationSystem::attachmentClaimerRegistry)
        .Field("attachmentsListener", &UserSupportIntegrationSystem::attachmentsListener)
        .Field("backupRestorer", &UserSupportIntegrationSystem::backupRestorer)
        .Field("clientMessageMetaDataProvider", &UserSupportIntegrationSystem::clientMessageMetaDataProvider)
        .Field("backupDetailsProvider", &UserSupportIntegrationSystem::backupDetailsProvider)
        .Field("configurationProvider", &UserSupportIntegrationSystem::configurationProvider);
    assembly.Class<UserSupportClientSystem>("Client.UserSupport.UserSupportClientSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAttachmentClaimerRegistry>,
                     std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers>,
                     std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService>,
                     std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory>,
                     std::shared_ptr<KorvaneModules::Items::IItems>,
                     std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>,
                     std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess>>(
            {.Parameters = {"attachmentClaimerRegistry", "userSupportDisplayers", "userSupportService",
                            "rewardFlowFactory", "items", "mainLevelsProgressor", "profileAccess"}});
}

} // namespace Client::UserSupport
