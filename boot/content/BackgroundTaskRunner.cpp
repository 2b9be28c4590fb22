/*
 * Drives background routines from one fiber that runs only while there is work. AddTask gives each
 * routine a manual fiber of its own and wakes the loop if it has ended; the loop steps the tasks,
 * removes the finished ones and yields. Quitting stops the loop and drops what is left.
 */
#include "boot/content/BackgroundTaskRunner.h"

#include "platform/engine/loop/Application.h"

namespace KorvaneModules::SystemContentLoader {

BackgroundTask::BackgroundTask(std::string id, Fibers::Routine task, bool sendToLiveProfiler)
    : contentLoadingTask_(
          std::make_shared<ContentLoadingTask>(std::move(id), std::move(task), sendToLiveProfiler, 1)),
      fiber_(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual)) {
    fiber_->Start(contentLoadingTask_->Run());
}

BackgroundTaskRunner::BackgroundTaskRunner(std::shared_ptr<IBackgroundTaskControl> control)
    : control_(std::move(control)) {
    dropTasksOnQuit_ = Engine::Application::quitting().Subscribe([this] {
        backgroundFiber_.Terminate();
        // The buffer shares ownership of the tasks, so leaving it filled would keep dropped
        // routines alive.
        iterationBuffer_.clear();
        // Out of the runner first: a dropped routine may hold the last owner of the runner itself.
        std::vector<std::shared_ptr<BackgroundTask>> dropped;
        dropped.swap(tasks_);
        dropped.clear();
    });
}

BackgroundTaskRunner::~BackgroundTaskRunner() {
    backgroundFiber_.Terminate();
}

void BackgroundTaskRunner::AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) {
    tasks_.push_back(
        std::make_shared<BackgroundTask>(std::move(id), std::move(enumerator), sendToLiveProfiler));
    // RunnerLoop returns once the list is empty, so the next task has to start it again.
    if (backgroundFiber_.IsTerminated()) backgroundFiber_.Start(RunnerLoop());
}

Fibers::Routine BackgroundTaskRunner::RunnerLoop() {
    for (;;) {
        if (tasks_.empty()) co_return;
        while (control_->IsPaused())
            co_yield nullptr;
        // A task added during the pass is first stepped in the next one.
        iterationBuffer_ = tasks_;
        for (const auto& task : iterationBuffer_)
            task->Step();
        iterationBuffer_.clear();
        // Goes backwards so that an erase moves only entries already checked: with A, B, C and B
        // done, erasing index 1 shifts just C.
        for (std::size_t i = tasks_.size(); i-- > 0;)
            if (tasks_[i]->IsDone()) tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
        co_yield nullptr;
    }
}

} // namespace KorvaneModules::SystemContentLoader
