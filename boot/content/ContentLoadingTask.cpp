/*
 * Times loading routines and decides when a network routine stops counting as pending. Run wraps
 * the routine to measure it, and a network task steps that wrapper on its own fiber, settling as
 * complete when the routine ends, fails or runs out of time. The first outcome stands.
 */
#include "boot/content/ContentLoadingTask.h"

#include "base/logging/Log.h"
#include "boot/content/LogCategory.h"
#include "platform/engine/loop/Time.h"

#include <cmath>
#include <exception>

namespace KorvaneModules::SystemContentLoader {

double RealtimeMilliseconds() {
    return Engine::Time::realtimeSinceStartupAsDouble() * 1000.0;
}

namespace {
std::int64_t ElapsedSince(double startMs) {
    // Rounds down to whole milliseconds: 16.9 becomes 16.
    return static_cast<std::int64_t>(std::floor(RealtimeMilliseconds() - startMs));
}
} // namespace

Fibers::Routine ContentLoadingTask::Run() {
    const double start = RealtimeMilliseconds();
    co_yield std::move(task_);
    durationMS_ = ElapsedSince(start);
    isDone_ = true;
}

NetworkContentLoadingTask::NetworkContentLoadingTask(std::string id, Fibers::Routine task,
                                                     float timeoutSeconds, std::int32_t taskSizeWeight)
    : contentLoadingTask_(std::make_shared<ContentLoadingTask>(id, std::move(task), true, taskSizeWeight)),
      fiber_(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual)),
      elapsedStartMs_(RealtimeMilliseconds()), timeoutSeconds_(timeoutSeconds),
      taskSizeWeight_(taskSizeWeight), id_(std::move(id)) {
    // The id was copied into the wrapped task first and moved into id_ last, which follows the
    // declaration order of the members.
    fiber_->Start(contentLoadingTask_->Run());
}

void NetworkContentLoadingTask::Step() {
    try {
        fiber_->Step();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [&] { return "Network task '" + id_ + "' failed: " + what; });
        fiber_->Terminate();
    }
    // The routine has been stepped by now, so a task that timed out can still go on loading.
    // Ending is checked before the time-out: a routine that finishes on a late step is not marked
    // as timed out.
    if (isConsideredComplete_) return;
    if (fiber_->IsTerminated()) {
        isConsideredComplete_ = true;
    } else if ((RealtimeMilliseconds() - elapsedStartMs_) / 1000.0 >= static_cast<double>(timeoutSeconds_)) {
        isConsideredComplete_ = true;
        wasTimedOut_ = true;
    }
}

void NetworkContentLoadingTask::MarkReleasedDueToOffline() {
    if (isConsideredComplete_) return;
    isConsideredComplete_ = true;
    wasReleasedDueToOffline_ = true;
}

} // namespace KorvaneModules::SystemContentLoader
