#pragma once

#include "platform/engine/core/Signal.h"
#include "social/user_support/Attachments.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport {

// One message of the support conversation, as the game sees it.
struct SupportMessage {
    std::string Id;
    std::string Text;
    // Delivered without telling the player: it never counts as unread on the badge, and its gifts
    // are granted without a presentation.
    bool IsSilent = false;
    bool IsRead = false;
    std::vector<AttachmentItem> Attachments;
    bool AttachmentsClaimed = false;
    bool HasAdsOffGift = false;
    bool AdsOffClaimed = false;
};

class IWrapperConversation {
public:
    virtual ~IWrapperConversation() = default;
    virtual Engine::Signal<>& Updated() = 0;
    virtual std::vector<SupportMessage> UnreadMessages() const = 0;
};

class IWrapperUserSupportService {
public:
    virtual ~IWrapperUserSupportService() = default;
    // Raised when a conversation has been loaded (it may replace the one held before).
    virtual Engine::Signal<>& Loaded() = 0;
    virtual std::shared_ptr<IWrapperConversation> Conversation() const = 0;
};

// A conversation kept in memory: what the game holds until a support back end answers.
class InMemoryConversation final : public IWrapperConversation {
public:
    Engine::Signal<>& Updated() override { return updated_; }
    std::vector<SupportMessage> UnreadMessages() const override;

    const std::vector<SupportMessage>& Messages() const { return messages_; }
    std::vector<SupportMessage>& MutableMessages() { return messages_; }
    void Add(SupportMessage message);
    void MarkAllRead();

private:
    std::vector<SupportMessage> messages_;
    Engine::Signal<> updated_;
};

// The support service without a back end: it holds one in-memory conversation and claims its
// gifts through the game's listener, the way the service does once staff gifts arrive.
class InMemoryUserSupportService final : public IWrapperUserSupportService {
public:
    InMemoryUserSupportService(std::shared_ptr<IAttachmentsListener> attachmentsListener,
                               std::shared_ptr<SupportedAttachmentsCollector> supportedAttachments)
        : attachmentsListener_(std::move(attachmentsListener)),
          supportedAttachments_(std::move(supportedAttachments)),
          conversation_(std::make_shared<InMemoryConversation>()) {}

    Engine::Signal<>& Loaded() override { return loaded_; }
    std::shared_ptr<IWrapperConversation> Conversation() const override { return conversation_; }
    const std::shared_ptr<InMemoryConversation>& InMemory() const { return conversation_; }

    // Replaces the conversation and raises Loaded.
    void Load(std::shared_ptr<InMemoryConversation> conversation);
    // Claims the gifts of every message not claimed yet: the ads-off gift first, then the
    // claimable attachments (silently for silent messages). Unclaimable ones stay on the message.
    void ClaimAttachments();

private:
    std::shared_ptr<IAttachmentsListener> attachmentsListener_;
    std::shared_ptr<SupportedAttachmentsCollector> supportedAttachments_;
    std::shared_ptr<InMemoryConversation> conversation_;
    Engine::Signal<> loaded_;
};

} // namespace KorvaneModules::UserSupport
