#pragma once

#include "services/profile/ProfileData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the profile inbox needs of the game's general inbox: its item, provider and synchronizer
// shapes. The general inbox implements the synchronizer and gathers from the providers.
namespace KorvaneModules::Inbox {

struct InboxItemSender {
    InboxItemSender() : InboxItemSender("", nullptr, "") {}
    // A sender without an avatar shows the shared empty one, so readers never meet a null avatar.
    InboxItemSender(std::string senderId, std::shared_ptr<ProfileSynchronization::Avatar> avatar,
                    std::string name)
        : SenderId(std::move(senderId)),
          Avatar(avatar ? std::move(avatar) : ProfileSynchronization::Avatar::Null()), Name(std::move(name)) {
    }

    std::string SenderId;
    std::shared_ptr<ProfileSynchronization::Avatar> Avatar;
    std::string Name;
};

class IInboxItem {
public:
    virtual ~IInboxItem() = default;
    virtual std::string ItemType() const = 0;
    virtual InboxItemSender Sender() const = 0;
    virtual std::string Id() const = 0;
    virtual void Consume() = 0;
};

class IInboxItemProvider {
public:
    virtual ~IInboxItemProvider() = default;
    virtual std::vector<std::shared_ptr<IInboxItem>> GetInboxItems() = 0;
};

class IInboxItemSynchronizer {
public:
    virtual ~IInboxItemSynchronizer() = default;
    virtual void RegisterProvider(std::shared_ptr<IInboxItemProvider> provider) = 0;
    // Clears the inbox and gathers every provider's items again.
    virtual void Synchronize() = 0;
};

} // namespace KorvaneModules::Inbox

namespace KorvaneModules::ProfileSynchronization {

// What the inbox asks of the account: whether the player has a valid profile.
class IValidProfileCheck {
public:
    virtual ~IValidProfileCheck() = default;
    virtual bool HasValidProfile() = 0;
};

} // namespace KorvaneModules::ProfileSynchronization
