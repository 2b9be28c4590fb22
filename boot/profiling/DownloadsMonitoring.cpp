/*
 * Measures how long downloads have been under way, as wall time during which at least one is
 * active. Tracker events call Update, which starts or stops a single watch.
 */
#include "boot/profiling/DownloadsMonitoring.h"

#include <chrono>

namespace KorvaneModules::BootProfiler {

DownloadsMonitoring::DownloadsMonitoring(
    std::shared_ptr<AssetBundles::IDownloadStatsTracker> downloadStatsTracker,
    std::function<std::int64_t()> nowMs)
    : downloadStatsTracker_(std::move(downloadStatsTracker)), nowMs_(std::move(nowMs)) {
    if (!this->nowMs_)
        this->nowMs_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    // The callbacks use this object; the subscriptions are its last members and so are released
    // before the state they touch.
    onStarted_ = this->downloadStatsTracker_->OnDownloadStarted().Subscribe([this] { Update(); });
    onCompleted_ =
        this->downloadStatsTracker_->OnDownloadCompleted().Subscribe([this](std::int32_t) { Update(); });
    onFailed_ = this->downloadStatsTracker_->OnDownloadFailed().Subscribe([this] { Update(); });
}

void DownloadsMonitoring::Update() {
    const bool active = downloadStatsTracker_->NumActiveDownloads() > 0;
    if (active && !runningSince_) {
        runningSince_ = nowMs_();
    } else if (!active && runningSince_) {
        // Overlaps count once: downloads running from 100 to 300 and from 150 to 400 add 300 ms,
        // not 450.
        elapsedMs_ += nowMs_() - *runningSince_;
        runningSince_.reset();
    }
}

std::int64_t DownloadsMonitoring::ElapsedMillisecondsDownloading() {
    // Adds the open stretch without closing it.
    return elapsedMs_ + (runningSince_ ? nowMs_() - *runningSince_ : 0);
}

} // namespace KorvaneModules::BootProfiler
