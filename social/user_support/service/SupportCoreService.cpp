/*
 * Carries out the operations of the support conversation through the cloud API and keeps one
 * shared Conversation in step with the answers. Sending a message, and applying or dismissing a
 * backup, first tells the server and then reloads the whole thread, so the local copy is replaced
 * and not edited. An image takes one step more: upload, submit with the returned url, reload. The
 * callbacks made here hold shared pointers to what they need and not the service itself, so an
 * answer may arrive after the service is gone.
 */
#include "social/user_support/service/SupportCoreService.h"

#include "platform/system/Guid.h"

namespace KorvaneModules::UserSupport::Service {

namespace Actions {

// Reloads the whole thread and installs it; the conversation is untouched on failure.
void Reload(const std::shared_ptr<API::IUserSupportAPI>& api,
            const std::shared_ptr<Model::Conversation>& conversation, std::function<void()> onSuccess,
            ErrorCallback onError) {
    api->GetMessages(
        [conversation, onSuccess](std::vector<Model::Message> messages) {
            // Installed before onSuccess runs, so a callback that reads the conversation finds the
            // new thread.
            conversation->SetMessages(messages);
            // Callers may pass an empty callback; calling an empty std::function would throw.
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

// Sends one message, then reloads the thread.
void SubmitThenReload(const std::shared_ptr<API::IUserSupportAPI>& api,
                      const std::shared_ptr<Model::Conversation>& conversation,
                      const std::shared_ptr<DataProviders::MessageMetaDataRegistry>& metaData,
                      Model::SubmitMessageData data, std::function<void()> onSuccess, ErrorCallback onError) {
    // The metadata is gathered at the moment of sending, which for an image is after its upload.
    // Without a registry the message goes out with an empty table.
    JSON::Hashtable table = metaData ? metaData->CreateMetaData() : JSON::Hashtable{};
    // onError is copied and not moved because it serves both steps. A failed submission skips the
    // reload; a failed reload reports an error although the message itself was already submitted.
    api->SubmitMessage(
        std::move(data), std::move(table),
        [api, conversation, onSuccess, onError] { Reload(api, conversation, onSuccess, onError); }, onError);
}

} // namespace Actions

UserSupportService::UserSupportService(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                                       std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
                                       std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                       std::shared_ptr<Localization::IApplicationQuery> application,
                                       std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads) {
    // Filled in before the request factory below is built, since that factory takes it.
    if (threads == nullptr) threads = std::make_shared<RuntimeTools::ThreadEnumeratorFactory>();
    auto requests =
        std::make_shared<Cloud::Requests::CloudRequestFactory>(std::move(requestFactory), threads);
    // The client gets this same collector, so providers added later through
    // RegisterSupportedAttachments land in the object the client was built with.
    supportedAttachments_ = std::make_shared<SupportedAttachmentsCollector>();
    api_ = std::make_shared<Cloud::CloudUserSupportAPI>(requests, supportedAttachments_);
    metaData_ = std::make_shared<DataProviders::MessageMetaDataRegistry>();
    // Only this constructor registers the install id metadata; the other one takes its registry as
    // given.
    metaData_->Register(std::make_shared<DataProviders::InstallIdMessageMetaData>(
        std::move(installId), std::move(systemInfo), std::move(application)));
    // The uploader shares the request factory with the client, so the pointer is copied here.
    imageUploader_ = std::make_shared<ImageUploading::ImageUploader>(
        requests, std::make_shared<ImageUploading::AmazonImageUploadRequestFactory>());
    user_ = std::make_shared<UserSupport::User>(std::make_shared<UserStorageFactory>(), MAX_USER_NAME_LENGTH);
}

// The collector and the registry may be null: registering then does nothing, and messages carry
// empty metadata. The client and the uploader are called without a check and must be present.
UserSupportService::UserSupportService(std::shared_ptr<API::IUserSupportAPI> api,
                                       std::shared_ptr<ImageUploading::IImageUploader> imageUploader,
                                       std::shared_ptr<SupportedAttachmentsCollector> supportedAttachments,
                                       std::shared_ptr<DataProviders::MessageMetaDataRegistry> metaData,
                                       std::shared_ptr<IUserStorageFactory> userStorage)
    : supportedAttachments_(std::move(supportedAttachments)), metaData_(std::move(metaData)),
      api_(std::move(api)), imageUploader_(std::move(imageUploader)),
      user_(std::make_shared<UserSupport::User>(std::move(userStorage), MAX_USER_NAME_LENGTH)) {}

void UserSupportService::RegisterMessageMetaData(std::shared_ptr<DataProviders::IMessageMetaData> metaData) {
    if (metaData_) metaData_->Register(std::move(metaData));
}

void UserSupportService::RegisterSupportedAttachments(std::shared_ptr<ISupportedAttachments> attachments) {
    if (supportedAttachments_) supportedAttachments_->AddProvider(std::move(attachments));
}

// The callback receives the live conversation by reference, not a snapshot: a later reload changes
// the same object.
void UserSupportService::FetchConversation(std::function<void(Model::Conversation&)> onSuccess,
                                           ErrorCallback onError) {
    auto conversation = conversation_;
    Actions::Reload(
        api_, conversation,
        [conversation, onSuccess] {
            if (onSuccess) onSuccess(*conversation);
        },
        std::move(onError));
}

void UserSupportService::SubmitMessage(std::string message, std::function<void()> onSuccess,
                                       ErrorCallback onError, std::optional<std::string> context,
                                       std::optional<std::string> nameOverride) {
    Model::SubmitMessageData data;
    data.Message = std::move(message);
    // A given override wins even when it is an empty string; only an absent one falls back to the
    // name of the support user.
    data.Name = nameOverride ? *nameOverride : user_->GetName();
    data.Email = user_->GetEmail();
    data.Context = std::move(context);
    Actions::SubmitThenReload(api_, conversation_, metaData_, std::move(data), std::move(onSuccess),
                              std::move(onError));
}

// Three requests run in a chain, and onSuccess is called only after the last, the reload. A
// failure at any of them ends the chain and goes to onError.
std::shared_ptr<ImageUploading::ImageUploadRequest>
UserSupportService::SubmitImage(std::shared_ptr<const Engine::Texture2D> image,
                                std::function<void()> onSuccess, ErrorCallback onError) {
    auto api = api_;
    auto conversation = conversation_;
    auto metaData = metaData_;
    auto user = user_;
    return imageUploader_->Upload(
        std::move(image),
        [api, conversation, metaData, user, onSuccess, onError](const std::string& url) {
            Model::SubmitMessageData data;
            data.Message = ImageMessageText;
            // Name and email are read once the upload has ended, so a change made while it ran is
            // the one sent.
            data.Name = user->GetName();
            data.Email = user->GetEmail();
            // A new Guid in the name keeps two uploaded images from sharing a file name.
            data.Files.push_back(Model::UploadedFile{url, "image/png",
                                                     "userSupport-" + System::Guid::NewGuid().ToString("D")});
            Actions::SubmitThenReload(api, conversation, metaData, std::move(data), onSuccess, onError);
        },
        [onError](const std::string& error) {
            if (onError) onError(error);
        });
}

void UserSupportService::FetchUnreadMessages(std::function<void(std::vector<Model::Message>)> onSuccess,
                                             ErrorCallback onError) {
    auto conversation = conversation_;
    api_->FetchUnreadMessages(
        [conversation, onSuccess](std::vector<Model::Message> fetched) {
            // Must come before the call below, which moves the list away; in the other order the
            // conversation would store a moved-from list.
            conversation->SetUnreadMessages(fetched);
            if (onSuccess) onSuccess(std::move(fetched));
        },
        std::move(onError));
}

void UserSupportService::MarkMessagesAsRead(std::function<void()> onSuccess, ErrorCallback onError) {
    auto conversation = conversation_;
    api_->MarkAsRead(
        [conversation, onSuccess] {
            // The local marks change only after the server has accepted, so a failed request
            // leaves the messages unread here too.
            conversation->MarkAllMessagesAsRead();
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void UserSupportService::ClaimAttachment(const Model::Message& message,
                                         std::function<void(std::vector<AttachmentItem>)> onSuccess,
                                         ErrorCallback onError) {
    // No reload follows a claim: the conversation is not updated here, and the claimed items reach
    // the caller through onSuccess.
    api_->ClaimMessageAttachments(message, std::move(onSuccess), std::move(onError));
}

void UserSupportService::ClaimAttachments(
    const std::vector<Model::Message>& messages,
    std::function<void(std::vector<AttachmentItem>)> onEachMessageClaimed, std::function<void()> onSuccess,
    ErrorCallback onError) {
    api_->ClaimMessagesAttachments(messages, std::move(onEachMessageClaimed), std::move(onSuccess),
                                   std::move(onError));
}

void UserSupportService::ApplyBackup(const Model::Message& message, std::function<void()> onSuccess,
                                     ErrorCallback onError) {
    auto api = api_;
    auto conversation = conversation_;
    // This only reports that the backup was applied; restoring the data is not done here. The
    // reload then brings in the server's state of the thread.
    api_->BackupApplied(
        message,
        [api, conversation, onSuccess, onError] { Actions::Reload(api, conversation, onSuccess, onError); },
        onError);
}

void UserSupportService::DismissBackup(const Model::Message& message, std::function<void()> onSuccess,
                                       ErrorCallback onError) {
    auto api = api_;
    auto conversation = conversation_;
    // Same path as ApplyBackup with a different report: if it fails, there is no reload and the
    // thread stays as it was.
    api_->DismissBackup(
        message,
        [api, conversation, onSuccess, onError] { Actions::Reload(api, conversation, onSuccess, onError); },
        onError);
}

} // namespace KorvaneModules::UserSupport::Service
