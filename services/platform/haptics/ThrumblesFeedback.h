#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/android/DesktopVibrator.h"
#include "services/platform/haptics/IHapticFeedback.h"
#include "services/platform/haptics/ThrumblesPlayer.h"

#include <memory>

namespace KorvaneModules::Thrumbles {

// The haptics service's back end: feedback types become the device's predefined effects, curves
// play through the haptics player.
class ThrumblesFeedback final : public HapticFeedback::IHapticFeedback {
public:
    explicit ThrumblesFeedback(std::shared_ptr<::Thrumbles::ThrumblesPlayer> player,
                               bool deviceSupported = true)
        : player_(std::move(player)), deviceSupported_(deviceSupported) {}
    void StartHapticFeedback(HapticFeedback::HapticFeedbackType type, bool ignoreBlockers) override;
    bool IsDeviceSupported() override { return deviceSupported_; }
    void PlayHapticCurve(const HapticFeedback::HapticCurve& curve) override;
    // Raises an argument error for a value outside the table.
    void PlayHapticFeedback(HapticFeedback::HapticFeedbackType type);
    static ::Thrumbles::AndroidPredefinedEffect AndroidEffect(HapticFeedback::HapticFeedbackType type);

private:
    std::shared_ptr<::Thrumbles::ThrumblesPlayer> player_;
    bool deviceSupported_;
};

// Installs the back end, over the device's vibrator (the desktop's records what it is asked).
class ThrumblesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit ThrumblesSystemComposer(std::shared_ptr<HapticFeedback::IHapticFeedbackDecorator> decorator);
    std::shared_ptr<::Thrumbles::ThrumblesPlayer> Player() const { return player_; }
    // The desktop's vibrator, which records what a phone would have played.
    const std::shared_ptr<Android::DesktopVibrator>& Vibrator() const { return vibrator_; }

private:
    std::shared_ptr<Android::DesktopVibrator> vibrator_;
    std::shared_ptr<::Thrumbles::ThrumblesPlayer> player_;
};

void RegisterThrumblesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Thrumbles
