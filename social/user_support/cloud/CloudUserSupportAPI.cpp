#include "social/user_support/cloud/CloudUserSupportAPI.h"

#include "core/fibers/FiberCtrl.h"

namespace KorvaneModules::UserSupport::Cloud {

using namespace Requests;

namespace {

Fibers::Routine RunSequence(std::shared_ptr<CloudRequestsSequence> sequence, std::function<void()> onSuccess,
                            API::ErrorCallback onError) {
    co_yield sequence->Execute();
    if (sequence->Success()) {
        if (onSuccess) onSuccess();
    } else if (onError) {
        onError(sequence->ErrorText());
    }
}

} // namespace

void CloudUserSupportAPI::Start(std::vector<std::shared_ptr<ICloudRequest>> requests,
                                std::function<void()> onSuccess, API::ErrorCallback onError) {
    auto sequence = std::make_shared<CloudRequestsSequence>(std::move(requests));
    Fibers::FiberCtrl::Pool().Run(RunSequence(std::move(sequence), std::move(onSuccess), std::move(onError)),
                                  false);
}

void CloudUserSupportAPI::GetMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                                      API::ErrorCallback onError) {
    auto request = requestFactory_->CreateGetAll();
    Start(
        {request},
        [request, onSuccess] {
            if (onSuccess) onSuccess(request->Messages.value_or(std::vector<Model::Message>()));
        },
        std::move(onError));
}

void CloudUserSupportAPI::SubmitMessage(Model::SubmitMessageData messageData, JSON::Hashtable metaData,
                                        std::function<void()> onSuccess, API::ErrorCallback onError) {
    auto request = requestFactory_->CreateSubmit();
    request->MessageData = std::move(messageData);
    request->MessageMetaData = std::move(metaData);
    Start({request}, std::move(onSuccess), std::move(onError));
}

void CloudUserSupportAPI::MarkAsRead(std::function<void()> onSuccess, API::ErrorCallback onError) {
    Start({requestFactory_->CreateSetRead()}, std::move(onSuccess), std::move(onError));
}

std::vector<std::string> CloudUserSupportAPI::ClaimableNames(const Model::Message& message) const {
    std::vector<std::string> names;
    for (const Model::Attachment& attachment : message.GetUnclaimedAttachments()) {
        const std::string name = attachment.Name.value_or("");
        if (supportedAttachments_ != nullptr && supportedAttachments_->IsAttachmentSupported(name))
            names.push_back(name);
    }
    return names;
}

void CloudUserSupportAPI::ClaimMessageAttachments(const Model::Message& message,
                                                  std::function<void(std::vector<AttachmentItem>)> onSuccess,
                                                  API::ErrorCallback onError) {
    std::vector<std::string> names = ClaimableNames(message);
    if (names.empty()) {
        if (onSuccess) onSuccess({});
        return;
    }
    auto request = requestFactory_->CreateClaimMessageAttachments();
    request->MessageId = message.Id.value_or("");
    request->AttachmentNames = std::move(names);
    Start(
        {request},
        [request, onSuccess] {
            if (onSuccess) onSuccess(request->GetClaimedAttachments());
        },
        std::move(onError));
}

void CloudUserSupportAPI::ClaimMessagesAttachments(
    const std::vector<Model::Message>& messages,
    std::function<void(std::vector<AttachmentItem>)> onEachMessageClaimed, std::function<void()> onSuccess,
    API::ErrorCallback onError) {
    std::vector<std::shared_ptr<ICloudRequest>> requests;
    for (const Model::Message& message : messages) {
        std::vector<std::string> names = ClaimableNames(message);
        if (names.empty()) continue;
        auto request = requestFactory_->CreateClaimMessageAttachments();
        request->MessageId = message.Id.value_or("");
        request->AttachmentNames = std::move(names);
        request->NotifyListeners = onEachMessageClaimed;
        requests.push_back(std::move(request));
    }
    if (requests.empty()) {
        if (onSuccess) onSuccess();
        return;
    }
    Start(std::move(requests), std::move(onSuccess), std::move(onError));
}

void CloudUserSupportAPI::BackupApplied(const Model::Message& message, std::function<void()> onSuccess,
                                        API::ErrorCallback onError) {
    auto request = requestFactory_->CreateApplyBackup();
    request->MessageId = message.Id.value_or("");
    Start({request}, std::move(onSuccess), std::move(onError));
}

void CloudUserSupportAPI::DismissBackup(const Model::Message& message, std::function<void()> onSuccess,
                                        API::ErrorCallback onError) {
    auto request = requestFactory_->CreateDismissBackup();
    request->MessageId = message.Id.value_or("");
    Start({request}, std::move(onSuccess), std::move(onError));
}

void CloudUserSupportAPI::FetchUnreadMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                                              API::ErrorCallback onError) {
    auto request = requestFactory_->CreateFetchUnread();
    Start(
        {request},
        [request, onSuccess] {
            if (onSuccess) onSuccess(request->GetUnreadMessagesList());
        },
        std::move(onError));
}

} // namespace KorvaneModules::UserSupport::Cloud
