#pragma once

#include "social/user_support/model/SupportModel.h"

#include <vector>

namespace KorvaneModules::UserSupport::Attachments {

// The ads-off gift is granted as soon as a thread loads and never shown as an attachment.
class AdsOffProcessor {
public:
    static constexpr const char* AdsOff = "AdsOff";

    std::vector<Model::Message>
    FindMessagesWithUnclaimedAdsOff(const std::vector<Model::Message>& messages) const;
    // Removes every "AdsOff" attachment, claimed or not.
    void FilterAdsOff(std::vector<Model::Message>& messages) const;

private:
    static bool HasUnclaimedAdsOff(const Model::Message& message);
};

} // namespace KorvaneModules::UserSupport::Attachments
