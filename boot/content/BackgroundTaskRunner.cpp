#include "boot/content/BackgroundTaskRunner.h"

namespace KorvaneModules::SystemContentLoader {

BackgroundTask::BackgroundTask(std::string id, Fibers::Routine task, bool sendToLiveProfiler)
    : contentLoadingTask(std::make_shared<ContentLoadingTask>(std::move(id), std::move(task), sendToLiveProfiler, 1)),
      fiber(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual)) {
    fiber->Start(contentLoadingTask->Run());
}

BackgroundTaskRunner::~BackgroundTaskRunner() { backgroundFiber.Terminate(); }

void BackgroundTaskRunner::AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) {
    tasks.push_back(std::make_shared<BackgroundTask>(std::move(id), std::move(enumerator), sendToLiveProfiler));
    if (backgroundFiber.IsTerminated()) backgroundFiber.Start(RunnerLoop());
}

Fibers::Routine BackgroundTaskRunner::RunnerLoop() {
    for (;;) {
        if (tasks.empty()) co_return;
        while (control->IsPaused()) co_yield nullptr;
        // A task added during the pass is first stepped in the next one.
        iterationBuffer = tasks;
        for (const auto& task : iterationBuffer) task->Step();
        iterationBuffer.clear();
        for (std::size_t i = tasks.size(); i-- > 0;)
            if (tasks[i]->IsDone()) tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        co_yield nullptr;
    }
}

} // namespace KorvaneModules::SystemContentLoader
