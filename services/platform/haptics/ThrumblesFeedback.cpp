/*
 * Connects the haptics service to the device's vibrator. A feedback type is mapped to a predefined
 * effect and a curve is handed on as lists, both to the one ThrumblesPlayer the composer builds
 * and shares. The composer makes the vibrator, the player over it and then the back end, which it
 * passes to the decorator.
 */
#include "services/platform/haptics/ThrumblesFeedback.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/android/DesktopVibrator.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::Thrumbles {

using HapticFeedback::HapticFeedbackType;
using ::Thrumbles::AndroidPredefinedEffect;

AndroidPredefinedEffect ThrumblesFeedback::AndroidEffect(HapticFeedbackType type) {
    switch (type) {
    case HapticFeedbackType::Light:
        return AndroidPredefinedEffect::Click;
    case HapticFeedbackType::Medium:
        return AndroidPredefinedEffect::Tick;
    case HapticFeedbackType::Heavy:
        return AndroidPredefinedEffect::HeavyClick;
    case HapticFeedbackType::Error:
    case HapticFeedbackType::Warning:
        return AndroidPredefinedEffect::DoubleClick;
    case HapticFeedbackType::Success:
        return AndroidPredefinedEffect::HeavyClick;
    }
    throw System::ArgumentOutOfRangeException("type");
}

void ThrumblesFeedback::StartHapticFeedback(HapticFeedbackType type, bool /*ignoreBlockers*/) {
    if (IsDeviceSupported()) PlayHapticFeedback(type);
}

void ThrumblesFeedback::PlayHapticFeedback(HapticFeedbackType type) {
    player_->PlayPredefinedHaptic(AndroidEffect(type));
}

void ThrumblesFeedback::PlayHapticCurve(const HapticFeedback::HapticCurve& curve) {
    // IsValid has to come first, since times is dereferenced below without a check of its own.
    if (!IsDeviceSupported() || !curve.IsValid()) return;
    // An absent list turns into an empty one, whose size cannot match two or more times, so
    // PlayThrumble then plays nothing. The returned haptic is dropped, so this interface cannot
    // stop the curve early.
    player_->PlayThrumble(*curve.times, curve.intensities.value_or(std::vector<float>()),
                          curve.sharpnesses.value_or(std::vector<float>()),
                          curve.noAmplitudeControlAndroidThreshold);
}

ThrumblesSystemComposer::ThrumblesSystemComposer(
    std::shared_ptr<HapticFeedback::IHapticFeedbackDecorator> decorator)
    : vibrator_(std::make_shared<Android::DesktopVibrator>()),
      player_(std::make_shared<::Thrumbles::ThrumblesPlayer>(vibrator_)) {
    // A null decorator is allowed: the player and vibrator still exist and can be reached through
    // the accessors.
    if (decorator) decorator->Decorate(std::make_shared<ThrumblesFeedback>(player_));
}

void RegisterThrumblesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.thrumbles");
    package.Class<ThrumblesSystemComposer>("KorvaneModules.Thrumbles.ThrumblesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<HapticFeedback::IHapticFeedbackDecorator>>(
            {.Parameters = {"decorator"}});
}

} // namespace KorvaneModules::Thrumbles
