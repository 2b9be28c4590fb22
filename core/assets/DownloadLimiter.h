#pragma once

#include <cstdint>

namespace KorvaneModules::AssetDelivery {

// Caps how many bundle downloads run at once.
class DownloadLimiter {
public:
    explicit DownloadLimiter(std::int32_t maxConcurrentDownloads) : maxConcurrentDownloads(maxConcurrentDownloads) {}

    bool CanStartNewDownload() const { return !blocked && activeDownloads < maxConcurrentDownloads; }
    void StartDownload() { ++activeDownloads; }
    // A finish without a start is ignored, so the count never goes below zero.
    void FinishDownload() {
        if (activeDownloads > 0) --activeDownloads;
    }
    bool IsBlocked() const { return blocked; }
    void SetBlocked(bool value) { blocked = value; }
    std::int32_t ActiveDownloads() const { return activeDownloads; }
    std::int32_t MaxConcurrentDownloads() const { return maxConcurrentDownloads; }

private:
    std::int32_t maxConcurrentDownloads;
    std::int32_t activeDownloads = 0;
    bool blocked = false;
};

} // namespace KorvaneModules::AssetDelivery
