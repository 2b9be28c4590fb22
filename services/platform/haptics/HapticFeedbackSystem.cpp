#include "services/platform/haptics/HapticFeedbackSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "core/system_info/ISystemInfo.h"
#include "services/platform/haptics/DesktopHapticFeedback.h"
#include "services/platform/haptics/HapticFeedbackSequencePlayer.h"

namespace KorvaneModules::HapticFeedback {

HapticFeedbackSystem::HapticFeedbackSystem(std::shared_ptr<IHapticFeedbackSettings> settings,
                                           std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo) {
    auto optionsGetter = std::make_shared<HapticFeedbackOptionsGetter>();
    auto timer = std::make_shared<HapticFeedbackTimer>();
    auto blocker = std::make_shared<HapticFeedbackBlocker>(settings, optionsGetter, timer);
    auto clamper = std::make_shared<HapticFeedbackTypeClamper>(std::move(systemInfo), optionsGetter);
    auto service =
        std::make_shared<HapticFeedback>(std::move(settings), std::move(blocker), std::move(clamper));
    hapticFeedback = service;
    hapticFeedbackEvents = service;
    hapticFeedbackDecorator = service;
    auto player = std::make_shared<HapticFeedbackSequencePlayer>(
        service, std::make_shared<HapticFeedbackDebugLogger>());
    hapticFeedbackSequencesPlayer = player;
    lifecycleHandler_ = std::make_shared<HapticFeedbackLifecycleHandler>(player);
    backEnd_ = std::make_shared<DesktopHapticFeedback>();
    service->Decorate(backEnd_);
}

HapticFeedbackSystem::~HapticFeedbackSystem() = default;

void RegisterHapticFeedbackTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.hapticfeedback");
    package.Interface<IHapticFeedback>("KorvaneModules.HapticFeedback.IHapticFeedback");
    package.Interface<IHapticFeedbackDecorator>("KorvaneModules.HapticFeedback.IHapticFeedbackDecorator");
    package.Interface<IHapticFeedbackEvents>("KorvaneModules.HapticFeedback.IHapticFeedbackEvents");
    package.Interface<IHapticFeedbackSettings>("KorvaneModules.HapticFeedback.IHapticFeedbackSettings");
    package.Interface<IHapticFeedbackSequencePlayer>(
        "KorvaneModules.HapticFeedback.IHapticFeedbackSequencePlayer");
    package.Class<HapticFeedbackSystem>("KorvaneModules.HapticFeedback.HapticFeedbackSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IHapticFeedbackSettings>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>(
            {.Parameters = {"settings", "systemInfo"}})
        .Field("hapticFeedbackSequencesPlayer", &HapticFeedbackSystem::hapticFeedbackSequencesPlayer)
        .Field("hapticFeedback", &HapticFeedbackSystem::hapticFeedback)
        .Field("hapticFeedbackEvents", &HapticFeedbackSystem::hapticFeedbackEvents)
        .Field("hapticFeedbackDecorator", &HapticFeedbackSystem::hapticFeedbackDecorator);
    package
        .Class<HapticsPlugin::HapticsPluginSystemComposer>(
            "KorvaneModules.HapticsPlugin.HapticsPluginSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IHapticFeedbackDecorator>>({.Parameters = {"hapticFeedbackDecorator"}});
}

} // namespace KorvaneModules::HapticFeedback
