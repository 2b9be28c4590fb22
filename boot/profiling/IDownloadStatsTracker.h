#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>

namespace KorvaneModules::AssetBundles {

// Counts of asset-bundle downloads since start. Each event is raised after the counts changed.
class IDownloadStatsTracker {
public:
    virtual ~IDownloadStatsTracker() = default;
    virtual Engine::Signal<>& OnDownloadStarted() = 0;
    virtual Engine::Signal<std::int32_t>& OnDownloadCompleted() = 0;
    virtual Engine::Signal<>& OnDownloadFailed() = 0;
    virtual Engine::Signal<>& OnDownloadTerminated() = 0;
    virtual std::int64_t TotalBytesDownloaded() const = 0;
    virtual std::int32_t TotalDownloadsCompleted() const = 0;
    virtual std::int32_t TotalFailedDownloads() const = 0;
    virtual std::int32_t NumActiveDownloads() const = 0;
    virtual std::int32_t NumDownloadsStarted() const = 0;
};

} // namespace KorvaneModules::AssetBundles
