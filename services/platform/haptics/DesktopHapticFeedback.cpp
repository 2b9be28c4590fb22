/*
 * Records vibration requests with their frame number and counts valid curves instead of playing
 * them.
 */
#include "services/platform/haptics/DesktopHapticFeedback.h"

#include "platform/engine/loop/Time.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::HapticFeedback {

void DesktopHapticFeedback::StartHapticFeedback(HapticFeedbackType type, bool /*ignoreBlockers*/) {
    const auto value = static_cast<std::int32_t>(type);
    // Only types from 0 to Success are recorded; a number cast from outside that range throws.
    if (value < 0 || value > static_cast<std::int32_t>(HapticFeedbackType::Success))
        throw System::ArgumentOutOfRangeException("type");
    vibrations_.push_back({type, Engine::Time::frameCount()});
}

void DesktopHapticFeedback::PlayHapticCurve(const HapticCurve& curve) {
    // An invalid curve is ignored without an error.
    if (curve.IsValid()) ++curvesPlayed_;
}

} // namespace KorvaneModules::HapticFeedback
