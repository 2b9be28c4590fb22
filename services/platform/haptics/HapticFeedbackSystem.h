#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::HapticFeedback {

class IHapticFeedback;
class IHapticFeedbackDecorator;
class IHapticFeedbackEvents;
class IHapticFeedbackSequencePlayer;
class IHapticFeedbackSettings;
class HapticFeedbackLifecycleHandler;

// The haptics service over the player's switch. The haptics player's composer decorates it with
// the back end that plays on the vibrator.
class HapticFeedbackSystem final : public SystemComposition::ISystemComposer {
public:
    HapticFeedbackSystem(std::shared_ptr<IHapticFeedbackSettings> settings,
                         std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);
    ~HapticFeedbackSystem() override;

    std::shared_ptr<IHapticFeedbackSequencePlayer> hapticFeedbackSequencesPlayer;
    std::shared_ptr<IHapticFeedback> hapticFeedback;
    std::shared_ptr<IHapticFeedbackEvents> hapticFeedbackEvents;
    std::shared_ptr<IHapticFeedbackDecorator> hapticFeedbackDecorator;

private:
    std::shared_ptr<HapticFeedbackLifecycleHandler> lifecycleHandler_;
};

void RegisterHapticFeedbackTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::HapticFeedback

namespace KorvaneModules::HapticsPlugin {

// Takes the decorator and leaves it be: the haptics library's own composer installs the back end.
class HapticsPluginSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit HapticsPluginSystemComposer(std::shared_ptr<HapticFeedback::IHapticFeedbackDecorator>) {}
};

} // namespace KorvaneModules::HapticsPlugin
