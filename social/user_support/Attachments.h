#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport {

// One gift of a support message.
struct AttachmentItem {
    std::string ItemId;
    std::int32_t Amount = 0;
};

enum class AttachmentDisplayType : std::int32_t { Number = 0, Boolean = 1, Time = 2 };

namespace Exporting {

// One attachment kind as the support staff's tools offer it. The tools read the kind's name from
// "type", written from Type just before encoding; decoding leaves Type as it is.
struct AttachmentData final : public KorvaneModules::JSON::IJsonSerializationCallback {
    using DisplayType = AttachmentDisplayType;

    AttachmentData() = default;
    AttachmentData(std::string gameEnum, std::string name, std::string description, std::int32_t displayGroup,
                   std::optional<std::string> displayGroupName, std::int32_t maxAmount,
                   AttachmentDisplayType type, std::string typeValue)
        : GameEnum(std::move(gameEnum)), Name(std::move(name)), Description(std::move(description)),
          DisplayGroup(displayGroup), DisplayGroupName(std::move(displayGroupName)), MaxAmount(maxAmount),
          Type(type), TypeValue(std::move(typeValue)) {}

    std::string GameEnum;
    std::string Name;
    std::string Description;
    std::int32_t DisplayGroup = 0;
    // Missing for a kind listed under no named group: encoded as null, not as an empty name.
    std::optional<std::string> DisplayGroupName;
    std::int32_t MaxAmount = 500;
    AttachmentDisplayType Type = AttachmentDisplayType::Number;
    std::string TypeValue;

    bool operator==(const AttachmentData& o) const {
        return GameEnum == o.GameEnum && Name == o.Name && Description == o.Description &&
               DisplayGroup == o.DisplayGroup && DisplayGroupName == o.DisplayGroupName &&
               MaxAmount == o.MaxAmount && Type == o.Type && TypeValue == o.TypeValue;
    }

    void PreSerialize() override;
    void PostDeserialize() override {}
};

// "number", "boolean" or "time".
std::string DisplayTypeName(AttachmentDisplayType type);

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AttachmentData>& r);

} // namespace Exporting

using Exporting::AttachmentData;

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

class ISupportedAttachmentsCollector {
public:
    virtual ~ISupportedAttachmentsCollector() = default;
    virtual void AddProvider(std::shared_ptr<ISupportedAttachments> provider) = 0;
    virtual void Collect() = 0;
    virtual bool IsAttachmentSupported(const std::string& attachmentName) = 0;
};

// Collects the supported names once the providers have any: while every provider answers with
// none, each question asks them all again; after a non-empty answer, late providers are not asked.
class SupportedAttachmentsCollector final : public ISupportedAttachmentsCollector {
public:
    SupportedAttachmentsCollector() = default;
    explicit SupportedAttachmentsCollector(std::vector<std::shared_ptr<ISupportedAttachments>> providers)
        : providers_(std::move(providers)) {}

    void AddProvider(std::shared_ptr<ISupportedAttachments> provider) override;
    void Collect() override;
    // Exact, case-sensitive.
    bool IsAttachmentSupported(const std::string& attachmentName) override;

    bool IsClaimable(const AttachmentItem& attachment) { return IsAttachmentSupported(attachment.ItemId); }
    const std::vector<std::string>& SupportedIds() {
        Collect();
        return names_;
    }

private:
    std::vector<std::shared_ptr<ISupportedAttachments>> providers_;
    std::vector<std::string> names_;
};

} // namespace KorvaneModules::UserSupport
