/*
 * Decides whether a finished boot is reported, and wires up the objects that do it. LogAnalytics
 * sends the default category's samples unless the live profiler is off or the app has come back
 * from the background, then marks the version as booted. BootProfilerSystem builds the object
 * graph from three outside services, and RegisterBootProfilerTypes describes it to the type
 * registry.
 */
#include "boot/profiling/BootProfiler.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/loop/Application.h"

namespace KorvaneModules::BootProfiler::TimeUtils {

std::unique_ptr<BackgroundDetector>& BackgroundDetector::instance() {
    static std::unique_ptr<BackgroundDetector> detector;
    return detector;
}

void BackgroundDetector::Create() {
    // The callback holds a raw pointer, which stays valid when the unique_ptr is moved below,
    // because the object itself does not move. The subscription is a member of that object and
    // goes with it.
    auto detector = std::make_unique<BackgroundDetector>();
    BackgroundDetector* self = detector.get();
    self->onResume_ = Engine::Application::pauseChanged().Subscribe([self](bool paused) {
        // Set on the resume, not on the pause, and never cleared. Only a new instance from Create
        // starts again with false.
        if (!paused) self->hasPaused_ = true;
    });
    instance() = std::move(detector);
}

void BackgroundDetector::Destroy() {
    instance().reset();
}

bool BackgroundDetector::WasInBackground() {
    // Without an instance the answer is false, so a report is then not held back.
    return instance() && instance()->hasPaused_;
}

} // namespace KorvaneModules::BootProfiler::TimeUtils

namespace KorvaneModules::BootProfiler {

void BootProfiler::LogAnalytics(std::int32_t readyToPlayMinusNetworkMs, const BootProperties& properties) {
    // A skipped report also leaves the stored version alone, so the next boot that is reported
    // still shows the first install or version change.
    if (!liveProfiler_->IsEnabled() || TimeUtils::BackgroundDetector::WasInBackground()) return;
    analytics_->Log(readyToPlayMinusNetworkMs, {SamplesContainers::DefaultContainer()}, properties);
    // Must follow Log, which reads the boot context while it builds the event. Marked earlier,
    // every report would say SameVersion.
    bootContextService_->MarkCurrentVersionBooted();
}

BootProfilerSystem::BootProfilerSystem(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
    std::shared_ptr<AssetBundles::IDownloadStatsTracker> downloadStatsTracker) {
    auto sessionId = std::make_shared<BootSessionID>();
    auto monitoring = std::make_shared<DownloadsMonitoring>(std::move(downloadStatsTracker));
    // One service is shared by the analytics, which read the context, and the profiler, which
    // marks the version. It is therefore copied into the first and moved only into the second.
    auto contextService = std::make_shared<BootContextService>(std::make_shared<LastBootedVersionStorage>(),
                                                               std::make_shared<CurrentVersionProvider>());
    auto profilerAnalytics = std::make_shared<BootProfilerAnalytics>(
        std::move(analytics), std::move(sessionId), std::move(monitoring),
        std::make_shared<BranchNameReader>(), contextService);
    bootProfiler = std::make_shared<BootProfiler>(std::move(profilerAnalytics), std::move(liveProfiler),
                                                  std::move(contextService));
}

// The constructor's types and parameter names are listed in its own order, so a change to that
// constructor has to be repeated here.
void RegisterBootProfilerTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.bootprofiler");
    package.Interface<IBootProfiler>("KorvaneModules.BootProfiler.IBootProfiler");
    package.Interface<LiveProfiling::ILiveProfiler>("KorvaneModules.LiveProfiling.ILiveProfiler");
    package.Interface<AssetBundles::IDownloadStatsTracker>(
        "KorvaneModules.AssetBundles.IDownloadStatsTracker");
    package.Class<BootProfilerSystem>("KorvaneModules.BootProfiler.BootProfilerSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<LiveProfiling::ILiveProfiler>,
                     std::shared_ptr<AssetBundles::IDownloadStatsTracker>>(
            {.Parameters = {"analytics", "liveProfiler", "downloadStatsTracker"}})
        .Field("bootProfiler", &BootProfilerSystem::bootProfiler);
}

} // namespace KorvaneModules::BootProfiler
