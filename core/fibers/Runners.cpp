#include "core/fibers/Runners.h"

#include "platform/engine/storage/AsyncOperation.h"

namespace KorvaneModules::FibersModule::Runners {

namespace {
// Parameters by value: the routine keeps the operation alive while it waits.
Fibers::Routine PollAsync(std::shared_ptr<Engine::AsyncOperation> async) {
    while (!async->isDone())
        co_yield nullptr;
}
Fibers::Routine PollDone(std::shared_ptr<void> keepAlive, std::function<bool()> isDone) {
    while (!isDone())
        co_yield nullptr;
    (void)keepAlive;
}
} // namespace

Fibers::Routine AsyncOperationRunner::Loop() {
    return PollAsync(async);
}
Fibers::Routine EngineWebRequestRunner::Loop() {
    return PollDone(request, isDone_);
}
Fibers::Routine WWWRunner::Loop() {
    return PollDone(www, isDone_);
}

} // namespace KorvaneModules::FibersModule::Runners
