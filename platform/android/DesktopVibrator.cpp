#include "platform/android/DesktopVibrator.h"

namespace Android {

void DesktopVibrator::Cancel() {
    std::lock_guard lock(mutex_);
    calls_.push_back({"cancel", {}, {}, -1});
}

void DesktopVibrator::Vibrate(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes) {
    std::lock_guard lock(mutex_);
    calls_.push_back({amplitudes.empty() ? "pattern" : "waveform", timings, amplitudes, -1});
}

void DesktopVibrator::VibratePredefined(int effectId) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"predefined", {}, {}, effectId});
}

std::vector<DesktopVibrator::Call> DesktopVibrator::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void DesktopVibrator::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

} // namespace Android
