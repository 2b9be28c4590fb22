/*
 * Keeps the player's profile inbox: items from the back end are held in a local state, offered to
 * the general inbox and claimed there and at the back end. ProfileInboxSynchronizer takes items
 * from IProfileInboxCloud, and ProfileInboxProvider turns the kept ones into inbox items through
 * the item factory. Consume on such an item goes to ProfileInboxConsumer, which has both the state
 * handler and the cloud to work with. Consumer, provider and synchronizer meet in
 * IPersistableStateHandler, so they see each other's changes when they are given the same handler.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/profile/GeneralInbox.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneCloud::Api {
// The forward declaration is enough because this header merely holds shared pointers to the
// factory. Code that calls the factory needs its full header.
class IRequestFactory;
}

namespace KorvaneModules::ProfileInbox {

using ProfileSynchronization::Avatar;

// Zero is Unknown, so a value-initialised result cannot be mistaken for a confirmed claim.
enum class ConsumeItemResult : std::int32_t {
    Unknown = 0,
    Success = 1,
    AlreadyConsumed = 2,
    ConnectionError = 3
};

// A copy of this struct is shallow where the avatar is concerned: both copies point to the same
// Avatar object, and a change made through one shows in the other.
struct InboxItemData {
    std::string ItemType;
    std::shared_ptr<Avatar> Avatar;
    std::string ItemId;
    // Claimed by the player, not yet confirmed by the back end.
    bool IsConsumedLocally = false;
    std::string Name;
};
// Declared in the namespace of InboxItemData, so argument-dependent lookup can find it from code
// in other namespaces.
void DescribeJson(JSON::RecordBuilder<InboxItemData>& r);

struct PersistableState {
    std::vector<InboxItemData> InboxItemDatas;
};
void DescribeJson(JSON::RecordBuilder<PersistableState>& r);

// The one place through which the kept items are read and changed. Consumer, provider and
// synchronizer depend on this interface rather than on the storage behind it.
class IPersistableStateHandler {
public:
    virtual ~IPersistableStateHandler() = default;
    virtual const std::vector<InboxItemData>& GetItems() = 0;
    virtual bool HasItemWithId(const std::string& itemId) = 0;
    virtual void RemoveItem(const std::string& itemId) = 0;
    virtual void RemoveItems(const std::vector<std::string>& itemIds) = 0;
    virtual void MarkItemForRemoval(const std::string& itemId) = 0;
    virtual void AddItems(const std::vector<InboxItemData>& inboxItemDatas) = 0;
};

// The kept items, loaded once; every change writes the whole state.
class PersistableStateHandler final : public IPersistableStateHandler {
public:
    static constexpr const char* Domain = "ProfileInbox";
    static constexpr const char* Key = "PersistedState";

    explicit PersistableStateHandler(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> storage);
    // Hands out a reference into state_, without a copy and without reading the storage. Adding or
    // removing items can invalidate its iterators, so copy the list, or at least the ids, before a
    // loop that changes the handler or that yields in a fiber.
    const std::vector<InboxItemData>& GetItems() override { return state_.InboxItemDatas; }
    bool HasItemWithId(const std::string& itemId) override;
    void RemoveItem(const std::string& itemId) override;
    void RemoveItems(const std::vector<std::string>& itemIds) override;
    void MarkItemForRemoval(const std::string& itemId) override;
    void AddItems(const std::vector<InboxItemData>& inboxItemDatas) override;

private:
    bool RemoveFirst(const std::string& itemId);
    void Save() { storage_->Save(state_); }

    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> storage_;
    PersistableState state_;
};

// Both calls run as fibers and answer through the shared result box, so read the box after the
// routine has ended. For GetItems an empty vector differs from none: it is an answer that holds no
// items.
class IProfileInboxCloud {
public:
    virtual ~IProfileInboxCloud() = default;
    virtual Fibers::Routine
    ConsumeItem(std::string itemId, std::shared_ptr<Fibers::EnumeratorResult<ConsumeItemResult>> result) = 0;
    // None when nothing could be fetched.
    virtual Fibers::Routine
    GetItems(std::shared_ptr<Fibers::EnumeratorResult<std::optional<std::vector<InboxItemData>>>> result) = 0;
};

class ProfileInboxCloud final : public IProfileInboxCloud {
public:
    ProfileInboxCloud(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                      std::shared_ptr<ProfileSynchronization::IValidProfileCheck> account)
        : requestFactory_(std::move(requestFactory)), account_(std::move(account)) {}
    Fibers::Routine ConsumeItem(std::string itemId,
                                std::shared_ptr<Fibers::EnumeratorResult<ConsumeItemResult>> result) override;
    // No request without a valid profile. An answer without "profileInbox" is no data.
    Fibers::Routine GetItems(
        std::shared_ptr<Fibers::EnumeratorResult<std::optional<std::vector<InboxItemData>>>> result) override;

private:
    // Shared ownership keeps the factory and the profile check alive as long as this object, which
    // covers requests spread over several frames as long as this object itself lives on.
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<ProfileSynchronization::IValidProfileCheck> account_;
};

class IProfileInboxConsumer {
public:
    virtual ~IProfileInboxConsumer() = default;
    // Marks the item at once, then tells the back end in a fiber of its own.
    virtual void ConsumeItem(const std::string& itemId) = 0;
};

class ProfileInboxConsumer final : public IProfileInboxConsumer {
public:
    ProfileInboxConsumer(std::shared_ptr<IProfileInboxCloud> cloud,
                         std::shared_ptr<IPersistableStateHandler> handler)
        : cloud_(std::move(cloud)), handler_(std::move(handler)) {}
    ~ProfileInboxConsumer() override;
    void ConsumeItem(const std::string& itemId) override;
    bool HasClaimsInFlight() const;

private:
    // Takes the id by value: a coroutine copies its parameters into its frame, whereas a reference
    // to the argument of ConsumeItem could dangle after the first suspension.
    Fibers::Routine ConsumeItemFlow(std::string itemId);

    std::shared_ptr<IProfileInboxCloud> cloud_;
    std::shared_ptr<IPersistableStateHandler> handler_;
    std::set<std::string> inFlight_; // declared before the fibers, whose exits clear it
    // The consumer owns its running fibers. Members are destroyed in reverse order, so the fibers
    // go first, while inFlight_, handler_ and cloud_ still exist for any code that runs as a fiber
    // is torn down.
    std::list<std::unique_ptr<Fibers::Fiber>> fibers_;
};

// Presents one kept item to the general inbox. It holds its own copy of the data, so a later
// change in the state handler does not show in an item already handed out.
class ProfileInboxItem final : public Inbox::IInboxItem {
public:
    ProfileInboxItem(std::shared_ptr<IProfileInboxConsumer> consumer, InboxItemData data)
        : consumer_(std::move(consumer)), data_(std::move(data)) {}
    std::string ItemType() const override { return data_.ItemType; }
    Inbox::InboxItemSender Sender() const override;
    std::string Id() const override { return data_.ItemId; }
    // Passes on the id alone and leaves data_ as it is. The consumer must not be null, as it is
    // called without a check.
    void Consume() override { consumer_->ConsumeItem(data_.ItemId); }

private:
    std::shared_ptr<IProfileInboxConsumer> consumer_;
    InboxItemData data_;
};

class IProfileInboxItemFactory {
public:
    virtual ~IProfileInboxItemFactory() = default;
    virtual std::shared_ptr<Inbox::IInboxItem> GetInboxItem(const InboxItemData& inboxItemData) = 0;
};

class ProfileInboxItemFactory final : public IProfileInboxItemFactory {
public:
    explicit ProfileInboxItemFactory(std::shared_ptr<IProfileInboxConsumer> consumer)
        : consumer_(std::move(consumer)) {}
    // Makes a new object for each call, even for equal data, so compare items by Id() and not by
    // pointer. All items made here share one consumer.
    std::shared_ptr<Inbox::IInboxItem> GetInboxItem(const InboxItemData& inboxItemData) override {
        return std::make_shared<ProfileInboxItem>(consumer_, inboxItemData);
    }

private:
    std::shared_ptr<IProfileInboxConsumer> consumer_;
};

// Offers the kept items not claimed yet.
class ProfileInboxProvider final : public Inbox::IInboxItemProvider {
public:
    ProfileInboxProvider(std::shared_ptr<IPersistableStateHandler> handler,
                         std::shared_ptr<IProfileInboxItemFactory> factory)
        : handler_(std::move(handler)), factory_(std::move(factory)) {}
    // The items returned are a snapshot. A claim made afterwards is seen by asking again, not by
    // looking at the old list.
    std::vector<std::shared_ptr<Inbox::IInboxItem>> GetInboxItems() override;

private:
    std::shared_ptr<IPersistableStateHandler> handler_;
    std::shared_ptr<IProfileInboxItemFactory> factory_;
};

// Adds a way to run the whole round on demand, next to the two-step Synchronize and OnNewData of
// the cloud synchronizer. It has no result box, so a caller learns the outcome from the kept
// items.
class IProfileInboxSynchronizer : public KorvaneCloud::Synchronization::ICloudSynchronizable {
public:
    virtual Fibers::Routine SynchronizeAndApply() = 0;
};

class ProfileInboxSynchronizer final : public IProfileInboxSynchronizer {
public:
    ProfileInboxSynchronizer(std::shared_ptr<IPersistableStateHandler> handler,
                             std::shared_ptr<IProfileInboxItemFactory> factory,
                             std::shared_ptr<IProfileInboxCloud> cloud,
                             std::shared_ptr<Inbox::IInboxItemSynchronizer> inboxItemSynchronizer)
        : handler_(std::move(handler)), factory_(std::move(factory)), cloud_(std::move(cloud)),
          inboxItemSynchronizer_(std::move(inboxItemSynchronizer)) {}

    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    KorvaneCloud::Synchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }
    // Claims the marked items again, then fetches; the fetched list (when there is one) is the
    // result, a std::vector<InboxItemData>.
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override;
    // A shared_ptr<void> carries no type, so the pointer must be cast back to exactly the type
    // that Synchronize stored. Change the two together.
    void OnNewData(std::shared_ptr<void> data) override;
    Fibers::Routine SynchronizeAndApply() override;

    void ApplyItems(const std::vector<InboxItemData>& data);

private:
    std::shared_ptr<IPersistableStateHandler> handler_;
    std::shared_ptr<IProfileInboxItemFactory> factory_;
    std::shared_ptr<IProfileInboxCloud> cloud_;
    std::shared_ptr<Inbox::IInboxItemSynchronizer> inboxItemSynchronizer_;
};

// The public pointers are typed as interfaces and shared, so code that copies one keeps that
// object alive even after the composer is gone.
class ProfileInboxSystemComposer : public SystemComposition::ISystemComposer {
public:
    ProfileInboxSystemComposer(
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<ProfileSynchronization::IValidProfileCheck> account,
        std::shared_ptr<Inbox::IInboxItemSynchronizer> inboxItemSynchronizer,
        std::shared_ptr<KorvanePrefs::ILocalStorageString> storage = nullptr);

    std::shared_ptr<IProfileInboxSynchronizer> synchronizer;
    std::shared_ptr<Inbox::IInboxItemProvider> provider;
    std::shared_ptr<IProfileInboxConsumer> consumer;
};

} // namespace KorvaneModules::ProfileInbox
