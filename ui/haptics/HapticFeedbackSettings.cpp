/*
 * Keeps the haptics on/off choice in PlayerPrefs and publishes it through a client system. The
 * settings object reads the stored value at construction and answers later queries from memory;
 * Enable and Disable share one store step that updates both places.
 */
#include "ui/haptics/HapticFeedbackSettings.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/PlayerPrefs.h"

namespace Code::Haptics {

// A missing key falls back to EnabledValue, so haptics start enabled. A stored value other than 1
// reads as disabled.
HapticFeedbackSettings::HapticFeedbackSettings()
    : isEnabled_(Engine::PlayerPrefs::GetInt(EnabledKey, EnabledValue) == EnabledValue) {}

void HapticFeedbackSettings::Enable() {
    Store(true);
}

void HapticFeedbackSettings::Disable() {
    Store(false);
}

void HapticFeedbackSettings::Store(bool enabled) {
    isEnabled_ = enabled;
    Engine::PlayerPrefs::SetInt(EnabledKey, enabled ? EnabledValue : DisabledValue);
    Engine::PlayerPrefs::Save();
}

HapticFeedbackClientSystem::HapticFeedbackClientSystem() {
    auto settings = std::make_shared<HapticFeedbackSettings>();
    Engine::Debug::Log(std::string("[Haptic] ClientHapticFeedbackSystem initialized - IsEnabled: ") +
                       (settings->IsEnabled() ? "True" : "False"));
    // Handed over as the interface type; the registration below exposes this member by name.
    hapticFeedbackSettings = std::move(settings);
}

void RegisterHapticFeedbackClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Class<HapticFeedbackClientSystem>("Code.Haptics.HapticFeedbackClientSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("hapticFeedbackSettings", &HapticFeedbackClientSystem::hapticFeedbackSettings);
}

} // namespace Code::Haptics
