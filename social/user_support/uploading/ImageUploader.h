#pragma once

#include "core/fibers/Routine.h"
#include "social/user_support/cloud/SupportCloudRequests.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture2D;
}
namespace Fibers {
class Fiber;
}

namespace KorvaneModules::UserSupport::ImageUploading {

class IAmazonUploadRequest {
public:
    virtual ~IAmazonUploadRequest() = default;
    virtual std::optional<std::string> Error() const = 0;
    virtual std::optional<std::string> ImageUrl() const = 0;
    virtual Fibers::Routine Execute() = 0;
};

// Posts one picture as PNG to the object store through the back end's pre-signed form.
class AmazonUploadRequest final : public IAmazonUploadRequest {
public:
    // The post gives up after this long: a store that never answers must not hold the player.
    static constexpr double TimeoutSeconds = 60;

    AmazonUploadRequest(std::shared_ptr<Cloud::CloudResponses::ImageUploadParameters> parameters,
                        std::shared_ptr<const Engine::Texture2D> image,
                        double timeoutSeconds = TimeoutSeconds);

    std::optional<std::string> Error() const override { return error_; }
    std::optional<std::string> ImageUrl() const override { return imageUrl_; }
    Fibers::Routine Execute() override;

    // The key prefix, "_", the request's UUID and ".png".
    std::string ObjectName() const;
    std::string ImageUrlOf() const;

private:
    std::shared_ptr<Cloud::CloudResponses::ImageUploadParameters> parameters_;
    std::shared_ptr<const Engine::Texture2D> image_;
    std::string uuid_;
    double timeoutSeconds_;
    std::optional<std::string> error_;
    std::optional<std::string> imageUrl_;
};

class IAmazonImageUploadRequestFactory {
public:
    virtual ~IAmazonImageUploadRequestFactory() = default;
    virtual std::shared_ptr<IAmazonUploadRequest>
    Create(std::shared_ptr<Cloud::CloudResponses::ImageUploadParameters> parameters,
           std::shared_ptr<const Engine::Texture2D> image) = 0;
};

class AmazonImageUploadRequestFactory final : public IAmazonImageUploadRequestFactory {
public:
    explicit AmazonImageUploadRequestFactory(double timeoutSeconds = AmazonUploadRequest::TimeoutSeconds)
        : timeoutSeconds_(timeoutSeconds) {}
    std::shared_ptr<IAmazonUploadRequest>
    Create(std::shared_ptr<Cloud::CloudResponses::ImageUploadParameters> parameters,
           std::shared_ptr<const Engine::Texture2D> image) override {
        return std::make_shared<AmazonUploadRequest>(std::move(parameters), std::move(image),
                                                     timeoutSeconds_);
    }

private:
    double timeoutSeconds_;
};

// The caller's handle on one upload.
class ImageUploadRequest {
public:
    explicit ImageUploadRequest(std::shared_ptr<Fibers::Fiber> fiber) : fiber_(std::move(fiber)) {}
    // The upload stops where it waits and calls nothing.
    void Cancel();
    // Also true once the upload has ended, either way.
    bool IsCancelled() const;

private:
    std::shared_ptr<Fibers::Fiber> fiber_;
};

class IImageUploader {
public:
    virtual ~IImageUploader() = default;
    virtual std::shared_ptr<ImageUploadRequest>
    Upload(std::shared_ptr<const Engine::Texture2D> image,
           std::function<void(const std::string&)> onUploadComplete,
           std::function<void(const std::string&)> onUploadFailed) = 0;
};

// Each upload keeps its own callbacks, so an earlier upload still running never reports to a
// later caller.
class ImageUploader final : public IImageUploader {
public:
    ImageUploader(std::shared_ptr<Cloud::Requests::ICloudRequestFactory> requestFactory,
                  std::shared_ptr<IAmazonImageUploadRequestFactory> uploadFactory)
        : requestFactory_(std::move(requestFactory)), uploadFactory_(std::move(uploadFactory)) {}

    std::shared_ptr<ImageUploadRequest>
    Upload(std::shared_ptr<const Engine::Texture2D> image,
           std::function<void(const std::string&)> onUploadComplete,
           std::function<void(const std::string&)> onUploadFailed) override;

private:
    std::shared_ptr<Cloud::Requests::ICloudRequestFactory> requestFactory_;
    std::shared_ptr<IAmazonImageUploadRequestFactory> uploadFactory_;
    // Keeps the latest upload running when its caller lets go of the handle.
    std::shared_ptr<ImageUploadRequest> latest_;
};

} // namespace KorvaneModules::UserSupport::ImageUploading
