#pragma once

#include "boot/content/ContentLoadingTask.h"
#include "boot/content/ISystemContentLoader.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::SystemContentLoader {

class BackgroundTask {
public:
    BackgroundTask(std::string id, Fibers::Routine task, bool sendToLiveProfiler);
    void Step() { fiber_->Step(); }
    bool IsDone() const { return fiber_->IsTerminated(); }

private:
    std::shared_ptr<ContentLoadingTask> contentLoadingTask_;
    std::unique_ptr<Fibers::Fiber> fiber_;
};

// Steps every added task once per frame, in the order added, until each ends; idle (no fiber)
// while it has none.
class BackgroundTaskRunner : public IBackgroundTaskRunner {
public:
    explicit BackgroundTaskRunner(std::shared_ptr<IBackgroundTaskControl> control);
    ~BackgroundTaskRunner() override;
    void AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) override;

    std::size_t Count() const { return tasks_.size(); }

private:
    Fibers::Routine RunnerLoop();

    std::shared_ptr<IBackgroundTaskControl> control_;
    std::vector<std::shared_ptr<BackgroundTask>> tasks_;
    std::vector<std::shared_ptr<BackgroundTask>> iterationBuffer_;
    Fibers::Fiber backgroundFiber_{Fibers::FiberBucket::Update};
    // A task still running when the run ends is dropped with its routine: its frame holds the
    // services that hold this runner, and kept it would keep them all after the run.
    Engine::Subscription dropTasksOnQuit_;
};

// The game's control: background work never pauses.
class BackgroundTaskControl : public IBackgroundTaskControl {
public:
    bool IsPaused() const override { return false; }
};

} // namespace KorvaneModules::SystemContentLoader
