/*
 * Collects contributed items, invites and join requests into one list and keeps an unread count
 * beside it. InboxSynchronizer fetches and builds the items and hands them to the repository,
 * whose signal Inbox passes on to its own subscribers. The count takes a separate path: Inbox asks
 * the team operations for new items, adds the unclaimed contributions and writes the sum to
 * InboxState. Both paths read the same contribution registry.
 */
#include "social/team_inbox/TeamInbox.h"

#include "base/logging/Log.h"
#include "core/fibers/EnumeratorResult.h"
#include "social/teams/TeamCache.h"
#include "social/teams/operations/TeamActionOperations.h"

namespace KorvaneModules::Teams {

void InboxItemContributionRegistry::Register(std::shared_ptr<IInboxItemRetriever> retriever,
                                             std::shared_ptr<IInboxListEntryProvider> listEntryProvider,
                                             std::shared_ptr<IInboxItemConsumer> consumer) {
    // Stored as given and later called without a null test, so a retriever is required, while the
    // other two arguments may be null.
    retrievers_.push_back(std::move(retriever));
    // std::move is only a cast: the pointer is emptied by the slot's assignment, after ItemType()
    // has been called through it.
    if (listEntryProvider) listEntryProviders_[listEntryProvider->ItemType()] = std::move(listEntryProvider);
    if (consumer) consumers_[consumer->ItemType()] = std::move(consumer);
}

std::shared_ptr<IInboxListEntryProvider>
InboxItemContributionRegistry::GetListEntryProviderFor(InboxItemTypes itemType) const {
    auto found = listEntryProviders_.find(itemType);
    return found == listEntryProviders_.end() ? nullptr : found->second;
}

std::shared_ptr<IInboxItemConsumer>
InboxItemContributionRegistry::GetConsumerFor(InboxItemTypes itemType) const {
    auto found = consumers_.find(itemType);
    return found == consumers_.end() ? nullptr : found->second;
}

void InboxItemRepository::Add(const std::shared_ptr<InboxItem>& item) {
    // insert reports false for an address already held, so identity decides, not Id: two objects
    // with equal Ids both stay.
    if (!item || !held_.insert(item.get()).second) return;
    items_.push_back(item);
}

void InboxItemRepository::SetInboxItems(const std::vector<std::shared_ptr<InboxItem>>& newItems) {
    items_.clear();
    // Without this, an object carried over from the old list would be refused by Add and vanish.
    held_.clear();
    for (const auto& item : newItems)
        Add(item);
    itemsUpdated_.Raise();
}

void InboxItemRepository::Clear() {
    if (items_.empty()) return;
    items_.clear();
    held_.clear();
    itemsUpdated_.Raise();
}

std::shared_ptr<InboxItem> InboxItemRepository::GetLatest() const {
    std::shared_ptr<InboxItem> candidate = InboxItem::Null();
    std::string candidateTime;
    // Adding order is not time order, so every item is compared. Times 10:00, 10:05, 10:05 give
    // the second item, as the third is not later. With no winner InboxItem::Null() is returned.
    for (const auto& item : items_) {
        if (timestampComparer_.IsTimeALaterThanTimeB(item->CreatedAt, candidateTime)) {
            candidate = item;
            candidateTime = item->CreatedAt;
        }
    }
    return candidate;
}

void InboxState::SetUnreadItemsCount(std::int32_t count) {
    const bool before = HasUnreadItems();
    // Stored before raising, so a handler that reads HasUnreadItems sees the new state. 0 to 3
    // raises, 3 to 1 is silent, 1 to 0 raises.
    unreadItemsCount_ = count;
    if (before != HasUnreadItems()) stateChanged_.Raise();
}

void ViewInboxState::SetIsBeingViewed(bool isBeingViewed) {
    if (isBeingViewed == isBeingViewed_) return;
    isBeingViewed_ = isBeingViewed;
    stateChanged_.Raise();
}

InboxSynchronizer::InboxSynchronizer(std::shared_ptr<IInboxItemRepository> repository,
                                     std::shared_ptr<ITeamInboxOperations> teamOperations,
                                     std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                     std::shared_ptr<IInboxItemContributionRegistry> contributions)
    : repository_(std::move(repository)), teamOperations_(std::move(teamOperations)),
      teamUserAccount_(std::move(teamUserAccount)), contributions_(std::move(contributions)) {}

namespace {

// A failed read counts as nothing waiting: the contributed items (the lives entry) are still read
// afresh, so an entry already claimed never stays on the list to be claimed again.
template <class R, class T> std::vector<T> Read(const std::shared_ptr<R>& result, std::vector<T> R::*list) {
    // The member pointer lets one check serve both result types; shared_ptr has no ->* operator,
    // hence the dereference first.
    if (result && result->DidCompleteWithoutErrors()) return (*result).*list;
    return {};
}

} // namespace

Fibers::Routine InboxSynchronizer::Synchronize() {
    auto invitesResult = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetInvitesResult>>>();
    co_yield teamOperations_->GetInvites(invitesResult);
    const std::vector<Invite> invites = Read(invitesResult->value, &GetInvitesResult::Invites);

    std::vector<JoinRequest> joinRequests;
    // Read after the invites have arrived, so a team joined or left during that wait is judged as
    // it now stands.
    const std::shared_ptr<ITeam> team = teamUserAccount_->MyTeam();
    if (teamUserAccount_->IsTeamOwner() && team && team->IsClosed()) {
        auto requestsResult =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetJoinRequestsResult>>>();
        co_yield teamOperations_->GetJoinRequests(requestsResult);
        joinRequests = Read(requestsResult->value, &GetJoinRequestsResult::JoinRequests);
    }

    std::vector<std::shared_ptr<InboxItem>> items;
    // Contributions are read after the last wait and go first, since the repository keeps the
    // order of adding; a null item is skipped.
    for (const auto& retriever : contributions_->Retrievers())
        if (std::shared_ptr<InboxItem> item = retriever->GetItem()) items.push_back(std::move(item));
    for (const Invite& invite : invites) {
        auto item = std::make_shared<InviteInboxItem>();
        item->Id = invite.Id;
        item->CreatedAt = invite.CreatedAt;
        if (invite.Inviter) item->Sender = invite.Inviter;
        // A missing team becomes an empty TeamData, so Team is not null on these items, whereas a
        // missing inviter leaves Sender at its default.
        item->Team = invite.Team ? invite.Team : std::make_shared<TeamData>();
        items.push_back(std::move(item));
    }
    for (const JoinRequest& request : joinRequests) {
        auto item = std::make_shared<JoinRequestInboxItem>();
        item->Id = request.Id;
        item->CreatedAt = request.CreatedAt;
        if (request.Profile) item->Sender = request.Profile;
        items.push_back(std::move(item));
    }
    repository_->SetInboxItems(items);
}

Inbox::Inbox(std::shared_ptr<IInboxItemRepository> repository, std::shared_ptr<ISynchronizer> synchronizer,
             std::shared_ptr<IInboxState> inboxState, std::shared_ptr<ITeamInboxOperations> teamOperations,
             std::shared_ptr<IInboxItemContributionRegistry> contributions)
    : repository_(std::move(repository)), synchronizer_(std::move(synchronizer)),
      inboxState_(std::move(inboxState)), teamOperations_(std::move(teamOperations)),
      contributions_(std::move(contributions)) {
    repositoryUpdated_ = repository_->ItemsUpdated().Subscribe([this] { itemsUpdated_.Raise(); });
    stateUpdated_ = inboxState_->StateChanged().Subscribe([this] { stateChanged_.Raise(); });
}

// The time stamp comes by value so that the coroutine frame owns it, however late the routine
// runs.
Fibers::Routine Inbox::UpdateUnreadItemsCount(std::string lastUpdateTimestamp) {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetNewInboxItemCountResult>>>();
    co_yield teamOperations_->GetNewItemsCount(std::move(lastUpdateTimestamp), result);
    // A failed call keeps the previous count, unlike Synchronize, where it counts as an empty
    // list.
    if (!result->value || !result->value->DidCompleteWithoutErrors()) co_return;
    // 2 join requests, 1 invite and 1 unclaimed contribution give 4.
    inboxState_->SetUnreadItemsCount(result->value->JoinRequestsCount + result->value->InvitesCount +
                                     UnclaimedContributions());
}

std::int32_t Inbox::UnclaimedContributions() const {
    std::int32_t count = 0;
    for (const auto& retriever : contributions_->Retrievers())
        if (retriever->HasUnclaimedItem()) ++count;
    return count;
}

} // namespace KorvaneModules::Teams
