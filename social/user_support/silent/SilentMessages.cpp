/*
 * Splits a thread into silent and other messages and claims the gifts of the silent ones. Claimed
 * items come back from the support service message by message and go on to the attachments
 * listener.
 */
#include "social/user_support/silent/SilentMessages.h"

#include "social/user_support/service/SupportCoreService.h"

namespace KorvaneModules::UserSupport::SilentMessages {

std::vector<Model::Message>
SilentMessagesHandler::GetSilentMessages(const std::vector<Model::Message>& messages) {
    std::vector<Model::Message> silent;
    for (const Model::Message& message : messages)
        if (message.IsSilent) silent.push_back(message);
    return silent;
}

std::vector<Model::Message>
SilentMessagesHandler::GetNonSilentMessages(const std::vector<Model::Message>& messages) {
    std::vector<Model::Message> loud;
    for (const Model::Message& message : messages)
        if (!message.IsSilent) loud.push_back(message);
    return loud;
}

// Messages with nothing left to claim are dropped first, so a thread whose gifts were all claimed
// sends no request.
void SilentMessagesHandler::ClaimSilentMessages(const std::vector<Model::Message>& silentMessages) {
    std::vector<Model::Message> claimable;
    for (const Model::Message& message : silentMessages)
        if (message.HasUnclaimedAttachment()) claimable.push_back(message);
    if (claimable.empty() || infrastructureService_ == nullptr) return;
    // Copied so that the callback holds the listener itself and does not depend on this handler
    // still being there.
    auto listener = attachmentsListener_;
    infrastructureService_->ClaimAttachments(
        claimable,
        [listener](std::vector<AttachmentItem> items) {
            // A failed claim reports nothing claimed: nothing to grant.
            if (items.empty() || listener == nullptr) return;
            // The empty function is the completion callback: nothing here waits for the grant.
            listener->AttachmentClaimedSilently(std::move(items), [] {});
        },
        nullptr, nullptr);
}

} // namespace KorvaneModules::UserSupport::SilentMessages
