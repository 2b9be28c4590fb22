#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/teams/TeamModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What waits in the team inbox for the player's answer, and the inbox as the views see it.
namespace KorvaneModules::Teams {

enum class InboxItemTypes : std::int32_t { UNDEFINED = 0, INVITE = 1, JOIN_REQUEST = 2, LIVES = 3 };

// Items are told apart by object only: a synchronization always brings new objects.
struct InboxItem {
    InboxItem();
    explicit InboxItem(InboxItemTypes type);
    virtual ~InboxItem() = default;

    std::string Id;
    std::shared_ptr<ProfileData> Sender;
    // As the server sent it.
    std::string CreatedAt;
    InboxItemTypes Type = InboxItemTypes::UNDEFINED;

    // The shared empty item: no id, an empty sender, type UNDEFINED.
    static const std::shared_ptr<InboxItem>& Null();
};

struct InviteInboxItem final : InboxItem {
    InviteInboxItem() : InboxItem(InboxItemTypes::INVITE) {}
    // The inviting team.
    std::shared_ptr<TeamData> Team;
};

struct JoinRequestInboxItem final : InboxItem {
    JoinRequestInboxItem() : InboxItem(InboxItemTypes::JOIN_REQUEST) {}
};

// The one team-inbox entry that sums up every life team mates sent.
struct LivesInboxItem final : InboxItem {
    LivesInboxItem() : InboxItem(InboxItemTypes::LIVES) {}
    std::int32_t numberOfEntries = 0;
    std::int32_t numberOfLives = 0;
    // The profile-inbox items behind it, in the profile inbox's order.
    std::vector<std::string> itemIds;
};

// One received life as the lives screen lists it.
struct LifeInboxItem final : InboxItem {
    LifeInboxItem() : InboxItem(InboxItemTypes::LIVES) {}
    // The profile-inbox item it came from.
    std::string ItemId;
};

class IInbox {
public:
    virtual ~IInbox() = default;
    // After every finished synchronization, also when nothing changed.
    virtual Engine::Signal<>& ItemsUpdated() = 0;
    // Only when the inbox flips between read and unread.
    virtual Engine::Signal<>& StateChanged() = 0;
    virtual void Synchronize() = 0;
    virtual Fibers::Routine WaitForSynchronization() = 0;
    // The server's count of invites and join requests after the time stamp, plus the waiting
    // contributions; a failed call keeps the count.
    virtual Fibers::Routine UpdateUnreadItemsCount(std::string lastUpdateTimestamp) = 0;
    virtual bool IsEmpty() const = 0;
    // A new list: contributions first, then invites, then join requests.
    virtual std::vector<std::shared_ptr<InboxItem>> GetItems() const = 0;
    virtual bool HasUnreadItems() const = 0;
    // Waiting contributions keep the inbox unread.
    virtual void SetItemsRead() = 0;
    // The item with the latest parsable time stamp; the empty item when none has one.
    virtual std::shared_ptr<InboxItem> GetLatestReceivedItem() const = 0;
};

class IViewInboxState {
public:
    virtual ~IViewInboxState() = default;
    virtual Engine::Signal<>& StateChanged() = 0;
    virtual bool IsBeingViewed() const = 0;
};

class IViewInboxStateWriter {
public:
    virtual ~IViewInboxStateWriter() = default;
    // Announces only a change.
    virtual void SetIsBeingViewed(bool isBeingViewed) = 0;
};

} // namespace KorvaneModules::Teams
