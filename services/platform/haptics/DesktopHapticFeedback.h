#pragma once

#include "services/platform/haptics/IHapticFeedback.h"

#include <vector>

namespace KorvaneModules::HapticFeedback {

// The desktop's vibration back end: a desktop has no motor, so each vibration asked for is kept,
// in order, where tests and the developer tools can see it.
class DesktopHapticFeedback final : public IHapticFeedback {
public:
    struct Vibration {
        HapticFeedbackType type;
        int frame;
    };

    void StartHapticFeedback(HapticFeedbackType type, bool ignoreBlockers) override;
    bool IsDeviceSupported() override { return true; }
    void PlayHapticCurve(const HapticCurve& curve) override;

    const std::vector<Vibration>& Vibrations() const { return vibrations_; }
    int CurvesPlayed() const { return curvesPlayed_; }

private:
    std::vector<Vibration> vibrations_;
    int curvesPlayed_ = 0;
};

} // namespace KorvaneModules::HapticFeedback
