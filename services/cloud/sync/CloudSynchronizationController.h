#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <functional>
#include <memory>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::SystemContentLoader {
class IBackgroundTaskRunner;
class ISystemContentLoader;
} // namespace KorvaneModules::SystemContentLoader

namespace KorvaneModules::KorvaneCloud::Synchronization {

// The end of each level session, as the controller needs it (the level packages sit above this
// one; the game adapts its level-session events).
class ILevelSessionEndedEvents {
public:
    virtual ~ILevelSessionEndedEvents() = default;
    [[nodiscard]] virtual Engine::Subscription AddSessionEnded(std::function<void()> handler) = 0;
};

// Asked after each synchronization whether manually managed bundles have downloads to start.
class IManualAssetBundleDownloads {
public:
    virtual ~IManualAssetBundleDownloads() = default;
    virtual void CheckForDownloads() = 0;
};

// No bundle is managed by hand in this game.
class NoManualAssetBundleDownloads final : public IManualAssetBundleDownloads {
public:
    void CheckForDownloads() override {}
};

struct CloudSynchronizationControllerConfiguration {
    float BootSyncTimeoutSeconds = 10.0f;
};

class ICloudSynchronizationController {
public:
    virtual ~ICloudSynchronizationController() = default;
    virtual Engine::Signal<>& OnSynchronizeCompleted() = 0;
    virtual void RequestSynchronize() = 0;
};

// Runs a pass at boot (a network task), on every return to the foreground after the boot and after
// each level session; one at a time, starts at least 5 s apart. The first one of a run registers
// the device before its pass.
class CloudSynchronizationController final
    : public ICloudSynchronizationController,
      public std::enable_shared_from_this<CloudSynchronizationController> {
public:
    static constexpr const char* BOOT_SYNC_TASK_ID = "CloudSynchronization";
    static constexpr double MinTimeBetweenSyncs = 5.0;
    static constexpr std::int32_t BootTaskWeight = 10;

    CloudSynchronizationController(
        std::shared_ptr<ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor,
        std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator,
        std::shared_ptr<IManualAssetBundleDownloads> manualAssetBundles,
        std::shared_ptr<SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
        std::function<double()> realtimeSinceStartup = nullptr);
    // Subscribes to the session and boot events and registers the boot task.
    void Start(ILevelSessionEndedEvents& levelSessionEvents,
               SystemContentLoader::ISystemContentLoader& contentLoader,
               CloudSynchronizationControllerConfiguration configuration);

    Engine::Signal<>& OnSynchronizeCompleted() override { return onSynchronizeCompleted_; }
    void RequestSynchronize() override { TryStartSynchronize(); }
    bool IsSynchronizing() const { return isSynchronizing_; }
    double LastSynchronizationTime() const { return lastSynchronizationTime_; }

    Fibers::Routine SynchronizeWithThrottle(bool isNewSession);

private:
    void TryStartSynchronize();
    Fibers::Routine SynchronizeInner(bool isNewSession);

    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor_;
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator_;
    std::shared_ptr<IManualAssetBundleDownloads> manualAssetBundles_;
    std::shared_ptr<SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner_;
    std::function<double()> realtimeSinceStartup_;
    bool hasSynchronizedThisBoot_ = false;
    double lastSynchronizationTime_ = -1000.0;
    bool isSynchronizing_ = false;
    Engine::Signal<> onSynchronizeCompleted_;
    Engine::Subscription sessionEnded_;
    Engine::Subscription bootCompleted_;
    Engine::Subscription foreground_;
};

class CloudSynchronizationControllerSystem final : public SystemComposition::ISystemComposer {
public:
    CloudSynchronizationControllerSystem(
        std::shared_ptr<ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor,
        std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator,
        std::shared_ptr<IManualAssetBundleDownloads> manualAssetBundles,
        std::shared_ptr<ILevelSessionEndedEvents> levelSessionEvents,
        std::shared_ptr<SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> contentLoader,
        std::shared_ptr<CloudSynchronizationControllerConfiguration> configuration);
    std::shared_ptr<ICloudSynchronizationController> controller;
};

void RegisterCloudSynchronizationControllerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::KorvaneCloud::Synchronization
