/*
 * Declares the service through which the rest of the support code reads and changes the
 * conversation. Operations return at once or hand back a request, and their results come through
 * callbacks; the shared Conversation is updated before the success callback runs. Metadata and
 * attachment providers should be registered before the operations that rely on them, since a
 * message carries only what is registered when it is sent.
 */
#pragma once

#include "social/user_support/Attachments.h"
#include "social/user_support/cloud/CloudUserSupportAPI.h"
#include "social/user_support/metadata/MessageMetaData.h"
#include "social/user_support/model/SupportModel.h"
#include "social/user_support/model/SupportUser.h"
#include "social/user_support/uploading/ImageUploader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport::Service {

using ErrorCallback = API::ErrorCallback;

// The one entry point of the support conversation: it owns the thread and the support user, and
// carries out each operation with an action made for that call.
class UserSupportService {
public:
    // Handed to the support user by both constructors; the service itself does not measure names.
    static constexpr std::size_t MAX_USER_NAME_LENGTH = 50;
    // Sent as the text of an image message; the image itself travels as an entry in the message's
    // file list.
    static constexpr const char* ImageMessageText = "This is a message containing an image link.";

    // The system info and the application query feed the device metadata; absent, their keys are
    // left out.
    UserSupportService(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                       std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
                       std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo = nullptr,
                       std::shared_ptr<Localization::IApplicationQuery> application = nullptr,
                       std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads = nullptr);
    // Over a given client and uploader, for tests.
    UserSupportService(std::shared_ptr<API::IUserSupportAPI> api,
                       std::shared_ptr<ImageUploading::IImageUploader> imageUploader,
                       std::shared_ptr<SupportedAttachmentsCollector> supportedAttachments,
                       std::shared_ptr<DataProviders::MessageMetaDataRegistry> metaData,
                       std::shared_ptr<IUserStorageFactory> userStorage);

    // The same object for the life of the service: reloads replace its messages, not the pointer,
    // so a caller may keep it.
    const std::shared_ptr<Model::Conversation>& Conversation() const { return conversation_; }
    const std::shared_ptr<UserSupport::User>& User() const { return user_; }

    // Does nothing when the service was built without a registry.
    void RegisterMessageMetaData(std::shared_ptr<DataProviders::IMessageMetaData> metaData);
    void RegisterSupportedAttachments(std::shared_ptr<ISupportedAttachments> attachments);

    // Either callback may be left empty here. On failure the messages already held stay in place.
    void FetchConversation(std::function<void(Model::Conversation&)> onSuccess, ErrorCallback onError);
    // onSuccess means that the message was sent and the thread reloaded. The context goes out with
    // this one message and is not kept.
    void SubmitMessage(std::string message, std::function<void()> onSuccess, ErrorCallback onError,
                       std::optional<std::string> context = std::nullopt,
                       std::optional<std::string> nameOverride = std::nullopt);
    // The returned request comes from the uploader and stands for the upload, not for the
    // submission and reload that follow.
    std::shared_ptr<ImageUploading::ImageUploadRequest>
    SubmitImage(std::shared_ptr<const Engine::Texture2D> image, std::function<void()> onSuccess,
                ErrorCallback onError);
    // Replaces the unread messages of the conversation, then passes the same list to the caller.
    void FetchUnreadMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                             ErrorCallback onError);
    void MarkMessagesAsRead(std::function<void()> onSuccess, ErrorCallback onError);
    // Works on the message passed in and does not change the conversation.
    void ClaimAttachment(const Model::Message& message,
                         std::function<void(std::vector<AttachmentItem>)> onSuccess, ErrorCallback onError);
    void ClaimAttachments(const std::vector<Model::Message>& messages,
                          std::function<void(std::vector<AttachmentItem>)> onEachMessageClaimed,
                          std::function<void()> onSuccess, ErrorCallback onError);
    void ApplyBackup(const Model::Message& message, std::function<void()> onSuccess, ErrorCallback onError);
    // On success the whole thread is reloaded before onSuccess is called.
    void DismissBackup(const Model::Message& message, std::function<void()> onSuccess, ErrorCallback onError);

private:
    // Made with the service and never null, so callbacks use it without a check.
    std::shared_ptr<Model::Conversation> conversation_ = std::make_shared<Model::Conversation>();
    std::shared_ptr<SupportedAttachmentsCollector> supportedAttachments_;
    std::shared_ptr<DataProviders::MessageMetaDataRegistry> metaData_;
    // Shared with pending callbacks, which need it for the reload after the first answer.
    std::shared_ptr<API::IUserSupportAPI> api_;
    std::shared_ptr<ImageUploading::IImageUploader> imageUploader_;
    std::shared_ptr<UserSupport::User> user_;
};

} // namespace KorvaneModules::UserSupport::Service
