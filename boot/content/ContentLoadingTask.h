#pragma once

#include "core/fibers/Fiber.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::SystemContentLoader {

// Milliseconds of the engine's real time since start-up: monotonic, and moved only by the frames
// the loop steps, so tests control it.
double RealtimeMilliseconds();

// One registered routine with its timing. `Run` can be run once: it takes the routine over.
class ContentLoadingTask {
public:
    static constexpr const char* LiveProfilerId = "SystemLoad";

    ContentLoadingTask(std::string id, Fibers::Routine task, bool sendToLiveProfiler, std::int32_t taskSizeWeight)
        : id(std::move(id)), task(std::move(task)), taskSizeWeight(taskSizeWeight), sendToLiveProfiler(sendToLiveProfiler) {}

    Fibers::Routine Run();

    const std::string& Id() const { return id; }
    std::int32_t TaskSizeWeight() const { return taskSizeWeight; }
    std::int64_t DurationMS() const { return durationMS; }
    bool IsDone() const { return isDone; }
    bool SendToLiveProfiler() const { return sendToLiveProfiler; }

private:
    std::string id;
    Fibers::Routine task;
    std::int32_t taskSizeWeight;
    std::int64_t durationMS = -1;
    bool isDone = false;
    bool sendToLiveProfiler;
};

// A network task: its routine runs on a Manual fiber that only the loader's network loop steps,
// and its time-out counts from registration.
class NetworkContentLoadingTask {
public:
    NetworkContentLoadingTask(std::string id, Fibers::Routine task, float timeoutSeconds, std::int32_t taskSizeWeight);

    // Steps the routine once and decides whether the task still holds the loading bar. A routine
    // that fails is logged and counts as ended: the boot must not wait for it.
    void Step();
    void MarkReleasedDueToOffline();

    const std::string& Id() const { return id; }
    float TimeoutSeconds() const { return timeoutSeconds; }
    std::int32_t TaskSizeWeight() const { return taskSizeWeight; }
    bool IsConsideredComplete() const { return isConsideredComplete; }
    bool WasTimedOut() const { return wasTimedOut; }
    bool WasReleasedDueToOffline() const { return wasReleasedDueToOffline; }
    bool NotifiedComplete() const { return notifiedComplete; }
    void SetNotifiedComplete(bool value) { notifiedComplete = value; }
    bool IsTerminated() const { return fiber->IsTerminated(); }
    std::int64_t DurationMS() const { return contentLoadingTask->DurationMS(); }

private:
    std::shared_ptr<ContentLoadingTask> contentLoadingTask;
    std::unique_ptr<Fibers::Fiber> fiber;
    double elapsedStartMs;
    float timeoutSeconds;
    std::int32_t taskSizeWeight;
    std::string id;
    bool isConsideredComplete = false;
    bool wasTimedOut = false;
    bool wasReleasedDueToOffline = false;
    bool notifiedComplete = false;
};

} // namespace KorvaneModules::SystemContentLoader
