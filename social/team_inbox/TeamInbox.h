/*
 * Splits the inbox into small parts behind interfaces: a registry of contributors, a repository of
 * items, an unread count, a viewed flag and a synchronizer that fills the repository. Inbox joins
 * most of them for callers, forwarding requests and raising the repository's and the count's
 * signals again as its own. Another feature registers a retriever, with an optional provider and
 * consumer for its item type; the retriever then feeds both the list and the unread count.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/team_views/ListWidgets.h"
#include "social/teams/TeamInboxItems.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/TeamSorters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::Teams {

// Used only through shared_ptr in this header, so no full definition is needed.
class ITeamInboxOperations;
class ITeamUserAccount;

// What another teams feature implements to put its own kind of item into the inbox.
class IInboxItemRetriever {
public:
    virtual ~IInboxItemRetriever() = default;
    // Feeds the unread count, not the list: Inbox asks it when counting, while GetItem is called
    // during synchronization.
    virtual bool HasUnclaimedItem() = 0;
    // None when there is nothing to show.
    virtual std::shared_ptr<InboxItem> GetItem() = 0;
};

class IInboxListEntryProvider : public IListEntryProvider<InboxItem> {
public:
    // Read at registration to choose the map slot; a later change of the answer would not move the
    // entry.
    virtual InboxItemTypes ItemType() const = 0;
};

class IInboxItemConsumer {
public:
    virtual ~IInboxItemConsumer() = default;
    virtual InboxItemTypes ItemType() const = 0;
    virtual std::shared_ptr<ListEntryWidgetController<InboxItem>>
    CreateController(const std::shared_ptr<InboxItem>& item) = 0;
};

class IInboxItemContributionRegistry {
public:
    virtual ~IInboxItemContributionRegistry() = default;
    // A second registration of a type replaces its provider and consumer; both retrievers stay.
    virtual void Register(std::shared_ptr<IInboxItemRetriever> retriever,
                          std::shared_ptr<IInboxListEntryProvider> listEntryProvider,
                          std::shared_ptr<IInboxItemConsumer> consumer) = 0;
    // A reference to the live list, so a later registration is seen by the next loop over it.
    // Register must not be called inside such a loop, as push_back may move the storage.
    virtual const std::vector<std::shared_ptr<IInboxItemRetriever>>& Retrievers() const = 0;
    // Null for a type that has no registered provider.
    virtual std::shared_ptr<IInboxListEntryProvider>
    GetListEntryProviderFor(InboxItemTypes itemType) const = 0;
    virtual std::shared_ptr<IInboxItemConsumer> GetConsumerFor(InboxItemTypes itemType) const = 0;
};

class InboxItemContributionRegistry final : public IInboxItemContributionRegistry {
public:
    void Register(std::shared_ptr<IInboxItemRetriever> retriever,
                  std::shared_ptr<IInboxListEntryProvider> listEntryProvider,
                  std::shared_ptr<IInboxItemConsumer> consumer) override;
    const std::vector<std::shared_ptr<IInboxItemRetriever>>& Retrievers() const override {
        return retrievers_;
    }
    std::shared_ptr<IInboxListEntryProvider> GetListEntryProviderFor(InboxItemTypes itemType) const override;
    std::shared_ptr<IInboxItemConsumer> GetConsumerFor(InboxItemTypes itemType) const override;

private:
    // Kept in order of registration, which becomes the order of the contributed items in the
    // inbox.
    std::vector<std::shared_ptr<IInboxItemRetriever>> retrievers_;
    std::map<InboxItemTypes, std::shared_ptr<IInboxListEntryProvider>> listEntryProviders_;
    std::map<InboxItemTypes, std::shared_ptr<IInboxItemConsumer>> consumers_;
};

class IInboxItemRepository {
public:
    virtual ~IInboxItemRepository() = default;
    virtual Engine::Signal<>& ItemsUpdated() = 0;
    // Replaces the whole content and announces it, also when nothing changed.
    virtual void SetInboxItems(const std::vector<std::shared_ptr<InboxItem>>& newItems) = 0;
    // A snapshot of the list, though the items themselves are shared with the repository. Later
    // synchronizations do not change a list already handed out.
    virtual std::vector<std::shared_ptr<InboxItem>> GetAll() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::shared_ptr<InboxItem> GetLatest() const = 0;
};

// Only the very same object given twice is held once; the order is the order of adding.
class InboxItemRepository final : public IInboxItemRepository {
public:
    Engine::Signal<>& ItemsUpdated() override { return itemsUpdated_; }
    void SetInboxItems(const std::vector<std::shared_ptr<InboxItem>>& newItems) override;
    std::vector<std::shared_ptr<InboxItem>> GetAll() const override { return items_; }
    bool IsEmpty() const override { return items_.empty(); }
    // Equal time stamps keep the earlier item; an item without a parsable time never wins.
    std::shared_ptr<InboxItem> GetLatest() const override;
    // An empty repository stays silent.
    void Clear();

private:
    // Raises nothing itself, so that SetInboxItems announces a whole batch once.
    void Add(const std::shared_ptr<InboxItem>& item);

    std::vector<std::shared_ptr<InboxItem>> items_;
    // Addresses of exactly the objects in items_, whose shared_ptrs keep them valid; the two must
    // be filled and cleared together.
    std::unordered_set<const InboxItem*> held_;
    TimestampComparer timestampComparer_;
    Engine::Signal<> itemsUpdated_;
};

class IInboxState {
public:
    virtual ~IInboxState() = default;
    virtual Engine::Signal<>& StateChanged() = 0;
    virtual void SetUnreadItemsCount(std::int32_t count) = 0;
    virtual bool HasUnreadItems() const = 0;
    virtual void SetAllItemsRead() = 0;
};

// Announces a flip between read and unread only: 2 to 5 raises nothing.
class InboxState final : public IInboxState {
public:
    Engine::Signal<>& StateChanged() override { return stateChanged_; }
    void SetUnreadItemsCount(std::int32_t count) override;
    bool HasUnreadItems() const override { return unreadItemsCount_ != 0; }
    // Goes through the setter so that a flip to read is announced.
    void SetAllItemsRead() override { SetUnreadItemsCount(0); }
    std::int32_t UnreadItemsCount() const { return unreadItemsCount_; }

private:
    std::int32_t unreadItemsCount_ = 0;
    Engine::Signal<> stateChanged_;
};

// Both interfaces are answered by one object, so a flag set through one is what the other reports.
// Setting the value it already has raises nothing.
class ViewInboxState final : public IViewInboxState, public IViewInboxStateWriter {
public:
    Engine::Signal<>& StateChanged() override { return stateChanged_; }
    bool IsBeingViewed() const override { return isBeingViewed_; }
    void SetIsBeingViewed(bool isBeingViewed) override;

private:
    bool isBeingViewed_ = false;
    Engine::Signal<> stateChanged_;
};

// Invites, then join requests (only for the owner of a closed team), then asks every
// contribution; replaces the whole content at once. A failed call counts as an empty list.
class InboxSynchronizer final : public SynchronizerBase {
public:
    InboxSynchronizer(std::shared_ptr<IInboxItemRepository> repository,
                      std::shared_ptr<ITeamInboxOperations> teamOperations,
                      std::shared_ptr<ITeamUserAccount> teamUserAccount,
                      std::shared_ptr<IInboxItemContributionRegistry> contributions);

protected:
    // Inbox does not call this directly: it holds the object as an ISynchronizer and uses
    // StartSynchronizing and WaitForSynchronization.
    Fibers::Routine Synchronize() override;

private:
    std::shared_ptr<IInboxItemRepository> repository_;
    std::shared_ptr<ITeamInboxOperations> teamOperations_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IInboxItemContributionRegistry> contributions_;
};

class Inbox final : public IInbox {
public:
    Inbox(std::shared_ptr<IInboxItemRepository> repository, std::shared_ptr<ISynchronizer> synchronizer,
          std::shared_ptr<IInboxState> inboxState, std::shared_ptr<ITeamInboxOperations> teamOperations,
          std::shared_ptr<IInboxItemContributionRegistry> contributions);

    Engine::Signal<>& ItemsUpdated() override { return itemsUpdated_; }
    Engine::Signal<>& StateChanged() override { return stateChanged_; }
    // Gives the caller nothing to wait on; one that needs the finished list yields
    // WaitForSynchronization afterwards, as the periodic loop does.
    void Synchronize() override { synchronizer_->StartSynchronizing(); }
    Fibers::Routine WaitForSynchronization() override { return synchronizer_->WaitForSynchronization(); }
    Fibers::Routine UpdateUnreadItemsCount(std::string lastUpdateTimestamp) override;
    bool IsEmpty() const override { return repository_->IsEmpty(); }
    std::vector<std::shared_ptr<InboxItem>> GetItems() const override { return repository_->GetAll(); }
    bool HasUnreadItems() const override { return inboxState_->HasUnreadItems(); }
    // Invites and join requests drop out of the count, but an unclaimed contribution stays in it.
    // A count of 4 with one unclaimed falls to 1, so HasUnreadItems stays true and nothing is
    // raised; with none unclaimed it falls to 0 and the flip is announced.
    void SetItemsRead() override { inboxState_->SetUnreadItemsCount(UnclaimedContributions()); }
    std::shared_ptr<InboxItem> GetLatestReceivedItem() const override { return repository_->GetLatest(); }

private:
    // Each retriever counts once, whatever the number of its items.
    std::int32_t UnclaimedContributions() const;

    std::shared_ptr<IInboxItemRepository> repository_;
    std::shared_ptr<ISynchronizer> synchronizer_;
    std::shared_ptr<IInboxState> inboxState_;
    std::shared_ptr<ITeamInboxOperations> teamOperations_;
    std::shared_ptr<IInboxItemContributionRegistry> contributions_;
    Engine::Signal<> itemsUpdated_, stateChanged_;
    // Their callbacks raise the two signals above through this object; declared last, they are
    // destroyed first.
    Engine::Subscription repositoryUpdated_, stateUpdated_;
};

} // namespace KorvaneModules::Teams
