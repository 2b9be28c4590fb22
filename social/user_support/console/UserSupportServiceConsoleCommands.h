#pragma once

#include "base/reflection/Forward.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport {

namespace Model {
class Message;
}
namespace Service {
class UserSupportService;
}

// The "USS" console commands: the support core driven directly, without the support screens (no
// screen refreshes, no reward shown, no name prompt). Every result is logged under "UserSupport",
// successes at Info and failures at Error.
class UserSupportServiceConsoleCommands {
public:
    // Set by the support system when it is built; without it every command logs an error. Weak: the
    // commands outlive a game, and must not keep its support service (and what it holds) alive.
    static std::weak_ptr<Service::UserSupportService> service;

    static void SetDisplayName(std::string name);
    static void LogDisplayName();
    static void FetchMessages();
    static void SubmitMessage(std::string message);
    static void GetUnreadMessages();
    static void MarkAsReadAllMessages();
    static void ClaimAllAttachmentsInMessage(std::string messageId);
    static void ClaimAllAttachmentsInMessages();
    static void SubmitImage();
    static void ApplyBackup(std::string messageId);
    static void DismissBackup(std::string messageId);

    // The lines of the message block, with the last `lastNMessages` messages (all when 0 or less,
    // or not fewer than there are).
    static void LogMessagesDetails(const std::vector<Model::Message>& messages, std::ostringstream& sb,
                                   int lastNMessages);
};

// In a development build only: the commands are absent from a release build's registry.
void RegisterUserSupportConsoleCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool development);

} // namespace KorvaneModules::UserSupport
