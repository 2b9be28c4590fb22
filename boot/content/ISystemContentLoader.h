/*
 * Sets the contracts for loading work during boot and for background work after it. Boot tasks are
 * registered with an id, a routine and a weight before Run drives them and reports through a
 * shared progress object. Background routines go to a separate runner that consults a pause
 * control. The configuration class is the one implementation here and just stores two switches.
 */
#pragma once

#include "boot/content/SystemContentLoaderProgress.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::SystemContentLoader {

// Boot-time loading tasks, registered while the game is composed and run once by the boot.
class ISystemContentLoader {
public:
    virtual ~ISystemContentLoader() = default;
    virtual void RegisterInitializer(std::string id, Fibers::Routine enumerator,
                                     std::int32_t taskSizeWeight) = 0;
    // NetworkContentLoadingTask counts the time-out from its construction, so waiting uses it up:
    // with 5 seconds, a task first stepped after 6 is timed out unless that step ends it.
    virtual void RegisterNetworkTask(std::string id, Fibers::Routine enumerator, float timeoutSeconds,
                                     std::int32_t taskSizeWeight) = 0;
    // The shared pointer is passed by value so that a coroutine keeps the progress object alive
    // across its yields.
    virtual Fibers::Routine Run(std::shared_ptr<SystemContentLoaderProgress> progressDto) = 0;
    virtual std::int32_t NumTasks() const = 0;
    virtual std::int32_t CompleteTasks() const = 0;
    virtual std::int32_t TotalTaskWeight() const = 0;
    virtual std::int32_t CompletedTaskWeight() const = 0;
    virtual std::int64_t NetworkBlockingTimeMs() const = 0;
};

// Begin and end of every boot task, by id.
class ISystemContentLoaderEvents {
public:
    virtual ~ISystemContentLoaderEvents() = default;
    virtual Engine::Signal<std::string>& TaskRunBegin() = 0;
    virtual Engine::Signal<std::string>& TaskRunEnd() = 0;
};

class ISystemContentLoaderConfiguration {
public:
    virtual ~ISystemContentLoaderConfiguration() = default;
    virtual bool RunTasksInParallel() const = 0;
    virtual void SetRunTasksInParallel(bool value) = 0;
    virtual bool SkipNetworkTasksIfUnreachable() const = 0;
    virtual void SetSkipNetworkTasksIfUnreachable(bool value) = 0;
};

// Held in memory only; each new object starts from the defaults below.
class SystemContentLoaderConfiguration : public ISystemContentLoaderConfiguration {
public:
    bool RunTasksInParallel() const override { return runTasksInParallel_; }
    void SetRunTasksInParallel(bool value) override { runTasksInParallel_ = value; }
    bool SkipNetworkTasksIfUnreachable() const override { return skipNetworkTasksIfUnreachable_; }
    void SetSkipNetworkTasksIfUnreachable(bool value) override { skipNetworkTasksIfUnreachable_ = value; }

private:
    bool runTasksInParallel_ = false;
    bool skipNetworkTasksIfUnreachable_ = true;
};

// Routines other systems start at any time after boot, stepped once per frame until they end.
class IBackgroundTaskRunner {
public:
    virtual ~IBackgroundTaskRunner() = default;
    // BackgroundTaskRunner steps a copy of its list, so a routine may add another task while it is
    // being stepped.
    virtual void AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) = 0;
};

class IBackgroundTaskControl {
public:
    virtual ~IBackgroundTaskControl() = default;
    // BackgroundTaskRunner asks before each pass, not between tasks, so a pause begun during a
    // pass lets that pass finish.
    virtual bool IsPaused() const = 0;
};

} // namespace KorvaneModules::SystemContentLoader
