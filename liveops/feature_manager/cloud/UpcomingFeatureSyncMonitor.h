#pragma once

#include "core/fibers/Fiber.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/cloud/CloudFeatureProvider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::FeatureManager {

// Raises OnElapsed once, the given seconds of real time after Start.
class FeatureSyncTimer final {
public:
    explicit FeatureSyncTimer(std::int64_t seconds) : seconds_(seconds) {}

    Engine::Signal<>& OnElapsed() { return onElapsed_; }
    void Start();
    bool HasElapsed() const { return elapsed_; }

private:
    Fibers::Routine WaitAndRaise();

    std::int64_t seconds_;
    bool elapsed_ = false;
    Engine::Signal<> onElapsed_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// Fetches the lists again shortly after the earliest upcoming feature is due to start.
class UpcomingFeatureSyncMonitor final {
public:
    static constexpr std::int64_t DelayAfterStartSeconds = 10;

    UpcomingFeatureSyncMonitor(std::shared_ptr<IFeatureManager> featureManager,
                               std::shared_ptr<CloudFeatureProvider> cloudFeatureProvider);

    // Seconds from `now` to the refetch for a start at `startUnixTime`; 0 (none) for a start
    // already past. In 64 bits, saturating.
    static std::int64_t RefetchDelay(std::int64_t startUnixTime, std::int32_t now);

    std::size_t PendingTimers() const;

private:
    void OnProviderUpdated();

    std::shared_ptr<IFeatureManager> featureManager_;
    std::shared_ptr<CloudFeatureProvider> cloudFeatureProvider_;
    // Never cancelled: each fires once; fired ones are let go at the next update.
    struct Pending {
        std::unique_ptr<FeatureSyncTimer> timer;
        Engine::Subscription elapsed;
    };
    std::vector<Pending> timers_;
    Engine::Subscription updated_;
};

} // namespace KorvaneModules::FeatureManager
