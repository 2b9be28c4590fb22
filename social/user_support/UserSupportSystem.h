#pragma once

#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::UserSupport {

class IAttachmentsListener;
class ISupportedAttachments;
class IUserSupportDisplayers;
class IWrapperUserSupportService;

// The support package as far as the game has it: an in-memory conversation whose gifts go to the
// game's listener, and displayers that record what they are asked to show.
class UserSupportSystem final : public SystemComposition::ISystemComposer {
public:
    UserSupportSystem(std::shared_ptr<IAttachmentsListener> attachmentsListener,
                      std::shared_ptr<ISupportedAttachments> supportedAttachments);

    std::shared_ptr<IWrapperUserSupportService> userSupportService;
    std::shared_ptr<IUserSupportDisplayers> userSupportDisplayers;
};

void RegisterUserSupportTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserSupport
