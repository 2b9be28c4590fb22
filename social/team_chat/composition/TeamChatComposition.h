#pragma once

#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

// The chat's composers. They sit above the chat, the inbox and the team views, so the team
// views' umbrella composers name them by declaration only and this package registers those too.
namespace KorvaneModules::Teams {

class IChat;
class IChatFilterRegistry;
class ITeamChatOperations;
class ITeamEvents;
class ITeamOperations;
class ITeamUserAccount;

class TeamsChatSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsChatSystemComposer(std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<ITeamUserAccount> teamUserAccount,
                            std::shared_ptr<ITeamOperations> teamOperations,
                            std::shared_ptr<ITeamEvents> teamEvents);
    std::shared_ptr<IChat> chat;
    std::shared_ptr<IChatFilterRegistry> chatFilterRegistry;
};

// The chat's composers and the team views' umbrella composers that take them.
void RegisterTeamChatTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Teams
