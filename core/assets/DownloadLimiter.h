#pragma once

#include <cstdint>

namespace KorvaneModules::AssetDelivery {

// Caps how many bundle downloads run at once.
class DownloadLimiter {
public:
    explicit DownloadLimiter(std::int32_t maxConcurrentDownloads)
        : maxConcurrentDownloads_(maxConcurrentDownloads) {}

    bool CanStartNewDownload() const { return !blocked_ && activeDownloads_ < maxConcurrentDownloads_; }
    void StartDownload() { ++activeDownloads_; }
    // A finish without a start is ignored, so the count never goes below zero.
    void FinishDownload() {
        if (activeDownloads_ > 0) --activeDownloads_;
    }
    bool IsBlocked() const { return blocked_; }
    void SetBlocked(bool value) { blocked_ = value; }
    std::int32_t ActiveDownloads() const { return activeDownloads_; }
    std::int32_t MaxConcurrentDownloads() const { return maxConcurrentDownloads_; }

private:
    std::int32_t maxConcurrentDownloads_;
    std::int32_t activeDownloads_ = 0;
    bool blocked_ = false;
};

} // namespace KorvaneModules::AssetDelivery
