#pragma once

#include "core/fibers/Routine.h"
#include "core/json/Value.h"
#include "foundation/runtime_tools/ThreadEnumerator.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/user_support/Attachments.h"
#include "social/user_support/model/SupportModel.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport::Cloud::CloudResponses {

struct PartialRequest {
    std::optional<std::string> AWSAccessKeyId;
    std::optional<std::string> Policy;
    std::optional<std::string> Signature;
    std::optional<std::string> Acl;
    std::optional<std::string> CacheControl;
    std::optional<std::string> Key;
};

// The client's own copy of a pre-signed upload: only the form fields and the address are filled.
struct ImageUploadParameters {
    std::shared_ptr<CloudResponses::PartialRequest> PartialRequest;
    std::optional<std::string> PostUrl;
    std::optional<std::string> ContentType;
    std::optional<std::string> FileName;
    std::vector<std::uint8_t> File;
};

} // namespace KorvaneModules::UserSupport::Cloud::CloudResponses

namespace KorvaneModules::UserSupport::Cloud::Requests {

class ICloudResponse {
public:
    virtual ~ICloudResponse() = default;
    virtual bool WasSuccessful() const = 0;
    virtual std::string GetErrorInfo() const = 0;
};

class CloudResponse final : public ICloudResponse {
public:
    CloudResponse(bool wasSuccessful, std::string errorInfo)
        : wasSuccessful(wasSuccessful), errorInfo(std::move(errorInfo)) {}
    // No answer at all reads as a failure with the pipeline's own text.
    static std::shared_ptr<CloudResponse>
    FromICloudResponse(const KorvaneCloud::RequestManagement::ICloudResponse* response);

    bool WasSuccessful() const override { return wasSuccessful; }
    std::string GetErrorInfo() const override { return errorInfo; }

    bool wasSuccessful = false;
    std::string errorInfo;
};

class ICloudRequest {
public:
    virtual ~ICloudRequest() = default;
    // Absent before Execute has ended.
    virtual std::shared_ptr<ICloudResponse> GetResponse() const = 0;
    virtual Fibers::Routine Execute() = 0;
    virtual bool IsValid(const ICloudResponse& response) const = 0;
    // The class name the error text of a failed operation carries.
    virtual std::string Name() const = 0;
};

// One single-use support call over the web service's pipeline.
class CloudRequest : public ICloudRequest {
public:
    explicit CloudRequest(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
        : requestFactory(std::move(requestFactory)) {}

    std::shared_ptr<ICloudResponse> GetResponse() const override { return response; }
    bool IsValid(const ICloudResponse& r) const override { return r.WasSuccessful(); }

protected:
    void SetResponse(const KorvaneCloud::RequestManagement::ICloudResponse* webResponse) {
        response = CloudResponse::FromICloudResponse(webResponse);
    }

    static constexpr KorvaneRequest::RequestPriority Priority = KorvaneRequest::RequestPriority::Default;
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<ICloudResponse> response;
};

// Turns back-end messages into thread records off the main thread; the work owns its input.
class MessagesConversion {
public:
    explicit MessagesConversion(std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads)
        : threads_(std::move(threads)) {}
    template <class Dto>
    Fibers::Routine Convert(std::vector<Dto> messages, std::shared_ptr<std::vector<Model::Message>> into);

private:
    std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads_;
};

class GetAllCloudRequest final : public CloudRequest {
public:
    GetAllCloudRequest(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                       std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads)
        : CloudRequest(std::move(requestFactory)), conversion_(std::move(threads)) {}
    Fibers::Routine Execute() override;
    std::string Name() const override { return "GetAllCloudRequest"; }

    // Absent until a successful call has been converted.
    std::optional<std::vector<Model::Message>> Messages;

private:
    MessagesConversion conversion_;
};

class FetchUnreadCloudRequest final : public CloudRequest {
public:
    FetchUnreadCloudRequest(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                            std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads)
        : CloudRequest(std::move(requestFactory)), conversion_(std::move(threads)) {}
    Fibers::Routine Execute() override;
    std::string Name() const override { return "FetchUnreadCloudRequest"; }
    const std::vector<Model::Message>& GetUnreadMessagesList() const { return unread_; }

private:
    MessagesConversion conversion_;
    std::vector<Model::Message> unread_;
};

class SubmitCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Routine Execute() override;
    std::string Name() const override { return "SubmitCloudRequest"; }

    Model::SubmitMessageData MessageData;
    JSON::Hashtable MessageMetaData;
};

class SetReadCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Routine Execute() override;
    std::string Name() const override { return "SetReadCloudRequest"; }
};

class ClaimMessageAttachmentsCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Routine Execute() override;
    std::string Name() const override { return "ClaimMessageAttachmentsCloudRequest"; }
    const std::vector<AttachmentItem>& GetClaimedAttachments() const { return claimed_; }

    std::string MessageId;
    std::vector<std::string> AttachmentNames;
    // Told after every call, with nothing after a failure.
    std::function<void(std::vector<AttachmentItem>)> NotifyListeners;

