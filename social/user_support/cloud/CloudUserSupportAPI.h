#pragma once

#include "social/user_support/Attachments.h"
#include "social/user_support/cloud/SupportCloudRequests.h"
#include "social/user_support/model/SupportModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport::API {

using ErrorCallback = std::function<void(const std::string&)>;

// The support conversation's calls to the back end. Callbacks may be empty; they run on the main
// thread inside the pooled fiber that ran the call.
class IUserSupportAPI {
public:
    virtual ~IUserSupportAPI() = default;
    virtual void GetMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                             ErrorCallback onError) = 0;
    virtual void SubmitMessage(Model::SubmitMessageData messageData, JSON::Hashtable metaData,
                               std::function<void()> onSuccess, ErrorCallback onError) = 0;
    virtual void MarkAsRead(std::function<void()> onSuccess, ErrorCallback onError) = 0;
    virtual void ClaimMessageAttachments(const Model::Message& message,
                                         std::function<void(std::vector<AttachmentItem>)> onSuccess,
                                         ErrorCallback onError) = 0;
    virtual void
    ClaimMessagesAttachments(const std::vector<Model::Message>& messages,
                             std::function<void(std::vector<AttachmentItem>)> onEachMessageClaimed,
                             std::function<void()> onSuccess, ErrorCallback onError) = 0;
    virtual void BackupApplied(const Model::Message& message, std::function<void()> onSuccess,
                               ErrorCallback onError) = 0;
    virtual void DismissBackup(const Model::Message& message, std::function<void()> onSuccess,
                               ErrorCallback onError) = 0;
    virtual void FetchUnreadMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                                     ErrorCallback onError) = 0;
};

} // namespace KorvaneModules::UserSupport::API

namespace KorvaneModules::UserSupport::Cloud {

class CloudUserSupportAPI final : public API::IUserSupportAPI {
public:
    CloudUserSupportAPI(std::shared_ptr<Requests::ICloudRequestFactory> requestFactory,
                        std::shared_ptr<ISupportedAttachmentsCollector> supportedAttachments)
        : requestFactory_(std::move(requestFactory)), supportedAttachments_(std::move(supportedAttachments)) {
    }

    void GetMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                     API::ErrorCallback onError) override;
    void SubmitMessage(Model::SubmitMessageData messageData, JSON::Hashtable metaData,
                       std::function<void()> onSuccess, API::ErrorCallback onError) override;
    void MarkAsRead(std::function<void()> onSuccess, API::ErrorCallback onError) override;
    void ClaimMessageAttachments(const Model::Message& message,
                                 std::function<void(std::vector<AttachmentItem>)> onSuccess,
                                 API::ErrorCallback onError) override;
    void ClaimMessagesAttachments(const std::vector<Model::Message>& messages,
                                  std::function<void(std::vector<AttachmentItem>)> onEachMessageClaimed,
                                  std::function<void()> onSuccess, API::ErrorCallback onError) override;
    void BackupApplied(const Model::Message& message, std::function<void()> onSuccess,
                       API::ErrorCallback onError) override;
    void DismissBackup(const Model::Message& message, std::function<void()> onSuccess,
                       API::ErrorCallback onError) override;
    void FetchUnreadMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                             API::ErrorCallback onError) override;

    // The unclaimed names of a message that the game can grant, in attachment order.
    std::vector<std::string> ClaimableNames(const Model::Message& message) const;

private:
    void Start(std::vector<std::shared_ptr<Requests::ICloudRequest>> requests,
               std::function<void()> onSuccess, API::ErrorCallback onError);

    std::shared_ptr<Requests::ICloudRequestFactory> requestFactory_;
    std::shared_ptr<ISupportedAttachmentsCollector> supportedAttachments_;
};

} // namespace KorvaneModules::UserSupport::Cloud
