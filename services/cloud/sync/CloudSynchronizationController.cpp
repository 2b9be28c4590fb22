/*
 * Runs cloud synchronization passes as fibers, one at a time and spaced out. Start hooks up the
 * triggers: a boot task, the end of a level session and, once the boot is over, each return to the
 * foreground. The later triggers go through TryStartSynchronize, and all of them end in
 * SynchronizeWithThrottle, which waits its turn and then runs SynchronizeInner. isSynchronizing_
 * and lastSynchronizationTime_ carry the throttling from one pass to the next. The controller must
 * be owned by a shared_ptr before Start is called, as the composer at the end arranges.
 */
#include "services/cloud/sync/CloudSynchronizationController.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/loop/Time.h"
#include "services/cloud/sync/LogCategory.h"

namespace KorvaneModules::KorvaneCloud::Synchronization {

namespace {

// The text is moved into the callable, which therefore owns it and does not depend on the caller's
// string.
void Info(std::string message) {
    KorvaneLogging::Log::Info(ControllerCategory::Instance(),
                              [message = std::move(message)] { return message; });
}

} // namespace

// Only stores its parts. Subscribing is left to Start because weak_from_this is still empty during
// construction. Without a clock function the engine's real time since start-up is used.
CloudSynchronizationController::CloudSynchronizationController(
    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor,
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator,
    std::shared_ptr<IManualAssetBundleDownloads> manualAssetBundles,
    std::shared_ptr<SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
    std::function<double()> realtimeSinceStartup)
    : cloudSynchronizer_(std::move(cloudSynchronizer)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
      cloudSynchronizableDataDistributor_(std::move(cloudSynchronizableDataDistributor)),
      deviceRegistrator_(std::move(deviceRegistrator)), manualAssetBundles_(std::move(manualAssetBundles)),
      backgroundTaskRunner_(std::move(backgroundTaskRunner)),
      realtimeSinceStartup_(realtimeSinceStartup ? std::move(realtimeSinceStartup) : [] {
          return Engine::Time::realtimeSinceStartupAsDouble();
      }) {}

void CloudSynchronizationController::Start(ILevelSessionEndedEvents& levelSessionEvents,
                                           SystemContentLoader::ISystemContentLoader& contentLoader,
                                           CloudSynchronizationControllerConfiguration configuration) {
    // The handlers hold the controller weakly. The subscriptions are its own members, so a strong
    // capture could keep it alive through itself.
    std::weak_ptr<CloudSynchronizationController> weak = weak_from_this();
    sessionEnded_ = levelSessionEvents.AddSessionEnded([weak] {
        if (auto self = weak.lock()) self->TryStartSynchronize();
    });
    // Foreground returns are subscribed to only once the boot is complete, so during the boot they
    // add no pass beside the boot task.
    bootCompleted_ = applicationLifeCycleEvents_->BootCompleted().Subscribe([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->foreground_ =
            self->applicationLifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([weak] {
                if (auto controller = weak.lock()) controller->TryStartSynchronize();
            });
    });
    // The boot pass skips the check in TryStartSynchronize. If another pass is under way, it waits
    // inside the routine instead of being dropped.
    contentLoader.RegisterNetworkTask(BOOT_SYNC_TASK_ID, SynchronizeWithThrottle(true),
                                      configuration.BootSyncTimeoutSeconds, BootTaskWeight);
}

void CloudSynchronizationController::TryStartSynchronize() {
    // A request made during a pass, or during its throttle wait, is dropped and not remembered.
    if (isSynchronizing_) return;
    // Every start is a new session, so all synchronizables run whatever their frequency.
    backgroundTaskRunner_->AddTask(BOOT_SYNC_TASK_ID, SynchronizeWithThrottle(true), false);
}

Fibers::Routine CloudSynchronizationController::SynchronizeWithThrottle(bool isNewSession) {
    // Keeps the controller alive for as long as the routine's frame exists, since the code below
    // uses its members after each suspension.
    auto self = shared_from_this();
    // There is no suspension between the last check and setting the flag, so of several waiting
    // fibers on one thread only one gets through; the others see the flag and keep waiting.
    while (isSynchronizing_)
        co_yield nullptr;
    isSynchronizing_ = true;
    // Nothing else resets the flag. It is registered before the throttle wait, so the wait is
    // covered as well; if the flag stayed set, every later request would be dropped.
    co_yield Fibers::Fiber::OnExit{[this] { isSynchronizing_ = false; }};
    // With the last start at 100.0 s and the clock at 103.0 s, this waits until 105.0 s. The
    // initial -1000.0 lets the first pass through without a wait.
    while (realtimeSinceStartup_() - lastSynchronizationTime_ < MinTimeBetweenSyncs)
        co_yield nullptr;
    // Taken at the start of the pass, so after one that lasts 8 s the next need not wait any
    // longer.
    lastSynchronizationTime_ = realtimeSinceStartup_();
    co_yield SynchronizeInner(isNewSession);
}

Fibers::Routine CloudSynchronizationController::SynchronizeInner(bool isNewSession) {
    if (!hasSynchronizedThisBoot_) {
        // Set before the registration is awaited, so the registration is started once per
        // controller, whatever its outcome. The first pass also counts as a new session regardless
        // of the argument.
        hasSynchronizedThisBoot_ = true;
        isNewSession = true;
        co_yield deviceRegistrator_->CreateOrUpdateDevice();
    }
    Info("Synchronization started");
    // Shared with the synchronizer, which reports through it, and read only after the yield below.
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield cloudSynchronizer_->Synchronize(result, isNewSession);
    // A refused pass reads the same whether another pass ran or the network was unreachable.
    Info(result->value ? "Synchronization completed" : "Synchronization aborted, already in progress");
    Info("Distributing synchronization data");
    // Not tied to the result: delivery, the bundle check and the completion signal follow an
    // aborted pass too, so listeners must not take the signal as proof of success.
    cloudSynchronizableDataDistributor_->Deliver();
    co_yield nullptr;
    manualAssetBundles_->CheckForDownloads();
    // The outer routine has not ended yet, so a RequestSynchronize made directly from a listener
    // still finds isSynchronizing_ set and is dropped.
    onSynchronizeCompleted_.Raise();
}

// Builds the controller and starts it at once. The bundle downloads and the configuration may be
// null and are then replaced by defaults, a 10 s boot time-out among them; the session events and
// the content loader are dereferenced and must be present.
CloudSynchronizationControllerSystem::CloudSynchronizationControllerSystem(
    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor,
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator,
    std::shared_ptr<IManualAssetBundleDownloads> manualAssetBundles,
    std::shared_ptr<ILevelSessionEndedEvents> levelSessionEvents,
    std::shared_ptr<SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> contentLoader,
    std::shared_ptr<CloudSynchronizationControllerConfiguration> configuration) {
    auto created = std::make_shared<CloudSynchronizationController>(
        std::move(cloudSynchronizer), std::move(applicationLifeCycleEvents),
        std::move(cloudSynchronizableDataDistributor), std::move(deviceRegistrator),
        manualAssetBundles ? std::move(manualAssetBundles) : std::make_shared<NoManualAssetBundleDownloads>(),
        std::move(backgroundTaskRunner));
    created->Start(*levelSessionEvents, *contentLoader,
                   configuration ? *configuration : CloudSynchronizationControllerConfiguration{});
    // This is the lasting strong reference held here. The event handlers have only weak ones and
    // do nothing once the controller is gone.
    controller = created;
}

// The concrete controller is not registered, because the composer creates it itself and offers it
// through its controller field. The parameter names must stay in the same order as the
// constructor's types.
void RegisterCloudSynchronizationControllerTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.cloudsynchronizationcontroller");
    assembly.Interface<ICloudSynchronizationController>(
        "KorvaneModules.CloudSynchronization.ICloudSynchronizationController");
    assembly.Interface<ILevelSessionEndedEvents>(
        "KorvaneModules.CloudSynchronization.ILevelSessionEndedEvents");
    assembly.Interface<IManualAssetBundleDownloads>(
        "KorvaneModules.CloudSynchronization.IManualAssetBundleDownloads");
    assembly
        .Class<NoManualAssetBundleDownloads>(
            "KorvaneModules.CloudSynchronization.NoManualAssetBundleDownloads")
        .Implements<IManualAssetBundleDownloads>()
        .Constructor();
    assembly.Class<CloudSynchronizationControllerConfiguration>(
        "KorvaneModules.CloudSynchronization.CloudSynchronizationControllerConfiguration");
    assembly
        .Class<CloudSynchronizationControllerSystem>(
            "KorvaneModules.CloudSynchronization.CloudSynchronizationControllerSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ICloudSynchronizer>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>,
                     std::shared_ptr<ICloudSynchronizableDataDistributor>,
                     std::shared_ptr<DeviceSynchronization::IDeviceRegistrator>,
                     std::shared_ptr<IManualAssetBundleDownloads>, std::shared_ptr<ILevelSessionEndedEvents>,
                     std::shared_ptr<SystemContentLoader::IBackgroundTaskRunner>,
                     std::shared_ptr<SystemContentLoader::ISystemContentLoader>,
                     std::shared_ptr<CloudSynchronizationControllerConfiguration>>(
            {.Parameters = {"cloudSynchronizer", "applicationLifeCycleEvents",
                            "cloudSynchronizableDataDistributor", "deviceRegistrator", "manualAssetBundles",
                            "levelSessionEvents", "backgroundTaskRunner", "systemContentLoader",
                            "configuration"}})
        .Field("controller", &CloudSynchronizationControllerSystem::controller);
}

} // namespace KorvaneModules::KorvaneCloud::Synchronization