private:
    std::vector<AttachmentItem> claimed_;
};

class ApplyBackupCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Routine Execute() override;
    std::string Name() const override { return "ApplyBackupCloudRequest"; }
    std::string MessageId;
};

class DismissBackupCloudRequest final : public CloudRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Routine Execute() override;
    std::string Name() const override { return "DismissBackupCloudRequest"; }
    std::string MessageId;
};

class IGetUploadUrlRequest : public virtual ICloudRequest {
public:
    // Absent unless the call succeeded.
    virtual std::shared_ptr<CloudResponses::ImageUploadParameters> GetParameters() const = 0;
};

class UploadParametersRequest final : public CloudRequest, public IGetUploadUrlRequest {
public:
    using CloudRequest::CloudRequest;
    Fibers::Routine Execute() override;
    std::string Name() const override { return "UploadParametersRequest"; }
    std::shared_ptr<ICloudResponse> GetResponse() const override { return CloudRequest::GetResponse(); }
    bool IsValid(const ICloudResponse& r) const override { return CloudRequest::IsValid(r); }
    std::shared_ptr<CloudResponses::ImageUploadParameters> GetParameters() const override {
        return parameters_;
    }

private:
    std::shared_ptr<CloudResponses::ImageUploadParameters> parameters_;
};

// Claimed objects with "claimed" true, as items to grant.
struct AttachmentsConverter {
    static std::vector<AttachmentItem>
    ConvertToAttachmentItems(const std::vector<KorvaneCloud::Api::UserSupportAttachmentDTO>& claimed);
};

class ICloudRequestFactory {
public:
    virtual ~ICloudRequestFactory() = default;
    virtual std::shared_ptr<GetAllCloudRequest> CreateGetAll() = 0;
    virtual std::shared_ptr<FetchUnreadCloudRequest> CreateFetchUnread() = 0;
    virtual std::shared_ptr<SubmitCloudRequest> CreateSubmit() = 0;
    virtual std::shared_ptr<SetReadCloudRequest> CreateSetRead() = 0;
    virtual std::shared_ptr<ClaimMessageAttachmentsCloudRequest> CreateClaimMessageAttachments() = 0;
    virtual std::shared_ptr<ApplyBackupCloudRequest> CreateApplyBackup() = 0;
    virtual std::shared_ptr<DismissBackupCloudRequest> CreateDismissBackup() = 0;
    virtual std::shared_ptr<UploadParametersRequest> CreateUploadParameters() = 0;
};

class CloudRequestFactory final : public ICloudRequestFactory {
public:
    CloudRequestFactory(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                        std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads)
        : requestFactory_(std::move(requestFactory)), threads_(std::move(threads)) {}
    std::shared_ptr<GetAllCloudRequest> CreateGetAll() override;
    std::shared_ptr<FetchUnreadCloudRequest> CreateFetchUnread() override;
    std::shared_ptr<SubmitCloudRequest> CreateSubmit() override;
    std::shared_ptr<SetReadCloudRequest> CreateSetRead() override;
    std::shared_ptr<ClaimMessageAttachmentsCloudRequest> CreateClaimMessageAttachments() override;
    std::shared_ptr<ApplyBackupCloudRequest> CreateApplyBackup() override;
    std::shared_ptr<DismissBackupCloudRequest> CreateDismissBackup() override;
    std::shared_ptr<UploadParametersRequest> CreateUploadParameters() override;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threads_;
};

struct RequestLog {
    std::shared_ptr<ICloudRequest> Request;
    std::shared_ptr<ICloudResponse> Response;
};

// Runs its requests one after another; a failed one is logged and the rest still run.
class CloudRequestsSequence {
public:
    explicit CloudRequestsSequence(std::vector<std::shared_ptr<ICloudRequest>> requests)
        : queue_(requests.begin(), requests.end()) {}

    std::function<void()> Complete = [] {};
    std::function<void(const std::shared_ptr<ICloudRequest>&, const std::shared_ptr<ICloudResponse>&)>
        RequestSuccess = [](const auto&, const auto&) {};
    std::function<void(const std::shared_ptr<ICloudRequest>&, const std::shared_ptr<ICloudResponse>&)>
        RequestFailed = [](const auto&, const auto&) {};

    const std::vector<RequestLog>& InvalidRequests() const { return invalid_; }
    bool Success() const { return invalid_.empty(); }
    Fibers::Routine Execute();
    // "Request failed: " and the first failed class, or "Unknown error" when none was logged.
    std::string ErrorText() const;

private:
    std::deque<std::shared_ptr<ICloudRequest>> queue_;
    std::vector<RequestLog> invalid_;
};

} // namespace KorvaneModules::UserSupport::Cloud::Requests
