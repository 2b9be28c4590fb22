/*
 * Schedules a new fetch for shortly after the next upcoming start. Each provider update takes the
 * first upcoming feature, works out a delay and starts a timer whose signal makes the manager
 * update its lists.
 */
#include "liveops/feature_manager/cloud/UpcomingFeatureSyncMonitor.h"

#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace KorvaneModules::FeatureManager {

void FeatureSyncTimer::Start() {
    fiber_.Start(WaitAndRaise());
}

Fibers::Routine FeatureSyncTimer::WaitAndRaise() {
    co_yield Fibers::FiberHelper::WaitForRealtime(static_cast<float>(seconds_));
    // Set before the signal, so a listener asking PendingTimers no longer finds this timer
    // counted.
    elapsed_ = true;
    onElapsed_.Raise();
}

UpcomingFeatureSyncMonitor::UpcomingFeatureSyncMonitor(
    std::shared_ptr<IFeatureManager> featureManager,
    std::shared_ptr<CloudFeatureProvider> cloudFeatureProvider)
    : featureManager_(std::move(featureManager)), cloudFeatureProvider_(std::move(cloudFeatureProvider)) {
    updated_ = cloudFeatureProvider_->OnUpdated().Subscribe([this] { OnProviderUpdated(); });
}

std::int64_t UpcomingFeatureSyncMonitor::RefetchDelay(std::int64_t startUnixTime, std::int32_t now) {
    // With now at 1000, a start at 1060 gives 60 + 10 = 70, a start at 1000 gives 10, and one at
    // 999 gives 0.
    if (startUnixTime < static_cast<std::int64_t>(now)) return 0;
    std::int64_t delay = 0;
    // A start near the 64-bit end is a back end's mistake, not a reason to wrap round.
    if (__builtin_sub_overflow(startUnixTime, static_cast<std::int64_t>(now), &delay) ||
        __builtin_add_overflow(delay, DelayAfterStartSeconds, &delay))
        return INT64_MAX;
    return delay;
}

std::size_t UpcomingFeatureSyncMonitor::PendingTimers() const {
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const Pending& pending) { return !pending.timer->HasElapsed(); }));
}

void UpcomingFeatureSyncMonitor::OnProviderUpdated() {
    std::erase_if(timers_, [](const Pending& pending) { return pending.timer->HasElapsed(); });
    const auto* upcoming = cloudFeatureProvider_->GetUpcomingFeatures();
    if (!upcoming || upcoming->empty() || !upcoming->front()) return;
    // Only the front entry is read, so the earliest start has to come first.
    const std::int64_t delay = RefetchDelay(upcoming->front()->StartUnixTime, featureManager_->ServerTime());
    if (delay <= 0) return;
    Pending& pending = timers_.emplace_back();
    pending.timer = std::make_unique<FeatureSyncTimer>(delay);
    // Subscribed before Start, so the signal cannot be missed. The raw pointer holds because
    // featureManager_ is declared before timers_ and so is destroyed after it.
    pending.elapsed = pending.timer->OnElapsed().Subscribe(
        [manager = featureManager_.get()] { manager->UpdateFeatureLists(nullptr); });
    pending.timer->Start();
}

} // namespace KorvaneModules::FeatureManager
