/*
 * Declares the two layers that execute a cloud call and the parts they are built from.
 * CloudRequestRunnerInterceptor and CloudRequestRunner share one interface, so the first can wrap
 * the second and pass its signals on. The runner leaves the sending and timing of an attempt to an
 * ICloudRequestProcessor, and the interceptor leaves the question of whether a call may go ahead
 * to a gate. The routines are coroutines that outlast the call that made them, hence parameters by
 * value and shared ownership of the objects.
 */
#pragma once

#include "foundation/runtime_tools/ThreadEnumerator.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/ICloudRequestRunner.h"
#include "services/cloud/request/RequestQueue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Analytics {
class IInstallId;
}

namespace KorvaneModules::KorvaneCloud::RequestManagement {

namespace RequestWrapper {
class ICloudWebRequest;
class ICloudWebRequestFactory;
} // namespace RequestWrapper

// Declared only: shared_ptr members accept incomplete types, so users of this header do not pull
// in these interfaces.
class IRequestBuilder;
class ICloudRequestResultHandler;
class IResponseFiller;

using WebRequestBox =
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<RequestWrapper::ICloudWebRequest>>>;

// Whole seconds an attempt may take, by priority.
struct RequestTimeoutSettings {
    // With 0 or less the deadline has passed at once: the request is still sent, but counts as
    // timed out unless it is done immediately.
    std::int32_t Default = 30;
    std::int32_t Interactive = 10;
    // A priority other than Interactive gets the Default limit, including one added to the
    // enumeration later.
    std::int32_t GetTimeout(RequestPriority priority) const {
        return priority == RequestPriority::Interactive ? Interactive : Default;
    }
};

class ICloudRequestProcessor {
public:
    // Run reports through the box, which must not be null itself: the finished web request, or
    // null when time ran out. Read it only after the routine has ended.
    virtual ~ICloudRequestProcessor() = default;
    virtual Fibers::Routine Run(std::string url, std::string postData,
                                std::map<std::string, std::string> headers, RequestPriority priority,
                                WebRequestBox box) = 0;
};

// Sends one attempt and polls it each frame until it is done or its deadline (UTC) has passed.
// Made shared: an attempt holds its processor until it ends.
class CloudRequestProcessor final : public ICloudRequestProcessor,
                                    public std::enable_shared_from_this<CloudRequestProcessor> {
public:
    CloudRequestProcessor(RequestTimeoutSettings timeouts,
                          std::shared_ptr<RequestWrapper::ICloudWebRequestFactory> factory,
                          std::shared_ptr<IDateTime> clock)
        : timeouts_(timeouts), factory_(std::move(factory)), clock_(std::move(clock)) {}
    Fibers::Routine Run(std::string url, std::string postData, std::map<std::string, std::string> headers,
                        RequestPriority priority, WebRequestBox box) override;

private:
    // The coroutine behind Run, to be started through Run only, which keeps the processor alive
    // while it uses clock_ and factory_.
    Fibers::Routine Attempt(std::string url, std::string postData, std::map<std::string, std::string> headers,
                            RequestPriority priority, WebRequestBox box);

    RequestTimeoutSettings timeouts_;
    std::shared_ptr<RequestWrapper::ICloudWebRequestFactory> factory_;
    // Read again on each poll, so the deadline follows this clock and not a count of frames.
    std::shared_ptr<IDateTime> clock_;
};

// Stores the install id a response header brings, while none is known.
class SetInstallIdFromHeaderCommand {
public:
    // In lower case, and it has to match the key in the response's header map exactly.
    static constexpr const char* InstallIdHeader = "x-korvane-install-id";
    explicit SetInstallIdFromHeaderCommand(std::shared_ptr<Analytics::IInstallId> installId)
        : installId_(std::move(installId)) {}
    void Execute(const std::shared_ptr<RequestWrapper::ICloudWebRequest>& webRequest);

private:
    std::shared_ptr<Analytics::IInstallId> installId_;
};

// Runs requests one at a time in priority order, retrying once on a rejected nonce. Made shared:
// a request holds its runner until it ends, whoever lets the runner go meanwhile.
class CloudRequestRunner final : public ICloudRequestRunner,
                                 public std::enable_shared_from_this<CloudRequestRunner> {
public:
    CloudRequestRunner(std::shared_ptr<CloudRequestConfiguration> configuration,
                       std::shared_ptr<IRequestBuilder> requestBuilder,
                       std::shared_ptr<IRequestQueue> requestQueue,
                       std::shared_ptr<ICloudRequestResultHandler> resultHandler,
                       std::shared_ptr<IResponseFiller> responseFiller,
                       std::shared_ptr<IAuthenticationProviderRepository> authenticationProviders,
                       std::shared_ptr<ICloudRequestProcessor> processor,
                       std::shared_ptr<Analytics::IInstallId> installId,
                       std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threadEnumerators =
                           std::make_shared<RuntimeTools::ThreadEnumeratorFactory>());

    // Raised once per attempt, so a request retried after a rejected nonce raises it twice, and
    // one refused for want of a login not at all. The same holds for OnHeadersReceived.
    Engine::Signal<const RequestInfo&>& OnRequestStarted() override { return requestStarted_; }
    Engine::Signal<const ResponseInfo&>& OnHeadersReceived() override { return headersReceived_; }
    // The result box must not be null. It holds the response of the last attempt once the routine
    // ends, with failures reported there as well.
    Fibers::Routine ExecuteRequest(CloudRequestCall call, CloudResponseBox result) override;

    // Handed to the response filler as additional info, in place of a web request, when the login
    // is missing.
    static constexpr const char* AuthenticationUnavailableInfo =
        "Authentication unavailable, request aborted...";

private:
    Fibers::Routine Execute(CloudRequestCall call, CloudResponseBox result);
    bool IsAuthenticationAvailable(AuthenticationMode mode);
    // Expects the caller to have obtained a turn and arranged its release, as Execute does; it
    // only locks the queue.
    Fibers::Routine RunRequestAndDoRetries(CloudRequestCall call, CloudResponseBox result);
    // webRequest is null after a time-out or when nothing was sent; additionalInfo is given only
    // in the second case.
    Fibers::Routine FillResponseObject(CloudRequestCall call,
                                       std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest,
                                       CloudResponseBox result, std::optional<std::string> additionalInfo);

    // Its host is read again for each attempt, so a change takes effect with the next one. An
    // empty host also lowers the missing-login message from warning to info.
    std::shared_ptr<CloudRequestConfiguration> configuration_;
    std::shared_ptr<IRequestBuilder> requestBuilder_;
    std::shared_ptr<IRequestQueue> requestQueue_;
    std::shared_ptr<ICloudRequestResultHandler> resultHandler_;
    std::shared_ptr<IResponseFiller> responseFiller_;
    std::shared_ptr<IAuthenticationProviderRepository> authenticationProviders_;
    std::shared_ptr<ICloudRequestProcessor> processor_;
    std::shared_ptr<Analytics::IInstallId> installId_;
    // Supplies a new enumerator for each response, which decides where its body is decoded.
    std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threadEnumerators_;
    Engine::Signal<const RequestInfo&> requestStarted_;
    Engine::Signal<const ResponseInfo&> headersReceived_;
};

// Used by the interceptor, which waits for Register to end before it forwards the call that needed
// it.
class IClientDeviceRegistrator {
public:
    virtual ~IClientDeviceRegistrator() = default;
    // Registers the device and sets the install id when that succeeds.
    virtual Fibers::Routine Register() = 0;
};

// Answering false does not reject a call: it makes the interceptor register the device first.
class IDeviceRegistrationRequestGate {
public:
    virtual ~IDeviceRegistrationRequestGate() = default;
    virtual bool CanBeProcessed(const std::string& endpoint) = 0;
};

// The device registration itself always passes; everything else waits for an install id.
class DeviceRegistrationRequestGate final : public IDeviceRegistrationRequestGate {
public:
    // The asterisk stands for the variable part of the path when the matcher compares an endpoint
    // with it.
    static constexpr const char* createOrUpdateDeviceEndpoint = "/devices/*/create-or-update";
    explicit DeviceRegistrationRequestGate(std::shared_ptr<Analytics::IInstallId> installId)
        : installId_(std::move(installId)) {}
    bool CanBeProcessed(const std::string& endpoint) override;

private:
    std::shared_ptr<Analytics::IInstallId> installId_;
};

// Registers the device first while no install id is known, then runs the request. Made shared, as
// the runner.
class CloudRequestRunnerInterceptor final
    : public ICloudRequestRunner,
      public std::enable_shared_from_this<CloudRequestRunnerInterceptor> {
public:
    // Both arguments must be non-null; the runner is subscribed to at once.
    CloudRequestRunnerInterceptor(std::shared_ptr<ICloudRequestRunner> runner,
                                  std::shared_ptr<IDeviceRegistrationRequestGate> gate);

    // The interceptor's own signal, fed by a relay from the wrapped runner, so listeners need not
    // know which of the two they hold.
    Engine::Signal<const RequestInfo&>& OnRequestStarted() override { return requestStarted_; }
    Engine::Signal<const ResponseInfo&>& OnHeadersReceived() override { return headersReceived_; }
    Fibers::Routine ExecuteRequest(CloudRequestCall call, CloudResponseBox result) override;

    // Until this is set, or after it is set to null, calls are forwarded without registration.
    void SetDeviceRegistrator(std::shared_ptr<IClientDeviceRegistrator> registrator) {
        registrator_ = std::move(registrator);
    }

private:
    Fibers::Routine Execute(CloudRequestCall call, CloudResponseBox result);

    std::shared_ptr<ICloudRequestRunner> runner_;
    std::shared_ptr<IDeviceRegistrationRequestGate> gate_;
    std::shared_ptr<IClientDeviceRegistrator> registrator_;
    Engine::Signal<const RequestInfo&> requestStarted_;
    Engine::Signal<const ResponseInfo&> headersReceived_;
    // The relays are declared last and so destroyed first, while the signals they raise still
    // exist. Keep them below the signals.
    Engine::Subscription startedRelay_;
    Engine::Subscription receivedRelay_;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
