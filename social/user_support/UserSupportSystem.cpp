#include "social/user_support/UserSupportSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/ComponentTypes.h"
#include "social/user_support/MessagesBadgeBehaviour.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/UserSupportService.h"
#include "ui/input_fields/CanvasInputField.h"

namespace KorvaneModules::UserSupport {

UserSupportSystem::UserSupportSystem(std::shared_ptr<IAttachmentsListener> attachmentsListener,
                                     std::shared_ptr<ISupportedAttachments> supportedAttachments)
    : userSupportService(std::make_shared<InMemoryUserSupportService>(
          std::move(attachmentsListener),
          std::make_shared<SupportedAttachmentsCollector>(
              std::vector<std::shared_ptr<ISupportedAttachments>>{std::move(supportedAttachments)}))),
      userSupportDisplayers(std::make_shared<RecordingUserSupportDisplayers>()) {}

void RegisterUserSupportTypes(ReflectionUtilities::TypeRegistry& registry) {
    Engine::ComponentTypes::Register<CanvasInputField>("CanvasInputField");
    Engine::ComponentTypes::Register<MessagesBadgeBehaviour>("MessagesBadgeBehaviour");
    auto assembly = registry.Assembly("com.zarozudidado.usersupport");
    assembly.Interface<IAttachmentsListener>("KorvaneModules.UserSupport.IAttachmentsListener");
    assembly.Interface<ISupportedAttachments>("KorvaneModules.UserSupport.ISupportedAttachments");
    assembly.Interface<IWrapperUserSupportService>("KorvaneModules.UserSupport.IWrapperUserSupportService");
    assembly.Interface<IUserSupportDisplayers>("KorvaneModules.UserSupport.IUserSupportDisplayers");
    assembly.Interface<IUserSupportBackupRestorer>("KorvaneModules.UserSupport.IUserSupportBackupRestorer");
    assembly.Interface<IUserSupportBackupDetailsProvider>(
        "KorvaneModules.UserSupport.IUserSupportBackupDetailsProvider");
    assembly.Interface<IClientMessageMetaDataProvider>(
        "KorvaneModules.UserSupport.IClientMessageMetaDataProvider");
    assembly.Interface<IUserSupportConfigurationProvider>(
        "KorvaneModules.UserSupport.IUserSupportConfigurationProvider");
    assembly.Class<UserSupportSystem>("KorvaneModules.UserSupport.UserSupportSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAttachmentsListener>, std::shared_ptr<ISupportedAttachments>>(
            {.Parameters = {"attachmentsListener", "supportedAttachments"}})
        .Field("userSupportService", &UserSupportSystem::userSupportService)
        .Field("userSupportDisplayers", &UserSupportSystem::userSupportDisplayers);
}

} // namespace KorvaneModules::UserSupport
