#pragma once

#include "foundation/web_requests/IKorvaneRequest.h"
#include "foundation/web_requests/IWebRequestFactory.h"
#include "platform/system/Exceptions.h"

#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::KorvaneRequest {

struct KorvaneRequestConfiguration {
    float requestTimeout = 30;            // seconds, Default requests
    float interactiveRequestTimeout = 30; // seconds, Interactive requests
    int maxRequests = 2;                  // Default requests running at once
    std::function<bool()> pauseRequests;  // may be absent
};

class KorvaneRequestException : public System::Exception {
public:
    using System::Exception::Exception;
};

// Runs requests in fibers, at most `maxRequests` Default ones at once, each polled once per
// frame until done or timed out. A request still unfinished at its timeout is disposed of at
// once (its transfer ends); finished requests are disposed of in the background, one per frame.
// The routines share the runner's state, so a routine outliving the runner stays sound.
class KorvaneRequest final : public IKorvaneRequest, public KorvaneCloud::RequestManagement::IRequestEvents {
public:
    KorvaneRequest(std::shared_ptr<IWebRequestFactory> webRequestFactory,
                   KorvaneRequestConfiguration korvaneRequestConfiguration);

    Fibers::Routine Run(std::string url, RequestCallback callback, RequestPriority requestPriority) override;
    Fibers::Routine Run(std::string url, Engine::WebForm form, RequestCallback callback,
                        RequestPriority requestPriority) override;
    Fibers::Routine Run(std::string url, std::string postData, RequestCallback callback,
                        RequestPriority requestPriority) override;
    Fibers::Routine Run(std::string url, std::string postData, std::map<std::string, std::string> headers,
                        RequestCallback callback, RequestPriority requestPriority) override;
    Fibers::Routine Run(std::string url, std::string postData, std::map<std::string, std::string> headers,
                        RequestPriority requestPriority, RequestCallback callback) override;

    Engine::Subscription
    SubscribeRequestEnteredQueue(KorvaneCloud::RequestManagement::RequestIdHandler handler) override;
    Engine::Subscription
    SubscribeRequestStarted(KorvaneCloud::RequestManagement::RequestIdHandler handler) override;
    Engine::Subscription
    SubscribeRequestCompleted(KorvaneCloud::RequestManagement::RequestResultHandler handler) override;
    Engine::Subscription
    SubscribeRequestTimedOut(KorvaneCloud::RequestManagement::RequestResultHandler handler) override;

    int RequestsRunning() const;
    std::size_t RequestsToDispose() const;

    struct State;

private:
    Fibers::Routine RunWith(std::function<std::shared_ptr<IWebRequest>()> create, RequestCallback callback,
                            RequestPriority requestPriority);
    std::shared_ptr<State> state_;
};

} // namespace KorvaneModules::KorvaneRequest
