/*
 * Runs registered loading tasks as fiber routines and reports their progress by count and by
 * weight. Run resets the progress object, starts NetworkLoop on its own fiber, drives the
 * initializers to their end and then waits for network tasks that still block. NetworkLoop steps
 * the network tasks, while WaitForNetworkTasks only polls their state. A network task may stop
 * blocking before its routine ends, so it can go on being stepped after Run has finished. Run
 * takes the totals once at its start, so later registrations do not change them.
 */
#include "boot/content/SystemContentLoader.h"

#include "base/logging/Log.h"
#include "boot/content/LogCategory.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Format.h"

#include <cmath>

namespace KorvaneModules::SystemContentLoader {

SystemContentLoader::SystemContentLoader(
    std::shared_ptr<ISystemContentLoaderConfiguration> configuration,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus)
    : configuration_(std::move(configuration)),
      internetConnectionStatus_(std::move(internetConnectionStatus)) {}

// The network loop is a member routine: it must not outlive the loader.
SystemContentLoader::~SystemContentLoader() {
    networkLoopFiber_.Terminate();
}

void SystemContentLoader::RegisterInitializer(std::string id, Fibers::Routine enumerator,
                                              std::int32_t taskSizeWeight) {
    tasks_.push_back(
        std::make_shared<ContentLoadingTask>(std::move(id), std::move(enumerator), true, taskSizeWeight));
}

void SystemContentLoader::RegisterNetworkTask(std::string id, Fibers::Routine enumerator,
                                              float timeoutSeconds, std::int32_t taskSizeWeight) {
    networkTasks_.push_back(std::make_shared<NetworkContentLoadingTask>(std::move(id), std::move(enumerator),
                                                                        timeoutSeconds, taskSizeWeight));
}

std::int32_t SystemContentLoader::NumTasks() const {
    return static_cast<std::int32_t>(tasks_.size() + networkTasks_.size());
}

std::int32_t SystemContentLoader::CompleteTasks() const {
    std::int32_t n = 0;
    for (const auto& t : tasks_)
        n += t->IsDone() ? 1 : 0;
    for (const auto& t : networkTasks_)
        n += t->IsConsideredComplete() ? 1 : 0;
    return n;
}

std::int32_t SystemContentLoader::TotalTaskWeight() const {
    std::int32_t n = 0;
    for (const auto& t : tasks_)
        n += t->TaskSizeWeight();
    for (const auto& t : networkTasks_)
        n += t->TaskSizeWeight();
    return n;
}

// A network task's weight counts as soon as the task stops blocking: a finished initializer of
// weight 3, an unfinished one of 2 and a timed-out network task of 5 give 8 out of a total of 10.
std::int32_t SystemContentLoader::CompletedTaskWeight() const {
    std::int32_t n = 0;
    for (const auto& t : tasks_)
        n += t->IsDone() ? t->TaskSizeWeight() : 0;
    for (const auto& t : networkTasks_)
        n += t->IsConsideredComplete() ? t->TaskSizeWeight() : 0;
    return n;
}

// Each setter raises OnProgressChanged, so listeners hear of one finished task twice; at the first
// call the count is new and the weight is still the old one.
void SystemContentLoader::AddCompleted(SystemContentLoaderProgress& progress, std::int32_t weight) {
    progress.SetNumTasksComplete(progress.NumTasksComplete() + 1);
    progress.SetCompletedTaskWeight(progress.CompletedTaskWeight() + weight);
}

Fibers::Routine SystemContentLoader::Run(std::shared_ptr<SystemContentLoaderProgress> progressDto) {
    // NetworkLoop reads the progress from this member, and its first pass already happens inside
    // StartNetworkTasks, so the member must be set before that call.
    activeProgress_ = progressDto;
    progressDto->NumTasks = NumTasks();
    progressDto->TotalTaskWeight = TotalTaskWeight();
    // Zeroing must come before the network tasks start, because one that completes on its first
    // step adds to these counters at once.
    progressDto->SetNumTasksComplete(0);
    progressDto->SetCompletedTaskWeight(0);
    const double start = RealtimeMilliseconds();

    StartNetworkTasks();
    co_yield RunRegularTasks(progressDto);
    co_yield WaitForNetworkTasks();

    durationMS_ = static_cast<std::int64_t>(std::floor(RealtimeMilliseconds() - start));
    Engine::Debug::Log(BuildReport());
}

void SystemContentLoader::StartNetworkTasks() {
    // All begin events go out before the fiber starts, since its first pass may already raise the
    // end event of a task.
    for (const auto& task : networkTasks_)
        taskRunBegin_.Raise(task->Id());
    // An Update fiber takes its first step inside Start: every network task is stepped once
    // before the first initializer begins.
    if (!networkTasks_.empty() && networkLoopFiber_.IsTerminated()) networkLoopFiber_.Start(NetworkLoop());
}

Fibers::Routine
SystemContentLoader::RunRegularTasks(std::shared_ptr<SystemContentLoaderProgress> progressDto) {
    if (configuration_->RunTasksInParallel()) {
        std::vector<Fibers::Routine> routines;
        routines.reserve(tasks_.size());
        for (const auto& task : tasks_)
            routines.push_back(RunRegularTask(task, progressDto));
        co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
        co_return;
    }
    // By index over the tasks registered before Run: the list may grow meanwhile.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<ContentLoadingTask> task = tasks_[i];
        taskRunBegin_.Raise(task->Id());
        co_yield task->Run();
        taskRunEnd_.Raise(task->Id());
        // This extra yield lets one step pass between the end event and the progress change; the
        // parallel path makes both in the same step.
        co_yield nullptr;
        AddCompleted(*progressDto, task->TaskSizeWeight());
    }
}

