#include "social/user_support/cloud/SupportCloudRequests.h"

#include "core/json/JsonSerializer.h"
#include "services/cloud/request/CloudResponse.h"

namespace KorvaneModules::UserSupport::Cloud::Requests {

namespace Api = KorvaneCloud::Api;
using KorvaneCloud::RequestManagement::CloudResponseBase;

std::shared_ptr<CloudResponse>
CloudResponse::FromICloudResponse(const KorvaneCloud::RequestManagement::ICloudResponse* response) {
    if (response == nullptr)
        return std::make_shared<CloudResponse>(false, CloudResponseBase::NoResponseDataErrorInfo);
    return std::make_shared<CloudResponse>(response->WasSuccessful(), response->GetErrorInfo());
}

template <class Dto>
Fibers::Routine MessagesConversion::Convert(std::vector<Dto> messages,
                                            std::shared_ptr<std::vector<Model::Message>> into) {
    auto input = std::make_shared<std::vector<Dto>>(std::move(messages));
    auto output = std::make_shared<std::vector<Model::Message>>();
    auto work = [input, output] {
        output->reserve(input->size());
        for (const Dto& dto : *input) {
            auto table =
                JsonSerializer::ObjectToHashtable(static_cast<const Api::UserSupportMessageDTO&>(dto));
            if (!table) continue;
            auto message = JsonSerializer::HashtableToObject<Model::Message>(JSON::Value(std::move(*table)));
            if (message) output->push_back(std::move(*message));
        }
    };
    std::shared_ptr<RuntimeTools::IThreadEnumerator> thread =
        threads_ != nullptr ? threads_->CreateThreadEnumerator() : nullptr;
    if (thread == nullptr) {
        work();
    } else {
        co_yield thread->Run(work);
    }
    *into = std::move(*output);
}

Fibers::Routine GetAllCloudRequest::Execute() {
    auto web = requestFactory->CreateUserSupportConversationsGetAllV2Request(Api::NullParameters{}, Priority);
    co_yield web->Execute();
    auto webResponse = web->GetResponse();
    SetResponse(webResponse.get());
    if (webResponse == nullptr || !webResponse->WasSuccessful()) co_return;
    auto result = webResponse->GetResult();
    auto converted = std::make_shared<std::vector<Model::Message>>();
    if (result != nullptr && result->Messages.has_value())
        co_yield conversion_.Convert(*result->Messages, converted);
    Messages = std::move(*converted);
}

Fibers::Routine FetchUnreadCloudRequest::Execute() {
    auto web =
        requestFactory->CreateUserSupportConversationCheckUnreadV2Request(Api::NullParameters{}, Priority);
    co_yield web->Execute();
    auto webResponse = web->GetResponse();
    SetResponse(webResponse.get());
    if (webResponse == nullptr || !webResponse->WasSuccessful()) co_return;
    auto result = webResponse->GetResult();
    auto converted = std::make_shared<std::vector<Model::Message>>();
    if (result != nullptr && result->Messages.has_value())
        co_yield conversion_.Convert(*result->Messages, converted);
    unread_ = std::move(*converted);
}

Fibers::Routine SubmitCloudRequest::Execute() {
    auto message = std::make_shared<Api::UserSupportMessageCreateDTO>();
    message->Body = MessageData.Message;
    message->SenderEmail = MessageData.Email;
    message->SenderName = MessageData.Name;
    message->Context = MessageData.Context;
    message->FileAttachments.emplace();
    for (const Model::UploadedFile& file : MessageData.Files) {
        Api::UserSupportFileAttachmentDTO dto;
        dto.Url = file.Url;
        dto.FileType = file.FileType;
        dto.FileName = file.FileName;
        message->FileAttachments->push_back(std::move(dto));
    }
    message->Meta = MessageMetaData;
    Api::UserSupportConversationsSubmitParameters parameters;
    parameters.Message = std::move(message);
    auto web = requestFactory->CreateUserSupportConversationsSubmitRequest(std::move(parameters), Priority);
    co_yield web->Execute();
    SetResponse(web->GetResponse().get());
}

Fibers::Routine SetReadCloudRequest::Execute() {
    Api::UserSupportConversationsSetConversationsReadParameters parameters;
    parameters.Read = true;
    auto web =
        requestFactory->CreateUserSupportConversationsSetConversationsReadRequest(parameters, Priority);
    co_yield web->Execute();
    SetResponse(web->GetResponse().get());
}

Fibers::Routine ClaimMessageAttachmentsCloudRequest::Execute() {
    Api::UserSupportConversationsClaimAttachmentsParameters parameters;
    parameters.MessageId = MessageId;
    parameters.AttachmentNames = AttachmentNames;
    auto web = requestFactory->CreateUserSupportConversationsClaimAttachmentsRequest(std::move(parameters),
                                                                                     Priority);
    co_yield web->Execute();
    auto webResponse = web->GetResponse();
    SetResponse(webResponse.get());
    if (webResponse != nullptr && webResponse->WasSuccessful()) {
        auto result = webResponse->GetResult();
        if (result != nullptr && result->ClaimedAttachments.has_value())
            claimed_ = AttachmentsConverter::ConvertToAttachmentItems(*result->ClaimedAttachments);
    }
    if (NotifyListeners) NotifyListeners(claimed_);
}

Fibers::Routine ApplyBackupCloudRequest::Execute() {
    Api::UserSupportBackupParameters parameters;
    parameters.MessageId = MessageId;
    auto web =
        requestFactory->CreateUserSupportConversationsApplyBackupRequest(std::move(parameters), Priority);
    co_yield web->Execute();
    SetResponse(web->GetResponse().get());
}

Fibers::Routine DismissBackupCloudRequest::Execute() {
    Api::UserSupportBackupParameters parameters;
    parameters.MessageId = MessageId;
    auto web =
        requestFactory->CreateUserSupportConversationsDismissBackupRequest(std::move(parameters), Priority);
    co_yield web->Execute();
    SetResponse(web->GetResponse().get());
}

Fibers::Routine UploadParametersRequest::Execute() {
    auto web = requestFactory->CreateUserSupportConversationsGeneratePartialUploadRequestRequest(
        Api::NullParameters{}, Priority);
    co_yield web->Execute();
    auto webResponse = web->GetResponse();
    SetResponse(webResponse.get());
    if (webResponse == nullptr || !webResponse->WasSuccessful()) co_return;
    auto result = webResponse->GetResult();
    if (result == nullptr || result->Result == nullptr) co_return;
    auto parameters = std::make_shared<CloudResponses::ImageUploadParameters>();
    parameters->PostUrl = result->Result->PostUrl;
    parameters->PartialRequest = std::make_shared<CloudResponses::PartialRequest>();
    if (const auto& form = result->Result->PartialRequest) {
        parameters->PartialRequest->AWSAccessKeyId = form->AWSAccessKeyId;
        parameters->PartialRequest->Policy = form->Policy;
        parameters->PartialRequest->Signature = form->Signature;
        parameters->PartialRequest->Acl = form->Acl;
        parameters->PartialRequest->CacheControl = form->CacheControl;
        parameters->PartialRequest->Key = form->Key;
    }
    parameters_ = std::move(parameters);
}

std::vector<AttachmentItem>
AttachmentsConverter::ConvertToAttachmentItems(const std::vector<Api::UserSupportAttachmentDTO>& claimed) {
    std::vector<AttachmentItem> items;
    for (const Api::UserSupportAttachmentDTO& dto : claimed)
        if (dto.Claimed) items.push_back(AttachmentItem{dto.Name.value_or(""), dto.Amount});
    return items;
}

std::shared_ptr<GetAllCloudRequest> CloudRequestFactory::CreateGetAll() {
    return std::make_shared<GetAllCloudRequest>(requestFactory_, threads_);
}
std::shared_ptr<FetchUnreadCloudRequest> CloudRequestFactory::CreateFetchUnread() {
    return std::make_shared<FetchUnreadCloudRequest>(requestFactory_, threads_);
}
std::shared_ptr<SubmitCloudRequest> CloudRequestFactory::CreateSubmit() {
    return std::make_shared<SubmitCloudRequest>(requestFactory_);
}
std::shared_ptr<SetReadCloudRequest> CloudRequestFactory::CreateSetRead() {
    return std::make_shared<SetReadCloudRequest>(requestFactory_);
}
std::shared_ptr<ClaimMessageAttachmentsCloudRequest> CloudRequestFactory::CreateClaimMessageAttachments() {
    return std::make_shared<ClaimMessageAttachmentsCloudRequest>(requestFactory_);
}
std::shared_ptr<ApplyBackupCloudRequest> CloudRequestFactory::CreateApplyBackup() {
    return std::make_shared<ApplyBackupCloudRequest>(requestFactory_);
}
std::shared_ptr<DismissBackupCloudRequest> CloudRequestFactory::CreateDismissBackup() {
    return std::make_shared<DismissBackupCloudRequest>(requestFactory_);
}
std::shared_ptr<UploadParametersRequest> CloudRequestFactory::CreateUploadParameters() {
    return std::make_shared<UploadParametersRequest>(requestFactory_);
}

Fibers::Routine CloudRequestsSequence::Execute() {
    invalid_.clear();
    while (!queue_.empty()) {
        std::shared_ptr<ICloudRequest> request = std::move(queue_.front());
        queue_.pop_front();
        co_yield request->Execute();
        std::shared_ptr<ICloudResponse> response = request->GetResponse();
        if (response != nullptr && request->IsValid(*response)) {
            RequestSuccess(request, response);
        } else {
            invalid_.push_back(RequestLog{request, response});
            RequestFailed(request, response);
        }
    }
    Complete();
}

std::string CloudRequestsSequence::ErrorText() const {
    if (invalid_.empty() || invalid_.front().Request == nullptr) return "Unknown error";
    return "Request failed: " + invalid_.front().Request->Name();
}

} // namespace KorvaneModules::UserSupport::Cloud::Requests
