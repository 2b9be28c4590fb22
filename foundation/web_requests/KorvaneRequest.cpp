/*
 * Queues web requests as fibers over one State shared by the runner, the request routines and a
 * background disposal routine. A Run overload wraps its arguments in a creation function;
 * RunRequest then waits out a pause, takes a slot if the request is Default, creates it, polls it,
 * raises the outcome event and calls back. LeaveQueue gives back the slot and lists the request
 * for disposal, and DisposeFinishedRequests works through that list. The shared state has no
 * locks, so the steps between two co_yields count on no other routine running in between.
 */
#include "foundation/web_requests/KorvaneRequest.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/web_requests/LogCategory.h"
#include "platform/engine/net/WebForm.h"
#include "platform/system/Format.h"

namespace KorvaneModules::KorvaneRequest {

using KorvaneLogging::Log;
using Logging::LogCategory;

struct KorvaneRequest::State {
    std::shared_ptr<IWebRequestFactory> webRequestFactory;
    std::function<bool()> pauseRequests;
    float requestTimeout = 0;
    float interactiveRequestTimeout = 0;
    int maxRequests = 1;
    std::vector<std::shared_ptr<IWebRequest>> requestsToDispose;
    // Slots held, by Default requests only; RunRequest raises it and LeaveQueue lowers it.
    int requestsRunning = 0;

    Engine::Signal<System::Guid> RequestEnteredQueue;
    Engine::Signal<System::Guid> RequestStarted;
    Engine::Signal<System::Guid, std::shared_ptr<IWebRequest>> RequestCompleted;
    Engine::Signal<System::Guid, std::shared_ptr<IWebRequest>> RequestTimedOut;

