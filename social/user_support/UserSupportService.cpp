#include "social/user_support/UserSupportService.h"

#include "social/user_support/UserSupportDisplayers.h"

#include <algorithm>

namespace KorvaneModules::UserSupport {

std::vector<SupportMessage> InMemoryConversation::UnreadMessages() const {
    std::vector<SupportMessage> unread;
    for (const SupportMessage& message : messages_) {
        if (!message.IsRead) unread.push_back(message);
    }
    return unread;
}

void InMemoryConversation::Add(SupportMessage message) {
    messages_.push_back(std::move(message));
    updated_.Raise();
}

void InMemoryConversation::MarkAllRead() {
    for (SupportMessage& message : messages_)
        message.IsRead = true;
    updated_.Raise();
}

void InMemoryUserSupportService::Load(std::shared_ptr<InMemoryConversation> conversation) {
    conversation_ = conversation ? std::move(conversation) : std::make_shared<InMemoryConversation>();
    loaded_.Raise();
}

void InMemoryUserSupportService::ClaimAttachments() {
    if (attachmentsListener_ == nullptr) return;
    // The listener may add messages, which moves the list: each message is reached by index anew.
    const std::size_t count = conversation_->Messages().size();
    for (std::size_t i = 0; i < count; ++i) {
        SupportMessage& message = conversation_->MutableMessages()[i];
        if (message.HasAdsOffGift && !message.AdsOffClaimed) {
            message.AdsOffClaimed = true;
            attachmentsListener_->AdsOffClaimed();
        }
        SupportMessage& claimed = conversation_->MutableMessages()[i];
        if (claimed.AttachmentsClaimed) continue;
        std::vector<AttachmentItem> claimable;
        std::vector<AttachmentItem> kept;
        for (const AttachmentItem& attachment : claimed.Attachments) {
            if (supportedAttachments_ != nullptr && supportedAttachments_->IsClaimable(attachment)) {
                claimable.push_back(attachment);
            } else {
                kept.push_back(attachment);
            }
        }
        claimed.AttachmentsClaimed = true;
        claimed.Attachments = std::move(kept);
        const bool silent = claimed.IsSilent;
        if (claimable.empty()) continue;
        if (silent) {
            attachmentsListener_->AttachmentClaimedSilently(std::move(claimable), [] {});
        } else {
            attachmentsListener_->AttachmentClaimed(std::move(claimable), [] {});
        }
    }
    conversation_->Updated().Raise();
}

bool RecordingUserSupportDisplayers::IsViewShowing(std::type_index view) {
    return std::find(showing_.begin(), showing_.end(), view) != showing_.end();
}

void RecordingUserSupportDisplayers::ShowView(std::type_index view) {
    showRequests_.push_back(view);
    if (!IsViewShowing(view)) showing_.push_back(view);
}

void RecordingUserSupportDisplayers::HideView(std::type_index view) {
    std::erase(showing_, view);
}

} // namespace KorvaneModules::UserSupport
