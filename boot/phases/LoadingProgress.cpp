#include "boot/phases/LoadingProgress.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::BootFramework {

float LoadingProgressTrackers::CalculateProgressPercent() {
    if (progressTrackers.empty()) return 0.0f;
    std::int32_t maxSum = 0;
    std::int32_t progressSum = 0;
    for (const auto& tracker : progressTrackers) {
        maxSum += tracker->MaxProgress();
        progressSum += tracker->CalculateProgress();
    }
    return static_cast<float>(progressSum) / static_cast<float>(maxSum);
}

void LoadingProgressTrackers::RemoveTracker(const std::shared_ptr<ILoadingProgressTracker>& tracker) {
    const auto it = std::find(progressTrackers.begin(), progressTrackers.end(), tracker);
    if (it != progressTrackers.end()) progressTrackers.erase(it);
}

std::int32_t SimpleLoadingProgressTracker::CalculateProgress() {
    if (numTasks == 0) return 0;
    const float fraction = static_cast<float>(rawProgress) / static_cast<float>(numTasks);
    return static_cast<std::int32_t>(std::floor(fraction * static_cast<float>(weight)));
}

void SimpleLoadingProgressTracker::SetNumTasksCompleted(std::int32_t value) {
    rawProgress = std::clamp(value, 0, std::max(numTasks, 0));
    if (progressChanged) progressChanged(*this);
}

SystemContentLoaderProgressTracker::SystemContentLoaderProgressTracker(
    std::shared_ptr<SystemContentLoader::SystemContentLoaderProgress> contentLoaderProgress, std::int32_t weight)
    : contentLoaderProgress(std::move(contentLoaderProgress)), weight(weight) {
    onProgressChanged = this->contentLoaderProgress->OnProgressChanged.Subscribe([this] { progressChanged(*this); });
}

std::int32_t SystemContentLoaderProgressTracker::CalculateProgress() {
    const std::int32_t completed = contentLoaderProgress->CompletedTaskWeight();
    if (completed < 1) return 0;
    if (completed >= contentLoaderProgress->TotalTaskWeight) return weight;
    const float fraction = static_cast<float>(completed) / static_cast<float>(contentLoaderProgress->TotalTaskWeight);
    return static_cast<std::int32_t>(std::floor(fraction * static_cast<float>(weight)));
}

} // namespace KorvaneModules::BootFramework