    // An empty std::function throws when called, so it is tested first; without a predicate the
    // runner never pauses.
    bool Paused() const { return pauseRequests && pauseRequests(); }
};

namespace {

using State = KorvaneRequest::State;

float Now() {
    return Fibers::FiberEnvironment::Current().realtimeSinceStartup();
}

// One request's hold on the queue: a slot (unless Interactive) and, once made, its web request.
struct QueueEntry {
    bool interactive = false;
    bool holdsSlot = false;
    bool left = false;
    bool disposed = false; // already given up and disposed of; nothing left to hand over
    std::shared_ptr<IWebRequest> request;
};

// Reached from the routine's normal end and from its termination hook; the first call sets `left`,
// so a second cannot give the slot back twice.
void LeaveQueue(const std::shared_ptr<State>& state, const std::shared_ptr<QueueEntry>& entry) {
    if (entry->left) return;
    entry->left = true;
    // There is no request if the routine ended before creating one, and one given up at its
    // timeout is already disposed of, so listing it would dispose of it twice.
    if (entry->request && !entry->disposed) state->requestsToDispose.push_back(entry->request);
    if (entry->holdsSlot) --state->requestsRunning;
}

// The parameters are taken by value because the coroutine outlives the call that makes it;
// references could dangle after the first suspension.
Fibers::Routine RunRequest(std::shared_ptr<State> state, std::function<std::shared_ptr<IWebRequest>()> create,
                           RequestCallback callback, RequestPriority requestPriority) {
    // All events of this request carry the same id, so subscribers can match them.
    const System::Guid id = System::Guid::NewGuid();
    while (state->Paused())
        co_yield nullptr;

    state->RequestEnteredQueue.Raise(id);
    auto entry = std::make_shared<QueueEntry>();
    entry->interactive = requestPriority == RequestPriority::Interactive;
    if (!entry->interactive) {
        // Nothing yields between the last check and the increment, so two waiting routines cannot
        // take the same slot. With maxRequests 2 and 2 running, a third waits here until the count
        // drops to 1.
        while (state->requestsRunning >= state->maxRequests)
            co_yield nullptr;
        ++state->requestsRunning;
        entry->holdsSlot = true;
    }
    // Registered before the request is made, so a failing factory cannot keep the slot.
    co_yield Fibers::FiberOnTerminate{[state, entry] { LeaveQueue(state, entry); }};

    auto request = create();
    entry->request = request;
    state->RequestStarted.Raise(id);

    const float startTime = Now();
    float requestTime = 0;
    const float timeout = entry->interactive ? state->interactiveRequestTimeout : state->requestTimeout;
    // The time is measured anew after each yield, so a timeout of 0 skips the loop and counts as
    // timed out at once.
    while (!request->IsDone() && requestTime < timeout) {
        co_yield nullptr;
        requestTime = Now() - startTime;
    }
    // Unfinished at the timeout: the caller gets nothing, so the transfer ends here rather than
    // running on (and growing) behind the queue.
    bool givenUp = false;
    // The clock decides, even for a request that finished in time to be seen: with a timeout of
    // 30, resuming at 30.2 with the request done still raises RequestTimedOut, but the request is
    // kept and reaches the callback.
    if (requestTime >= timeout) {
        Log::Warning(LogCategory::Instance(), [&] {
            return System::Format("Request timeout. requestTime={0}, URL={1}", requestTime, request->Url());
        });
        state->RequestTimedOut.Raise(id, request);
        if (!request->IsDone()) {
            givenUp = true;
            // Set before Dispose so that LeaveQueue will not list this request again.
            entry->disposed = true;
            request->Dispose();
        }
    } else {
        state->RequestCompleted.Raise(id, request);
    }

    // The slot stays taken while a pause holds back the callback.
    while (state->Paused())
        co_yield nullptr;
    // The callback gets null for a request given up at its timeout, so callers must check for it.
    callback(!givenUp && request->IsDone() ? request : nullptr);

    // The request stays off the disposal list for one more yield after the callback, and its slot
    // stays taken as long.
    co_yield nullptr;
    LeaveQueue(state, entry);
}

// Loops without end and holds its own share of State, which therefore lives at least as long as
// this routine.
Fibers::Routine DisposeFinishedRequests(std::shared_ptr<State> state) {
    for (;;) {
        while (state->Paused())
            co_yield nullptr;
        auto& list = state->requestsToDispose;
        for (auto it = list.begin(); it != list.end(); ++it) {
            auto request = *it;
            // A routine terminated in mid-transfer leaves an unfinished request here; it is passed
            // over until it is done.
            if (!request->IsDone()) continue;
            Log::Info(LogCategory::Instance(), [&] {
                std::string text = "Disposing request after natural completion. URL=" + request->Url();
                const std::string error = request->Error();
                if (!error.empty()) text += ", error=" + error;
                return text;
            });
            request->Dispose();
            list.erase(it);
            // Erasing invalidates the iterator, so the scan must stop here. With A running and B
            // and C done, this pass removes B and the next one C.
            break;
        }
        co_yield nullptr;
    }
}

} // namespace

KorvaneRequest::KorvaneRequest(std::shared_ptr<IWebRequestFactory> webRequestFactory,
                               KorvaneRequestConfiguration korvaneRequestConfiguration)
    : state_(std::make_shared<State>()) {
    // With a limit of 0 the slot check 0 >= 0 would hold forever and no Default request would
    // start.
    if (korvaneRequestConfiguration.maxRequests < 1)
        throw System::ArgumentException("maxRequests has to be 1 or higher!");
    state_->webRequestFactory = std::move(webRequestFactory);
    state_->pauseRequests = std::move(korvaneRequestConfiguration.pauseRequests);
    state_->requestTimeout = korvaneRequestConfiguration.requestTimeout;
    state_->interactiveRequestTimeout = korvaneRequestConfiguration.interactiveRequestTimeout;
    state_->maxRequests = korvaneRequestConfiguration.maxRequests;
    // Started last, since the routine reads the pause predicate from State.
    Fibers::FiberCtrl::Pool().Run(DisposeFinishedRequests(state_), true);
}

Fibers::Routine KorvaneRequest::RunWith(std::function<std::shared_ptr<IWebRequest>()> create,
                                        RequestCallback callback, RequestPriority requestPriority) {
    // Hands over the State rather than `this`, so the routine does not depend on the runner's
    // lifetime.
    return RunRequest(state_, std::move(create), std::move(callback), requestPriority);
}

Fibers::Routine KorvaneRequest::Run(std::string url, RequestCallback callback,
                                    RequestPriority requestPriority) {
    // The lambda holds copies of the factory pointer and the arguments, because it is called only
    // once the request has its turn.
    auto factory = state_->webRequestFactory;
    return RunWith([factory, url] { return factory->CreateRequest(url); }, std::move(callback),
                   requestPriority);
}

Fibers::Routine KorvaneRequest::Run(std::string url, Engine::WebForm form, RequestCallback callback,
                                    RequestPriority requestPriority) {
    auto factory = state_->webRequestFactory;
    return RunWith([factory, url, form] { return factory->CreateRequest(url, form); }, std::move(callback),
                   requestPriority);
}

Fibers::Routine KorvaneRequest::Run(std::string url, std::string postData, RequestCallback callback,
                                    RequestPriority requestPriority) {
    auto factory = state_->webRequestFactory;
    return RunWith([factory, url, postData] { return factory->CreateRequest(url, postData); },
                   std::move(callback), requestPriority);
}

Fibers::Routine KorvaneRequest::Run(std::string url, std::string postData,
                                    std::map<std::string, std::string> headers, RequestCallback callback,
                                    RequestPriority requestPriority) {
    // Differs from the overload below only in parameter order, and forwards to it.
    return Run(std::move(url), std::move(postData), std::move(headers), requestPriority, std::move(callback));
}

Fibers::Routine KorvaneRequest::Run(std::string url, std::string postData,
                                    std::map<std::string, std::string> headers,
                                    RequestPriority requestPriority, RequestCallback callback) {
    auto factory = state_->webRequestFactory;
    return RunWith(
        [factory, url, postData, headers] { return factory->CreateRequest(url, postData, headers); },
        std::move(callback), requestPriority);
}

Engine::Subscription
KorvaneRequest::SubscribeRequestEnteredQueue(KorvaneCloud::RequestManagement::RequestIdHandler handler) {
    return state_->RequestEnteredQueue.Subscribe(std::move(handler));
}
Engine::Subscription
KorvaneRequest::SubscribeRequestStarted(KorvaneCloud::RequestManagement::RequestIdHandler handler) {
    return state_->RequestStarted.Subscribe(std::move(handler));
}
Engine::Subscription
KorvaneRequest::SubscribeRequestCompleted(KorvaneCloud::RequestManagement::RequestResultHandler handler) {
    return state_->RequestCompleted.Subscribe(std::move(handler));
}
Engine::Subscription
KorvaneRequest::SubscribeRequestTimedOut(KorvaneCloud::RequestManagement::RequestResultHandler handler) {
    return state_->RequestTimedOut.Subscribe(std::move(handler));
}

// Interactive requests are not counted here.
int KorvaneRequest::RequestsRunning() const {
    return state_->requestsRunning;
}
std::size_t KorvaneRequest::RequestsToDispose() const {
    return state_->requestsToDispose.size();
}

} // namespace KorvaneModules::KorvaneRequest
