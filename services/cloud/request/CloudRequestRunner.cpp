/*
 * Carries one cloud call from request to filled response. The interceptor may register the device
 * first, then hands the call to the runner, which checks that a login is available, waits for its
 * turn in the queue, and then builds, sends, fills and reports each attempt. The processor owns
 * the transfer of one attempt and gives up at a deadline. Results travel through shared boxes that
 * the awaited routine writes and the waiting one reads after its co_yield, so those reads must
 * stay behind the yields.
 */
#include "services/cloud/request/CloudRequestRunner.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "platform/system/Format.h"
#include "services/analytics/InstallId.h"
#include "services/cloud/request/CloudWebRequest.h"
#include "services/cloud/request/HoldWhileRunning.h"
#include "services/cloud/request/LogCategory.h"
#include "services/cloud/request/RequestBuilder.h"
#include "services/cloud/request/ResponseHandling.h"

namespace KorvaneModules::KorvaneCloud::RequestManagement {

using GameWebServiceRequest::Logging::LogCategory;
using KorvaneModules::KorvaneLogging::Log;

// A value outside the two named cases leaves the switch and is written as its number, so a cast 7
// logs as "7".
std::string ToString(RequestPriority priority) {
    switch (priority) {
    case RequestPriority::Default:
        return "Default";
    case RequestPriority::Interactive:
        return "Interactive";
    }
    return std::to_string(static_cast<int>(priority));
}

// The response and the header map are only borrowed during construction. What is kept is copied
// out of them, so a listener may store the info after both are gone.
ResponseInfo::ResponseInfo(std::string url, const ICloudResponse* response,
                           const std::map<std::string, std::string>* webRequestHeaders)
    : Url(std::move(url)), DidTimeOut(response == nullptr) {
    auto data = response ? response->GetDataAsObject() : nullptr;
    // Decoded data without metaData matches neither branch and leaves Headers null, so a reader
    // has to test the pointer before using the table.
    if (data && data->MetaData) {
        Headers = std::make_shared<KorvaneModules::JSON::Hashtable>(*data->MetaData);
    } else if (!response || !data) {
        Headers = std::make_shared<KorvaneModules::JSON::Hashtable>();
    }
    if (response) {
        Error = response->GetErrorInfo();
        ReturnCode = response->GetReturnCode();
        // Listeners get the masked text, while the response keeps the body as it was received.
        ResponseBody = MaskSecrets(response->Body());
    }
    if (webRequestHeaders) ResponseHeaders = *webRequestHeaders;
}

Fibers::Routine CloudRequestProcessor::Run(std::string url, std::string postData,
                                           std::map<std::string, std::string> headers,
                                           RequestPriority priority, WebRequestBox box) {
    // shared_from_this throws unless a shared_ptr already owns the processor, so one built on the
    // stack cannot run an attempt.
    return HoldWhileRunning(shared_from_this(), Attempt(std::move(url), std::move(postData),
                                                        std::move(headers), priority, std::move(box)));
}

Fibers::Routine CloudRequestProcessor::Attempt(std::string url, std::string postData,
                                               std::map<std::string, std::string> headers,
                                               RequestPriority priority, WebRequestBox box) {
    // The limit is counted from here, before the request is created, and anew for each attempt: an
    // interactive one begun at 12:00:00 gives up from 12:00:10 on with the default settings.
    const System::DateTime deadline =
        clock_->UtcNow() + System::TimeSpan::FromSeconds(static_cast<double>(timeouts_.GetTimeout(priority)));
    std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest = factory_->Create(url, postData, headers);
    // Whatever ends this routine (an answer, the deadline, a terminated fiber) lets the transfer go.
    co_yield Fibers::Fiber::OnExit{[webRequest] { webRequest->Dispose(); }};
    // Sent only after the exit handler is registered, so a fiber terminated during the transfer
    // still disposes of the request.
    webRequest->Send();
    while (!webRequest->IsDone() && clock_->UtcNow() < deadline)
        co_yield nullptr;
    // Asked once more after the loop, so a transfer that is done counts as an answer even if the
    // deadline has passed as well. Otherwise the box gets null, which the runner takes as a
    // time-out.
    const bool done = webRequest->IsDone();
    box->value = done ? webRequest : nullptr;
}

// Does not test whether an id is already stored; the caller does that. The key is compared
// case-sensitively, so the header is found only under the exact spelling of InstallIdHeader. A
// timed-out attempt (null) or an empty header changes nothing.
void SetInstallIdFromHeaderCommand::Execute(
    const std::shared_ptr<RequestWrapper::ICloudWebRequest>& webRequest) {
    if (!webRequest) return;
    const auto& headers = webRequest->GetResponseHeaders();
    auto it = headers.find(InstallIdHeader);
    if (it != headers.end() && !it->second.empty()) installId_->Set(it->second);
}

CloudRequestRunner::CloudRequestRunner(
    std::shared_ptr<CloudRequestConfiguration> configuration, std::shared_ptr<IRequestBuilder> requestBuilder,
    std::shared_ptr<IRequestQueue> requestQueue, std::shared_ptr<ICloudRequestResultHandler> resultHandler,
    std::shared_ptr<IResponseFiller> responseFiller,
    std::shared_ptr<IAuthenticationProviderRepository> authenticationProviders,
    std::shared_ptr<ICloudRequestProcessor> processor, std::shared_ptr<Analytics::IInstallId> installId,
    std::shared_ptr<RuntimeTools::IThreadEnumeratorFactory> threadEnumerators)
    : configuration_(std::move(configuration)), requestBuilder_(std::move(requestBuilder)),
      requestQueue_(std::move(requestQueue)), resultHandler_(std::move(resultHandler)),
      responseFiller_(std::move(responseFiller)),
      authenticationProviders_(std::move(authenticationProviders)), processor_(std::move(processor)),
      installId_(std::move(installId)), threadEnumerators_(std::move(threadEnumerators)) {}

bool CloudRequestRunner::IsAuthenticationAvailable(AuthenticationMode mode) {
    // Answered without the repository, so no provider has to exist for None. For the other modes
    // the provider is dereferenced at once and must exist.
    if (mode == AuthenticationMode::None) return true;
    return authenticationProviders_->GetAuthenticationProvider(mode)->IsAvailable();
}

Fibers::Routine CloudRequestRunner::ExecuteRequest(CloudRequestCall call, CloudResponseBox result) {
    return HoldWhileRunning(shared_from_this(), Execute(std::move(call), std::move(result)));
}

Fibers::Routine CloudRequestRunner::Execute(CloudRequestCall call, CloudResponseBox result) {
    Log::Info(LogCategory::Instance(), [&] {
        return System::Format("Starting request for '{0}' with priority '{1}'", call.endpoint,
                              ToString(call.priority));
    });
    // Tested before queueing, so a refused call takes no turn. It still gets a filled response,
    // but raises neither signal and does not reach resultHandler_.
    if (!IsAuthenticationAvailable(call.authenticationMode)) {
        // Without a back end no login can exist: the offline game working as set up, not a fault.
        auto message = [&] {
            return System::Format(
                "Authentication unavailable for endpoint '{0}'. '{1}' is required for this endpoint!",
                call.endpoint, ToString(call.authenticationMode));
        };
        if (configuration_->Host().empty())
            Log::Info(LogCategory::Instance(), message);
        else
            Log::Warning(LogCategory::Instance(), message);
        co_yield FillResponseObject(call, nullptr, result, std::string(AuthenticationUnavailableInfo));
        co_return;
    }
    auto queueData = std::make_shared<Fibers::EnumeratorResult<std::optional<RequestQueueData>>>();
    // Registered before the wait, so the turn is given back however the request ends. A fiber
    // ended while queueData is still empty has no turn to release. The queue is captured by its
    // own shared_ptr, so the handler does not depend on the runner.
    co_yield Fibers::Fiber::OnExit{[queue = requestQueue_, queueData] {
        if (queueData->value) queue->Release(*queueData->value);
    }};
    Log::Info(LogCategory::Instance(), [&] {
        return System::Format("Request '{0}' entering queue with priority '{1}'", call.endpoint,
                              ToString(call.priority));
    });
    co_yield requestQueue_->WaitForTurn(call.priority, queueData);
    Log::Info(LogCategory::Instance(), [&] {
        return System::Format("Request '{0}' completed queue with priority '{1}'", call.endpoint,
                              ToString(call.priority));
    });
    co_yield RunRequestAndDoRetries(std::move(call), std::move(result));
}

Fibers::Routine CloudRequestRunner::RunRequestAndDoRetries(CloudRequestCall call, CloudResponseBox result) {
    // Called once, ahead of the loop: a retry belongs to the same turn and does not queue again.
    requestQueue_->Lock();
    SetInstallIdFromHeaderCommand setInstallId(installId_);
    for (int retryCount = 0;; ++retryCount) {
        // Host and endpoint are joined as they stand, so the slash between them must come from one
        // of the two. URL, body and headers are built anew each round, so a retry does not resend
        // the text that was just refused.
        const std::string url = configuration_->Host() + call.endpoint;
        KorvaneModules::JSON::Hashtable table =
            requestBuilder_->GetRequestBody(call.parameters, call.endpoint);
        auto [postData, headers] =
            requestBuilder_->GetPostDataAndHeaders(call.authenticationMode, call.endpoint, table);
        // Raised once per attempt. The post data has already been made from the table, so masking
        // and moving it here affects only what listeners see.
        requestStarted_.Raise(RequestInfo{url, MaskSecrets(std::move(table))});

        auto webRequestBox =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<RequestWrapper::ICloudWebRequest>>>();
        co_yield processor_->Run(url, std::move(postData), std::move(headers), call.priority, webRequestBox);
        std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest = webRequestBox->value;

        // A known id is not overwritten by the header. This runs ahead of the signal and the
        // handler below, so both already find the new id.
        if (!installId_->IsSet()) setInstallId.Execute(webRequest);
        co_yield FillResponseObject(call, webRequest, result, std::nullopt);
        const std::shared_ptr<ICloudResponse> response = result->value;
        // Each round puts a new response into the box, and this local pointer holds the one of the
        // current round.
        headersReceived_.Raise(
            ResponseInfo(url, response.get(), webRequest ? &webRequest->GetResponseHeaders() : nullptr));

        if (response->WasSuccessful()) {
            Log::Info(LogCategory::Instance(), [&] {
                return System::Format("Request '{0}' completed with success, response return code: '{1}'",
                                      call.endpoint, ToString(response->GetReturnCode()));
            });
        } else {
            auto failure = [&] {
                return System::Format(
                    "Request '{0}' completed with failure, response return code: '{1}', error: '{2}'",
                    call.endpoint, ToString(response->GetReturnCode()), LogExcerpt(response->GetErrorInfo()));
            };
            if (IsOfflineRefusal(*response)) {
                Log::Debug(LogCategory::Instance(), failure);
            } else {
                Log::Info(LogCategory::Instance(), failure);
            }
        }
        // Called for failures too, and before the retry is decided, so the handler sees a rejected
        // nonce before the second attempt is built.
        resultHandler_->HandleResponse(*response, call.endpoint);

        // At most two attempts: a rejected nonce in round 0 loops once, and round 1 returns
        // whatever its code is. Other failures return in round 0.
        if (retryCount != 0 || response->GetReturnCode() != ReturnCode::AuthenticationFailedInvalidNonce)
            co_return;
        Log::Info(LogCategory::Instance(), [&] { return "Retrying request " + call.endpoint; });
    }
}

Fibers::Routine
CloudRequestRunner::FillResponseObject(CloudRequestCall call,
                                       std::shared_ptr<RequestWrapper::ICloudWebRequest> webRequest,
                                       CloudResponseBox result, std::optional<std::string> additionalInfo) {
    // The local pointer keeps the response alive while it is filled, which its decoding relies on.
    // The box is written last, so a caller does not find a half-filled response there.
    std::shared_ptr<ICloudResponse> response =
        call.makeResponse(threadEnumerators_->CreateThreadEnumerator());
    co_yield responseFiller_->FillResponse(response, std::move(webRequest), std::move(additionalInfo));
    result->value = std::move(response);
}

bool DeviceRegistrationRequestGate::CanBeProcessed(const std::string& endpoint) {
    // The endpoint is tested first because the registration call is what brings the id. Sent
    // through the interceptor without this exception, it would ask for another registration.
    return EndpointWildcardMatcher::IsMatch(endpoint, createOrUpdateDeviceEndpoint) || installId_->IsSet();
}

CloudRequestRunnerInterceptor::CloudRequestRunnerInterceptor(
    std::shared_ptr<ICloudRequestRunner> runner, std::shared_ptr<IDeviceRegistrationRequestGate> gate)
    : runner_(std::move(runner)), gate_(std::move(gate)) {
    // Subscribes through runner_, as the parameter has been moved from. The lambdas hold a bare
    // this, since shared_from_this cannot be used inside a constructor, so the relays must not
    // outlive the interceptor.
    startedRelay_ = runner_->OnRequestStarted().Subscribe(
        [this](const RequestInfo& info) { requestStarted_.Raise(info); });
    receivedRelay_ = runner_->OnHeadersReceived().Subscribe(
        [this](const ResponseInfo& info) { headersReceived_.Raise(info); });
}

Fibers::Routine CloudRequestRunnerInterceptor::ExecuteRequest(CloudRequestCall call,
                                                              CloudResponseBox result) {
    return HoldWhileRunning(shared_from_this(), Execute(std::move(call), std::move(result)));
}

Fibers::Routine CloudRequestRunnerInterceptor::Execute(CloudRequestCall call, CloudResponseBox result) {
    // Without a registrator the gate is not asked and the call goes straight on. Registration
    // finishes before the call reaches the runner, so the call holds no queue turn meanwhile. The
    // gate is not asked again afterwards: the request runs even if there is still no id.
    if (registrator_ && !gate_->CanBeProcessed(call.endpoint)) co_yield registrator_->Register();
    co_yield runner_->ExecuteRequest(std::move(call), std::move(result));
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
