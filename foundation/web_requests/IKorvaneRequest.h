/*
 * Declares the request runner and the events that follow a request through its queue. A caller
 * yields the routine from Run and gets the outcome through its callback, while observers subscribe
 * separately and tell requests apart by Guid.
 */
#pragma once

#include "foundation/web_requests/IWebRequest.h"
#include "foundation/web_requests/RequestPriority.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Guid.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class WebForm;
}

namespace KorvaneModules::KorvaneRequest {

// Receives the done request, or nothing when it timed out unfinished.
using RequestCallback = std::function<void(std::shared_ptr<IWebRequest>)>;

// The throttled runner: each call returns a routine for the caller's fiber to yield.
class IKorvaneRequest {
public:
    virtual ~IKorvaneRequest() = default;
    // Arguments are taken by value, so a routine that runs on after the call need not refer to the
    // caller's variables.
    virtual Fibers::Routine Run(std::string url, RequestCallback callback,
                                RequestPriority requestPriority) = 0;
    // WebForm is only forward-declared above; code that calls or implements this overload must
    // include its full definition.
    virtual Fibers::Routine Run(std::string url, Engine::WebForm form, RequestCallback callback,
                                RequestPriority requestPriority) = 0;
    virtual Fibers::Routine Run(std::string url, std::string postData, RequestCallback callback,
                                RequestPriority requestPriority) = 0;
    virtual Fibers::Routine Run(std::string url, std::string postData,
                                std::map<std::string, std::string> headers, RequestCallback callback,
                                RequestPriority requestPriority) = 0;
    // Same parameters as the overload above with the last two swapped; their types differ, so the
    // argument order picks the overload.
    virtual Fibers::Routine Run(std::string url, std::string postData,
                                std::map<std::string, std::string> headers, RequestPriority requestPriority,
                                RequestCallback callback) = 0;
};

} // namespace KorvaneModules::KorvaneRequest

namespace KorvaneModules::KorvaneCloud::RequestManagement {

using RequestIdHandler = std::function<void(System::Guid)>;
using RequestResultHandler = std::function<void(System::Guid, std::shared_ptr<KorvaneRequest::IWebRequest>)>;

// Subscriptions end when the returned object is dropped.
class IRequestEvents {
public:
    virtual ~IRequestEvents() = default;
    // Ignoring the returned subscription would drop it at once and end it, hence the nodiscard.
    [[nodiscard]] virtual Engine::Subscription SubscribeRequestEnteredQueue(RequestIdHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription SubscribeRequestStarted(RequestIdHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription SubscribeRequestCompleted(RequestResultHandler handler) = 0;
    // Shares the handler type of completion, so the handler gets a request pointer as well as the
    // Guid.
    [[nodiscard]] virtual Engine::Subscription SubscribeRequestTimedOut(RequestResultHandler handler) = 0;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
