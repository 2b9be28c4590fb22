#pragma once

#include "base/reflection/Forward.h"
#include "boot/profiling/BootProfilerAnalytics.h"
#include "boot/profiling/ILiveProfiler.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::BootProfiler::TimeUtils {

// Remembers whether the app went to the background since it started, so that a boot stretched by
// a pause is not reported.
class BackgroundDetector {
public:
    // Right after the first scene has loaded: makes the instance, which listens for resumes.
    static void Create();
    // Drops the instance (and its subscription).
    static void Destroy();
    static bool WasInBackground();

private:
    static std::unique_ptr<BackgroundDetector>& instance();
    bool hasPaused_ = false;
    Engine::Subscription onResume_;
};

} // namespace KorvaneModules::BootProfiler::TimeUtils

namespace KorvaneModules::BootProfiler {

class IBootProfiler {
public:
    virtual ~IBootProfiler() = default;
    virtual void LogAnalytics(std::int32_t readyToPlayMinusNetworkMs, const BootProperties& properties) = 0;
};

class BootProfiler : public IBootProfiler {
public:
    BootProfiler(std::shared_ptr<IBootProfilerAnalytics> analytics,
                 std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
                 std::shared_ptr<IBootContextService> bootContextService)
        : analytics_(std::move(analytics)), liveProfiler_(std::move(liveProfiler)),
          bootContextService_(std::move(bootContextService)) {}

    void LogAnalytics(std::int32_t readyToPlayMinusNetworkMs, const BootProperties& properties) override;

private:
    std::shared_ptr<IBootProfilerAnalytics> analytics_;
    std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler_;
    std::shared_ptr<IBootContextService> bootContextService_;
};

class BootProfilerSystem : public SystemComposition::ISystemComposer {
public:
    BootProfilerSystem(std::shared_ptr<Analytics::IAnalytics> analytics,
                       std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
                       std::shared_ptr<AssetBundles::IDownloadStatsTracker> downloadStatsTracker);

    std::shared_ptr<IBootProfiler> bootProfiler;
};

void RegisterBootProfilerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::BootProfiler
