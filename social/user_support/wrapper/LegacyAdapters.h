/*
 * Declares two older interfaces, each with an adapter over the wrapper service and a null version.
 * The adapters own their signals and repeat the service's events on them, while the message lists
 * are read from the service on request. The null versions return empty lists and a count of zero,
 * so callers can use them without checking for a missing service.
 */
#pragma once

#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <memory>
#include <vector>

namespace KorvaneModules::UserSupport::Service {

// Deprecated: use IWrapperUserSupportService.
class IConversations {
public:
    virtual ~IConversations() = default;
    virtual Engine::Signal<>& Loaded() = 0;
    virtual Engine::Signal<>& AttachmentsClaimed() = 0;
    // Returns a list of its own, which the caller may change freely.
    virtual std::vector<Model::Message> GetUnreadConversationMessages() = 0;
};

// Deprecated: use IWrapperConversation.
class IUnreadMessages {
public:
    virtual ~IUnreadMessages() = default;
    // In the adapter the list raised leaves out silent messages, just as
    // GetNewMessagesAvailableOnServer does.
    virtual Engine::Signal<std::vector<Model::Message>>& NewMessagesAvailable() = 0;
    virtual int GetNumberOfUnreadMessagesAvailableOnServer() = 0;
    virtual std::vector<Model::Message> GetNewMessagesAvailableOnServer() = 0;
};

// Deprecated: use IWrapperUserSupportService.
class LegacyConversations final : public IConversations {
public:
    // Accepts a null service; the adapter then behaves like NullConversations.
    explicit LegacyConversations(std::shared_ptr<IWrapperUserSupportService> service);

    // Returns the adapter's own signal, so the reference is valid even without a service.
    Engine::Signal<>& Loaded() override { return loaded_; }
    Engine::Signal<>& AttachmentsClaimed() override { return attachmentsClaimed_; }
    std::vector<Model::Message> GetUnreadConversationMessages() override;

private:
    std::shared_ptr<IWrapperUserSupportService> service_;
    Engine::Signal<> loaded_;
    Engine::Signal<> attachmentsClaimed_;
    // Declared after the signals and the service pointer, so the subscriptions are destroyed
    // first, while both are still there.
    Engine::Subscription loadedSubscription_;
    Engine::Subscription attachmentsClaimedSubscription_;
};

// Deprecated: use IWrapperConversation. Counts what the thread holds; it never asks the server.
class LegacyUnreadMessages final : public IUnreadMessages {
public:
    explicit LegacyUnreadMessages(std::shared_ptr<IWrapperUserSupportService> service);

    Engine::Signal<std::vector<Model::Message>>& NewMessagesAvailable() override {
        return newMessagesAvailable_;
    }
    int GetNumberOfUnreadMessagesAvailableOnServer() override {
        // Counts the filtered list itself, so the number agrees with what
        // GetNewMessagesAvailableOnServer returns at that moment. It copies the messages to do so.
        return static_cast<int>(GetNewMessagesAvailableOnServer().size());
    }
    std::vector<Model::Message> GetNewMessagesAvailableOnServer() override;

private:
    std::shared_ptr<IWrapperUserSupportService> service_;
    Engine::Signal<std::vector<Model::Message>> newMessagesAvailable_;
    Engine::Subscription updatedSubscription_;
};

// Deprecated: use IWrapperUserSupportService.
class NullConversations final : public IConversations {
public:
    // Can be subscribed to like the adapter's signal, though nothing in this class raises it.
    Engine::Signal<>& Loaded() override { return loaded_; }
    Engine::Signal<>& AttachmentsClaimed() override { return attachmentsClaimed_; }
    std::vector<Model::Message> GetUnreadConversationMessages() override { return {}; }

private:
    Engine::Signal<> loaded_;
    Engine::Signal<> attachmentsClaimed_;
};

// Deprecated: use IWrapperConversation.
class NullUnreadMessages final : public IUnreadMessages {
public:
    NullUnreadMessages();

    Engine::Signal<std::vector<Model::Message>>& NewMessagesAvailable() override {
        return newMessagesAvailable_;
    }
    int GetNumberOfUnreadMessagesAvailableOnServer() override { return 0; }
    std::vector<Model::Message> GetNewMessagesAvailableOnServer() override { return {}; }

private:
    Engine::Signal<std::vector<Model::Message>> newMessagesAvailable_;
};

} // namespace KorvaneModules::UserSupport::Service
