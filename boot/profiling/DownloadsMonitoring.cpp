#include "boot/profiling/DownloadsMonitoring.h"

#include <chrono>

namespace KorvaneModules::BootProfiler {

DownloadsMonitoring::DownloadsMonitoring(std::shared_ptr<AssetBundles::IDownloadStatsTracker> downloadStatsTracker,
                                         std::function<std::int64_t()> nowMs)
    : downloadStatsTracker(std::move(downloadStatsTracker)), nowMs(std::move(nowMs)) {
    if (!this->nowMs)
        this->nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    onStarted = this->downloadStatsTracker->OnDownloadStarted().Subscribe([this] { Update(); });
    onCompleted = this->downloadStatsTracker->OnDownloadCompleted().Subscribe([this](std::int32_t) { Update(); });
    onFailed = this->downloadStatsTracker->OnDownloadFailed().Subscribe([this] { Update(); });
}

void DownloadsMonitoring::Update() {
    const bool active = downloadStatsTracker->NumActiveDownloads() > 0;
    if (active && !runningSince) {
        runningSince = nowMs();
    } else if (!active && runningSince) {
        elapsedMs += nowMs() - *runningSince;
        runningSince.reset();
    }
}

std::int64_t DownloadsMonitoring::ElapsedMillisecondsDownloading() {
    return elapsedMs + (runningSince ? nowMs() - *runningSince : 0);
}

} // namespace KorvaneModules::BootProfiler
