#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport {

// One gift of a support message.
struct AttachmentItem {
    std::string ItemId;
    std::int32_t Amount = 0;
};

enum class AttachmentDisplayType : std::int32_t { Number = 0, Boolean = 1, Time = 2 };

// One attachment kind as the support staff's tools offer it.
struct AttachmentData {
    std::string GameEnum;
    std::string Name;
    std::string Description;
    std::int32_t DisplayGroup = 0;
    std::string DisplayGroupName;
    std::int32_t MaxAmount = 0;
    AttachmentDisplayType Type = AttachmentDisplayType::Number;
    std::string TypeValue;

    bool operator==(const AttachmentData&) const = default;
};

// The game's answer to claimed gifts. The lists are the game's to shorten as it takes items.
class IAttachmentsListener {
public:
    virtual ~IAttachmentsListener() = default;
    virtual void AttachmentClaimed(std::vector<AttachmentItem> attachments,
                                   std::function<void()> claimedCelebrationCompleteCallback) = 0;
    virtual void AttachmentClaimedSilently(std::vector<AttachmentItem> attachments,
                                           std::function<void()> onAttachmentsClaimedComplete) = 0;
    virtual void AdsOffClaimed() = 0;
};

// Which attachment kinds the game can claim.
class ISupportedAttachments {
public:
    virtual ~ISupportedAttachments() = default;
    virtual std::vector<std::string> GetSupportedAttachments() = 0;
    virtual std::vector<AttachmentData> GetAttachmentData() = 0;
};

// Collects the supported ids once, on first need; an attachment is claimable when its id is
// among them.
class SupportedAttachmentsCollector {
public:
    explicit SupportedAttachmentsCollector(std::vector<std::shared_ptr<ISupportedAttachments>> sources)
        : sources_(std::move(sources)) {}

    bool IsClaimable(const AttachmentItem& attachment);
    const std::vector<std::string>& SupportedIds();

private:
    std::vector<std::shared_ptr<ISupportedAttachments>> sources_;
    std::vector<std::string> ids_;
    bool collected_ = false;
};

} // namespace KorvaneModules::UserSupport
