#include "social/user_support/uploading/ImageUploader.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Guid.h"
#include "social/user_support/uploading/UploadForms.h"

namespace KorvaneModules::UserSupport::ImageUploading {

AmazonUploadRequest::AmazonUploadRequest(
    std::shared_ptr<Cloud::CloudResponses::ImageUploadParameters> parameters,
    std::shared_ptr<const Engine::Texture2D> image, double timeoutSeconds)
    : parameters_(std::move(parameters)), image_(std::move(image)),
      uuid_(System::Guid::NewGuid().ToString("D")), timeoutSeconds_(timeoutSeconds) {}

std::string AmazonUploadRequest::ObjectName() const {
    std::string prefix;
    if (parameters_ && parameters_->PartialRequest) prefix = parameters_->PartialRequest->Key.value_or("");
    return prefix + "_" + uuid_ + ".png";
}

std::string AmazonUploadRequest::ImageUrlOf() const {
    return (parameters_ ? parameters_->PostUrl.value_or("") : std::string()) + ObjectName();
}

Fibers::Routine AmazonUploadRequest::Execute() {
    const std::string postUrl = parameters_ ? parameters_->PostUrl.value_or("") : std::string();
    if (!IsAllowedUploadUrl(postUrl)) {
        error_ = "The upload address is not secure";
        co_return;
    }
    Cloud::CloudResponses::PartialRequest form;
    if (parameters_->PartialRequest) form = *parameters_->PartialRequest;
    const std::string name = ObjectName();
    MultipartForm multipart("----support-" + System::Guid::NewGuid().ToString("N"));
    multipart.AddField("AWSAccessKeyId", form.AWSAccessKeyId.value_or(""));
    multipart.AddField("policy", form.Policy.value_or(""));
    multipart.AddField("signature", form.Signature.value_or(""));
    multipart.AddField("acl", form.Acl.value_or(""));
    multipart.AddField("Cache-Control", form.CacheControl.value_or(""));
    multipart.AddField("key", name);
    multipart.AddField("fileName", name);
    multipart.AddField("Content-Type", "image/png");
    multipart.SetFile("file", name, "image/png", image_ ? image_->EncodeToPNG() : std::string());

    auto request = std::make_shared<Engine::WebRequest>(Engine::WebRequest::kPost, postUrl);
    request->SetUploadData(multipart.Body(), multipart.ContentType());
    request->SetTimeout(timeoutSeconds_);
    request->SetMaxResponseBytes(AmazonErrorResponse::MaxAnswerLength);
    request->SetUrlCheck([](const std::string& url) -> std::optional<std::string> {
        if (IsAllowedUploadUrl(url)) return std::nullopt;
        return "The upload address is not secure";
    });
    request->Send();
    while (!request->isDone())
        co_yield nullptr;
    if (std::string failed = request->error(); !failed.empty()) {
        error_ = std::move(failed);
        co_return;
    }
    AmazonErrorResponse answer;
    answer.Parse(request->text());
    error_ = answer.ErrorCode();
    if (*error_ == AmazonErrorResponse::NO_ERROR) imageUrl_ = ImageUrlOf();
}

void ImageUploadRequest::Cancel() {
    if (fiber_ != nullptr) fiber_->Terminate();
}

bool ImageUploadRequest::IsCancelled() const {
    return fiber_ == nullptr || fiber_->IsTerminated();
}

namespace {

Fibers::Routine UploadRoutine(std::shared_ptr<Cloud::Requests::ICloudRequestFactory> requests,
                              std::shared_ptr<IAmazonImageUploadRequestFactory> uploads,
                              std::shared_ptr<const Engine::Texture2D> image,
                              std::function<void(const std::string&)> onComplete,
                              std::function<void(const std::string&)> onFailed) {
    auto parametersRequest = requests->CreateUploadParameters();
    co_yield parametersRequest->Execute();
    auto parameters = parametersRequest->GetParameters();
    if (parameters == nullptr) {
        auto response = parametersRequest->GetResponse();
        if (onFailed) onFailed(response ? response->GetErrorInfo() : "Unknown error");
        co_return;
    }
    auto upload = uploads->Create(std::move(parameters), std::move(image));
    co_yield upload->Execute();
    const std::string error = upload->Error().value_or("Unknown error");
    if (error == AmazonErrorResponse::NO_ERROR) {
        if (onComplete) onComplete(upload->ImageUrl().value_or(""));
    } else if (onFailed) {
        onFailed(error);
    }
}

} // namespace

std::shared_ptr<ImageUploadRequest>
ImageUploader::Upload(std::shared_ptr<const Engine::Texture2D> image,
                      std::function<void(const std::string&)> onUploadComplete,
                      std::function<void(const std::string&)> onUploadFailed) {
    // A fiber of its own, not a pooled one: a pooled fiber goes back to the pool when the upload
    // ends, and a late Cancel on the handle would then stop whatever runs on it next.
    auto fiber =
        std::make_shared<Fibers::Fiber>(UploadRoutine(requestFactory_, uploadFactory_, std::move(image),
                                                      std::move(onUploadComplete), std::move(onUploadFailed)),
                                        Fibers::FiberBucket::Update);
    latest_ = std::make_shared<ImageUploadRequest>(std::move(fiber));
    return latest_;
}

} // namespace KorvaneModules::UserSupport::ImageUploading
