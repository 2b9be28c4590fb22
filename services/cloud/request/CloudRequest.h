#pragma once

#include "platform/system/Exceptions.h"
#include "services/cloud/request/ICloudRequestRunner.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

template <class T> class ICloudRequest {
public:
    virtual ~ICloudRequest() = default;
    // Run once inside a fiber.
    virtual Fibers::Routine Execute() = 0;
    // None before Execute has finished.
    virtual std::shared_ptr<T> GetResponse() const = 0;
};

// A single-use call of one endpoint: T is ICloudResponseGeneric<R> for the result record R.
template <class T> class CloudRequest : public ICloudRequest<T> {
public:
    CloudRequest(std::shared_ptr<ICloudRequestRunner> cloudRequestRunner, CloudDto parametersBody,
                 KorvaneRequest::RequestPriority requestPriority, CloudResponseMaker makeResponse)
        : cloudRequestRunner(std::move(cloudRequestRunner)), parametersBody(std::move(parametersBody)),
          RequestPriority(requestPriority), makeResponse_(std::move(makeResponse)) {}

    virtual std::string Endpoint() const = 0;
    virtual RequestManagement::AuthenticationMode AuthenticationMode() const = 0;

    Fibers::Routine Execute() override {
        if (result)
            throw System::InvalidOperationException(
                "This request has already been executed. Create a new instance to run another request!");
        result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ICloudResponse>>>();
        return cloudRequestRunner->ExecuteRequest(CloudRequestCall{Endpoint(), parametersBody,
                                                                   RequestPriority, AuthenticationMode(),
                                                                   makeResponse_},
                                                  result);
    }

    std::shared_ptr<T> GetResponse() const override {
        if (!result) return nullptr;
        return std::dynamic_pointer_cast<T>(result->value);
    }

    std::shared_ptr<ICloudRequestRunner> cloudRequestRunner;
    CloudDto parametersBody;
    CloudResponseBox result;
    KorvaneRequest::RequestPriority RequestPriority;

private:
    CloudResponseMaker makeResponse_;
};

// A compile-time text, so that a request class can carry its path as a template argument.
template <std::size_t N> struct EndpointPath {
    constexpr EndpointPath(const char (&text)[N]) {
        std::copy_n(text, N, value);
    } // NOLINT: implicit on purpose
    char value[N];
};

// The request class family of the catalogue: parameters P, result R, a constant path and mode.
template <class P, class R, EndpointPath Path, AuthenticationMode Mode>
class EndpointRequest : public CloudRequest<ICloudResponseGeneric<R>> {
public:
    using Parameters = P;
    using Result = R;

    EndpointRequest(std::shared_ptr<ICloudRequestRunner> cloudRequestRunner,
                    std::shared_ptr<const P> requestBody, KorvaneRequest::RequestPriority requestPriority)
        : CloudRequest<ICloudResponseGeneric<R>>(std::move(cloudRequestRunner),
                                                 CloudDto::Of<P>(std::move(requestBody)), requestPriority,
                                                 &MakeResponse) {}

    std::string Endpoint() const override { return Path.value; }
    RequestManagement::AuthenticationMode AuthenticationMode() const override { return Mode; }

private:
    static std::shared_ptr<ICloudResponse>
    MakeResponse(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator) {
        return std::make_shared<CloudResponse<R>>(std::move(threadEnumerator));
    }
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
