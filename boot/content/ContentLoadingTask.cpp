#include "boot/content/ContentLoadingTask.h"

#include "boot/content/LogCategory.h"
#include "foundation/logging/Log.h"
#include "platform/engine/loop/Time.h"

#include <cmath>
#include <exception>

namespace KorvaneModules::SystemContentLoader {

double RealtimeMilliseconds() { return Engine::Time::realtimeSinceStartupAsDouble() * 1000.0; }

namespace {
std::int64_t ElapsedSince(double startMs) { return static_cast<std::int64_t>(std::floor(RealtimeMilliseconds() - startMs)); }
} // namespace

Fibers::Routine ContentLoadingTask::Run() {
    const double start = RealtimeMilliseconds();
    co_yield std::move(task);
    durationMS = ElapsedSince(start);
    isDone = true;
}

NetworkContentLoadingTask::NetworkContentLoadingTask(std::string id, Fibers::Routine task, float timeoutSeconds,
                                                     std::int32_t taskSizeWeight)
    : contentLoadingTask(std::make_shared<ContentLoadingTask>(id, std::move(task), true, taskSizeWeight)),
      fiber(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual)), elapsedStartMs(RealtimeMilliseconds()),
      timeoutSeconds(timeoutSeconds), taskSizeWeight(taskSizeWeight), id(std::move(id)) {
    fiber->Start(contentLoadingTask->Run());
}

void NetworkContentLoadingTask::Step() {
    try {
        fiber->Step();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [&] { return "Network task '" + id + "' failed: " + what; });
        fiber->Terminate();
    }
    if (isConsideredComplete) return;
    if (fiber->IsTerminated()) {
        isConsideredComplete = true;
    } else if ((RealtimeMilliseconds() - elapsedStartMs) / 1000.0 >= static_cast<double>(timeoutSeconds)) {
        isConsideredComplete = true;
        wasTimedOut = true;
    }
}

void NetworkContentLoadingTask::MarkReleasedDueToOffline() {
    if (isConsideredComplete) return;
    isConsideredComplete = true;
    wasReleasedDueToOffline = true;
}

} // namespace KorvaneModules::SystemContentLoader
