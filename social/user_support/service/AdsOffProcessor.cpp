/*
 * Finds and strips the ads-off gift in a thread's messages. The search has to come before the
 * filter: it looks for the very attachments that the filter deletes.
 */
#include "social/user_support/service/AdsOffProcessor.h"

#include <algorithm>

namespace KorvaneModules::UserSupport::Attachments {

// An "AdsOff" that is already claimed does not count, nor does an attachment without a name.
bool AdsOffProcessor::HasUnclaimedAdsOff(const Model::Message& message) {
    if (!message.Attachments.has_value()) return false;
    return std::any_of(
        message.Attachments->begin(), message.Attachments->end(),
        [](const Model::Attachment& a) { return a.Name.has_value() && *a.Name == AdsOff && !a.Claimed; });
}

std::vector<Model::Message>
AdsOffProcessor::FindMessagesWithUnclaimedAdsOff(const std::vector<Model::Message>& messages) const {
    std::vector<Model::Message> found;
    for (const Model::Message& message : messages)
        if (HasUnclaimedAdsOff(message)) found.push_back(message);
    return found;
}

void AdsOffProcessor::FilterAdsOff(std::vector<Model::Message>& messages) const {
    for (Model::Message& message : messages) {
        if (!message.Attachments.has_value()) continue;
        // A message whose only attachment was "AdsOff" keeps a present but empty list.
        std::erase_if(*message.Attachments,
                      [](const Model::Attachment& a) { return a.Name.has_value() && *a.Name == AdsOff; });
    }
}

} // namespace KorvaneModules::UserSupport::Attachments
