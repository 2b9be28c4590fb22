#pragma once

#include "boot/profiling/IDownloadStatsTracker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace KorvaneModules::BootProfiler {

class IDownloadsMonitoring {
public:
    virtual ~IDownloadsMonitoring() = default;
    virtual std::int64_t ElapsedMillisecondsDownloading() = 0;
    virtual std::int32_t NumDownloadsStarted() = 0;
    virtual std::int64_t TotalBytesDownloaded() = 0;
};

// Measures the time during which at least one download is under way. A download that ends by
// termination does not stop the watch: only the next start, completion or failure looks again.
class DownloadsMonitoring : public IDownloadsMonitoring {
public:
    // nowMs is a monotonic millisecond source; the default is the steady clock.
    explicit DownloadsMonitoring(std::shared_ptr<AssetBundles::IDownloadStatsTracker> downloadStatsTracker,
                                 std::function<std::int64_t()> nowMs = {});

    std::int64_t ElapsedMillisecondsDownloading() override;
    std::int32_t NumDownloadsStarted() override { return downloadStatsTracker_->NumDownloadsStarted(); }
    std::int64_t TotalBytesDownloaded() override { return downloadStatsTracker_->TotalBytesDownloaded(); }

private:
    void Update();

    std::shared_ptr<AssetBundles::IDownloadStatsTracker> downloadStatsTracker_;
    std::function<std::int64_t()> nowMs_;
    std::int64_t elapsedMs_ = 0;
    std::optional<std::int64_t> runningSince_;
    Engine::Subscription onStarted_;
    Engine::Subscription onCompleted_;
    Engine::Subscription onFailed_;
};

} // namespace KorvaneModules::BootProfiler
