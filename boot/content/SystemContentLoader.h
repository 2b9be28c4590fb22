#pragma once

#include "boot/content/ContentLoadingTask.h"
#include "boot/content/ISystemContentLoader.h"
#include "foundation/runtime_tools/EngineWrappers.h"

#include <memory>
#include <vector>

namespace KorvaneModules::SystemContentLoader {

// Runs the boot's loading tasks: network tasks beside everything else, then the initializers
// (in turn or side by side), then waits until every network task ended, timed out or was released
// because the device is offline. Released tasks keep being stepped until their routines end.
class SystemContentLoader : public ISystemContentLoader, public ISystemContentLoaderEvents {
public:
    SystemContentLoader(std::shared_ptr<ISystemContentLoaderConfiguration> configuration,
                        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus);
    ~SystemContentLoader() override;

    void RegisterInitializer(std::string id, Fibers::Routine enumerator,
                             std::int32_t taskSizeWeight) override;
    void RegisterNetworkTask(std::string id, Fibers::Routine enumerator, float timeoutSeconds,
                             std::int32_t taskSizeWeight) override;
    Fibers::Routine Run(std::shared_ptr<SystemContentLoaderProgress> progressDto) override;

    std::int32_t NumTasks() const override;
    std::int32_t CompleteTasks() const override;
    std::int32_t TotalTaskWeight() const override;
    std::int32_t CompletedTaskWeight() const override;
    std::int64_t NetworkBlockingTimeMs() const override { return networkBlockingTimeMs_; }

    Engine::Signal<std::string>& TaskRunBegin() override { return taskRunBegin_; }
    Engine::Signal<std::string>& TaskRunEnd() override { return taskRunEnd_; }

    // The text Run writes to the engine's log at its end.
    std::string BuildReport() const;

private:
    void StartNetworkTasks();
    Fibers::Routine RunRegularTasks(std::shared_ptr<SystemContentLoaderProgress> progressDto);
    Fibers::Routine RunRegularTask(std::shared_ptr<ContentLoadingTask> task,
                                   std::shared_ptr<SystemContentLoaderProgress> progressDto);
    Fibers::Routine NetworkLoop();
    Fibers::Routine WaitForNetworkTasks();
    bool AnyNetworkTaskNotTerminated() const;
    bool AnyNetworkTaskBlocking() const;
    static void LogReleasedNetworkTask(const NetworkContentLoadingTask& task);
    static void AddCompleted(SystemContentLoaderProgress& progress, std::int32_t weight);

    Engine::Signal<std::string> taskRunBegin_;
    Engine::Signal<std::string> taskRunEnd_;
    std::shared_ptr<ISystemContentLoaderConfiguration> configuration_;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus_;
    std::vector<std::shared_ptr<ContentLoadingTask>> tasks_;
    std::vector<std::shared_ptr<NetworkContentLoadingTask>> networkTasks_;
    Fibers::Fiber networkLoopFiber_{Fibers::FiberBucket::Update};
    std::shared_ptr<SystemContentLoaderProgress> activeProgress_;
    std::int64_t durationMS_ = -1;
    std::int64_t networkBlockingTimeMs_ = 0;
};

} // namespace KorvaneModules::SystemContentLoader
