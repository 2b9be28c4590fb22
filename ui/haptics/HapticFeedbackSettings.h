#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "services/platform/haptics/IHapticFeedback.h"

#include <cstdint>
#include <memory>

namespace Code::Haptics {

// The player's haptics switch: an integer under the plain key, read once; every change is written
// to disk at once, even when the value stays.
class HapticFeedbackSettings final : public KorvaneModules::HapticFeedback::IHapticFeedbackSettings {
public:
    static constexpr const char* EnabledKey = "HapticFeedbackEnabled";
    static constexpr std::int32_t EnabledValue = 1;
    static constexpr std::int32_t DisabledValue = 0;

    HapticFeedbackSettings();
    bool IsEnabled() override { return isEnabled_; }
    void Enable() override;
    void Disable() override;

private:
    void Store(bool enabled);
    bool isEnabled_;
};

class HapticFeedbackClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    HapticFeedbackClientSystem();
    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSettings> hapticFeedbackSettings;
};

void RegisterHapticFeedbackClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::Haptics
