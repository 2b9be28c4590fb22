/*
 * Turns the inbox's join requests into chat messages and answers them from their chat entries. A
 * message carries the id of its inbox item, and that id is what accepting or rejecting sends back.
 * A successful answer refreshes first the inbox and then the chat, while a failed one leaves both
 * as they were.
 */
#include "social/team_chat/ChatJoinRequests.h"

#include "social/teams/TeamInboxItems.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <algorithm>

namespace KorvaneModules::Teams {

std::vector<std::shared_ptr<IRequestChatMessage>>
JoinRequestChatMessageExtractor::ExtractMessages(const KorvaneCloud::Api::GetTeamChatResult&) {
    std::vector<std::shared_ptr<IRequestChatMessage>> messages;
    const auto inbox = inbox_.lock();
    // The weak pointer is empty once the inbox is gone; the chat then simply has no join requests.
    if (!inbox) return messages;
    for (const auto& item : inbox->GetItems()) {
        if (!item || item->Type != InboxItemTypes::JOIN_REQUEST) continue;
        auto data = std::make_shared<JoinRequestData>();
        data->Id = item->Id;
        data->Sender = item->Sender;
        // The list has one element even without a sender or id, then an empty string, so the count
        // stays at one.
        data->ContributorIds = {item->Sender ? item->Sender->Id.value_or("") : std::string()};
        data->CreatedAt = item->CreatedAt;
        // Must come before the next line, which moves data away.
        auto sender = CreateSender(*data);
        messages.push_back(std::make_shared<JoinRequestChatMessage>(std::move(data), std::move(sender)));
    }
    return messages;
}

void OtherJoinRequestChatListEntryLifecycleHandle::InitializeComponent(OtherJoinRequestChatListEntry* entry) {
    if (!entry) return;
    auto confirm = entry->Confirm().Subscribe([this](const std::shared_ptr<IChatMessage>& message) {
        // One fiber serves all entries, so a press during a running answer is dropped and not
        // queued.
        if (IsAnswering() || !message) return;
        responseFiber_.Start(Accept(message));
    });
    auto deny = entry->Deny().Subscribe([this](const std::shared_ptr<IChatMessage>& message) {
        if (IsAnswering() || !message) return;
        responseFiber_.Start(Reject(message->Id()));
    });
    entries_.emplace_back(entry, std::make_pair(std::move(confirm), std::move(deny)));
}

void OtherJoinRequestChatListEntryLifecycleHandle::TeardownComponent(OtherJoinRequestChatListEntry* entry) {
    // Erasing the element destroys both of the entry's subscriptions with it.
    std::erase_if(entries_, [entry](const auto& e) { return e.first == entry; });
}

Fibers::Routine OtherJoinRequestChatListEntryLifecycleHandle::Accept(std::shared_ptr<IChatMessage> message) {
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    const auto sender = message->Sender();
    co_yield teamOperations_->AcceptJoinRequest(message->Id(), sender ? sender->Id() : std::string(), result);
    if (result->value) co_yield Refresh();
}

Fibers::Routine OtherJoinRequestChatListEntryLifecycleHandle::Reject(std::string requestId) {
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield teamOperations_->RejectJoinRequest(std::move(requestId), result);
    if (result->value) co_yield Refresh();
}

Fibers::Routine OtherJoinRequestChatListEntryLifecycleHandle::Refresh() {
    // The chat's join requests are made from the inbox's items: the inbox first.
    inbox_->Synchronize();
    co_yield inbox_->WaitForSynchronization();
    chat_->Synchronize();
    co_yield chat_->WaitForSynchronization();
}

} // namespace KorvaneModules::Teams
