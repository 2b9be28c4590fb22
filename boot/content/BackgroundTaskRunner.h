#pragma once

#include "boot/content/ContentLoadingTask.h"
#include "boot/content/ISystemContentLoader.h"

#include <memory>
#include <vector>

namespace KorvaneModules::SystemContentLoader {

class BackgroundTask {
public:
    BackgroundTask(std::string id, Fibers::Routine task, bool sendToLiveProfiler);
    void Step() { fiber->Step(); }
    bool IsDone() const { return fiber->IsTerminated(); }

private:
    std::shared_ptr<ContentLoadingTask> contentLoadingTask;
    std::unique_ptr<Fibers::Fiber> fiber;
};

// Steps every added task once per frame, in the order added, until each ends; idle (no fiber)
// while it has none.
class BackgroundTaskRunner : public IBackgroundTaskRunner {
public:
    explicit BackgroundTaskRunner(std::shared_ptr<IBackgroundTaskControl> control) : control(std::move(control)) {}
    ~BackgroundTaskRunner() override;
    void AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) override;

    std::size_t Count() const { return tasks.size(); }

private:
    Fibers::Routine RunnerLoop();

    std::shared_ptr<IBackgroundTaskControl> control;
    std::vector<std::shared_ptr<BackgroundTask>> tasks;
    std::vector<std::shared_ptr<BackgroundTask>> iterationBuffer;
    Fibers::Fiber backgroundFiber{Fibers::FiberBucket::Update};
};

// The game's control: background work never pauses.
class BackgroundTaskControl : public IBackgroundTaskControl {
public:
    bool IsPaused() const override { return false; }
};

} // namespace KorvaneModules::SystemContentLoader