// Both pointers are taken by value so that the coroutine frame owns them, because the routine
// outlives the loop in RunRegularTasks that creates it.
Fibers::Routine
SystemContentLoader::RunRegularTask(std::shared_ptr<ContentLoadingTask> task,
                                    std::shared_ptr<SystemContentLoaderProgress> progressDto) {
    taskRunBegin_.Raise(task->Id());
    co_yield task->Run();
    taskRunEnd_.Raise(task->Id());
    AddCompleted(*progressDto, task->TaskSizeWeight());
}

Fibers::Routine SystemContentLoader::NetworkLoop() {
    // The loop waits for routines to end, not merely to count as complete, so timed-out and
    // offline tasks keep being stepped.
    while (AnyNetworkTaskNotTerminated()) {
        // Connectivity is read once per pass and holds for all tasks in it; with the skip option
        // off, the status is not asked and the device counts as online.
        const bool online =
            !configuration_->SkipNetworkTasksIfUnreachable() || internetConnectionStatus_->IsConnected();
        // By index: a task's routine may register another one meanwhile.
        for (std::size_t i = 0; i < networkTasks_.size(); ++i) {
            const std::shared_ptr<NetworkContentLoadingTask> task = networkTasks_[i];
            // Stepping comes before the offline check, so a task that completes in this very step
            // is not marked as released.
            if (!task->IsTerminated()) task->Step();
            if (!online && !task->IsConsideredComplete()) task->MarkReleasedDueToOffline();
            // A completed task may be visited again on later passes; the notified flag keeps its
            // event, log entry and progress from being repeated.
            if (task->IsConsideredComplete() && !task->NotifiedComplete()) {
                task->SetNotifiedComplete(true);
                LogReleasedNetworkTask(*task);
                taskRunEnd_.Raise(task->Id());
                if (activeProgress_) AddCompleted(*activeProgress_, task->TaskSizeWeight());
            }
        }
        co_yield nullptr;
    }
}

Fibers::Routine SystemContentLoader::WaitForNetworkTasks() {
    const bool blocking = AnyNetworkTaskBlocking();
    const double start = RealtimeMilliseconds();
    while (AnyNetworkTaskBlocking())
        co_yield nullptr;
    networkBlockingTimeMs_ =
        blocking ? static_cast<std::int64_t>(std::floor(RealtimeMilliseconds() - start)) : 0;
}

bool SystemContentLoader::AnyNetworkTaskNotTerminated() const {
    for (const auto& t : networkTasks_)
        if (!t->IsTerminated()) return true;
    return false;
}

// A timed-out task that still runs is not blocking here but does count as not terminated, which is
// why Run can finish while NetworkLoop continues.
bool SystemContentLoader::AnyNetworkTaskBlocking() const {
    for (const auto& t : networkTasks_)
        if (!t->IsConsideredComplete()) return true;
    return false;
}

void SystemContentLoader::LogReleasedNetworkTask(const NetworkContentLoadingTask& task) {
    if (task.WasTimedOut()) {
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [&] {
            return System::Format(
                "Network task '{0}' exceeded its {1:0.##}s timeout; releasing it from the loading bar "
                "(it will keep running in the background until natural termination).",
                task.Id(), task.TimeoutSeconds());
        });
    } else if (task.WasReleasedDueToOffline()) {
        // Starting without a connection is the game working as set up: the task goes on by itself.
        KorvaneLogging::Log::Info(Logging::LogCategory::Instance(), [&] {
            return "Network task '" + task.Id() +
                   "' was released because the device is offline; releasing it from the loading bar (it will "
                   "keep "
                   "running until natural termination if connectivity returns).";
        });
    }
}

std::string SystemContentLoader::BuildReport() const {
    std::string report = "-- System Content Loader Report --\n";
    report += System::Format("Total duration: {0}ms (network blocking: {1}ms)", durationMS_,
                             networkBlockingTimeMs_);
    for (const auto& task : tasks_)
        report += "\n" + System::Format("{0} Took {1}ms", task->Id(), task->DurationMS());
    for (const auto& task : networkTasks_) {
        // Timeout wins over offline when both apply, as in LogReleasedNetworkTask. A timed-out
        // task named config that took 5000 ms gives "[network] config Took 5000ms (timed out)".
        const char* mark = task->WasTimedOut()               ? " (timed out)"
                           : task->WasReleasedDueToOffline() ? " (released: offline)"
                                                             : "";
        report += "\n" + System::Format("[network] {0} Took {1}ms{2}", task->Id(), task->DurationMS(), mark);
    }
    return report;
}

} // namespace KorvaneModules::SystemContentLoader
