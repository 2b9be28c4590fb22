/*
 * Turns task counts and the content loader's weights into whole progress points, then sums the
 * points of several trackers into one fraction. A tracker reports from 0 up to its weight, so a
 * heavier tracker moves the total further. Results are computed on each call from the current
 * counts.
 */
#include "boot/phases/LoadingProgress.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::BootFramework {

// Trackers at 5 of 10 and 15 of 30 points give 20 / 40 = 0.5.
float LoadingProgressTrackers::CalculateProgressPercent() {
    if (progressTrackers_.empty()) return 0.0f;
    std::int32_t maxSum = 0;
    std::int32_t progressSum = 0;
    for (const auto& tracker : progressTrackers_) {
        maxSum += tracker->MaxProgress();
        progressSum += tracker->CalculateProgress();
    }
    return static_cast<float>(progressSum) / static_cast<float>(maxSum);
}

void LoadingProgressTrackers::RemoveTracker(const std::shared_ptr<ILoadingProgressTracker>& tracker) {
    const auto it = std::find(progressTrackers_.begin(), progressTrackers_.end(), tracker);
    if (it != progressTrackers_.end()) progressTrackers_.erase(it);
}

std::int32_t SimpleLoadingProgressTracker::CalculateProgress() {
    // With zero tasks the division below would be 0 / 0, a NaN that has no integer value.
    if (numTasks_ == 0) return 0;
    const float fraction = static_cast<float>(rawProgress_) / static_cast<float>(numTasks_);
    return static_cast<std::int32_t>(std::floor(fraction * static_cast<float>(weight_)));
}

void SimpleLoadingProgressTracker::SetNumTasksCompleted(std::int32_t value) {
    // std::clamp needs an upper bound that is not below the lower one, hence the inner max for a
    // negative task count.
    rawProgress_ = std::clamp(value, 0, std::max(numTasks_, 0));
    if (progressChanged_) progressChanged_(*this);
}

SystemContentLoaderProgressTracker::SystemContentLoaderProgressTracker(
    std::shared_ptr<SystemContentLoader::SystemContentLoaderProgress> contentLoaderProgress,
    std::int32_t weight)
    : contentLoaderProgress_(std::move(contentLoaderProgress)), weight_(weight) {
    onProgressChanged_ =
        this->contentLoaderProgress_->OnProgressChanged.Subscribe([this] { progressChanged_(*this); });
}

std::int32_t SystemContentLoaderProgressTracker::CalculateProgress() {
    const std::int32_t completed = contentLoaderProgress_->CompletedTaskWeight();
    if (completed < 1) return 0;
    // A finished load returns the exact weight, with no float rounding.
    if (completed >= contentLoaderProgress_->TotalTaskWeight) return weight_;
    const float fraction =
        static_cast<float>(completed) / static_cast<float>(contentLoaderProgress_->TotalTaskWeight);
    // 3 of 8 with weight 20 is 7.5, rounded down to 7.
    return static_cast<std::int32_t>(std::floor(fraction * static_cast<float>(weight_)));
}

} // namespace KorvaneModules::BootFramework
