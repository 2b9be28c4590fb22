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

    ContentLoadingTask(std::string id, Fibers::Routine task, bool sendToLiveProfiler,
                       std::int32_t taskSizeWeight)
        : id_(std::move(id)), task_(std::move(task)), taskSizeWeight_(taskSizeWeight),
          sendToLiveProfiler_(sendToLiveProfiler) {}

    Fibers::Routine Run();

    const std::string& Id() const { return id_; }
    std::int32_t TaskSizeWeight() const { return taskSizeWeight_; }
    std::int64_t DurationMS() const { return durationMS_; }
    bool IsDone() const { return isDone_; }
    bool SendToLiveProfiler() const { return sendToLiveProfiler_; }

private:
    std::string id_;
    Fibers::Routine task_;
    std::int32_t taskSizeWeight_;
    std::int64_t durationMS_ = -1;
    bool isDone_ = false;
    bool sendToLiveProfiler_;
};

// A network task: its routine runs on a Manual fiber that only the loader's network loop steps,
// and its time-out counts from registration.
class NetworkContentLoadingTask {
public:
    NetworkContentLoadingTask(std::string id, Fibers::Routine task, float timeoutSeconds,
                              std::int32_t taskSizeWeight);

    // Steps the routine once and decides whether the task still holds the loading bar. A routine
    // that fails is logged and counts as ended: the boot must not wait for it.
    void Step();
    void MarkReleasedDueToOffline();

    const std::string& Id() const { return id_; }
    float TimeoutSeconds() const { return timeoutSeconds_; }
    std::int32_t TaskSizeWeight() const { return taskSizeWeight_; }
    bool IsConsideredComplete() const { return isConsideredComplete_; }
    bool WasTimedOut() const { return wasTimedOut_; }
    bool WasReleasedDueToOffline() const { return wasReleasedDueToOffline_; }
    bool NotifiedComplete() const { return notifiedComplete_; }
    void SetNotifiedComplete(bool value) { notifiedComplete_ = value; }
    bool IsTerminated() const { return fiber_->IsTerminated(); }
    std::int64_t DurationMS() const { return contentLoadingTask_->DurationMS(); }

private:
    std::shared_ptr<ContentLoadingTask> contentLoadingTask_;
    std::unique_ptr<Fibers::Fiber> fiber_;
    double elapsedStartMs_;
    float timeoutSeconds_;
    std::int32_t taskSizeWeight_;
    std::string id_;
    bool isConsideredComplete_ = false;
    bool wasTimedOut_ = false;
    bool wasReleasedDueToOffline_ = false;
    bool notifiedComplete_ = false;
};

} // namespace KorvaneModules::SystemContentLoader
