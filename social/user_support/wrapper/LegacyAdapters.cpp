/*
 * Keeps the older conversation and unread-message interfaces working on top of the wrapper
 * service. Signals are passed on through subscriptions made in the constructors, and both adapters
 * read their lists through one filter that drops silent messages.
 */
#include "social/user_support/wrapper/LegacyAdapters.h"

namespace KorvaneModules::UserSupport::Service {

namespace {

std::vector<Model::Message> NonSilentUnread(const std::shared_ptr<IWrapperUserSupportService>& service) {
    std::vector<Model::Message> messages;
    auto conversation = service != nullptr ? service->Conversation() : nullptr;
    if (conversation == nullptr) return messages;
    // UnreadMessages returns a vector by value, so moving messages out of it leaves the thread
    // untouched. Three unread messages with one silent give two.
    for (Model::Message& message : conversation->UnreadMessages()) {
        if (!message.IsSilent) messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace

LegacyConversations::LegacyConversations(std::shared_ptr<IWrapperUserSupportService> service)
    : service_(std::move(service)) {
    // Without a service there is nothing to subscribe to; the signals stay quiet and the list is
    // empty.
    if (service_ == nullptr) return;
    loadedSubscription_ = service_->Loaded().Subscribe([this] { loaded_.Raise(); });
    attachmentsClaimedSubscription_ =
        service_->AttachmentsClaimed().Subscribe([this] { attachmentsClaimed_.Raise(); });
}

std::vector<Model::Message> LegacyConversations::GetUnreadConversationMessages() {
    return NonSilentUnread(service_);
}

LegacyUnreadMessages::LegacyUnreadMessages(std::shared_ptr<IWrapperUserSupportService> service)
    : service_(std::move(service)) {
    auto conversation = service_ != nullptr ? service_->Conversation() : nullptr;
    if (conversation == nullptr) return;
    // The list is read anew on each update, and the signal is raised even when that list is empty.
    updatedSubscription_ = conversation->Updated().Subscribe(
        [this] { newMessagesAvailable_.Raise(GetNewMessagesAvailableOnServer()); });
}

std::vector<Model::Message> LegacyUnreadMessages::GetNewMessagesAvailableOnServer() {
    return NonSilentUnread(service_);
}

NullUnreadMessages::NullUnreadMessages() {
    newMessagesAvailable_.Subscribe([](std::vector<Model::Message>) {}).Detach();
}

} // namespace KorvaneModules::UserSupport::Service
