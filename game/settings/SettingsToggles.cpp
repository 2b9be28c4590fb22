/*
 * Reads and flips the haptics, music and sound effects settings and ties each one to its switch
 * components. A controller shows the current value on the inner ToggleButton, passes that button's
 * clicks on to the owning component's Clicked signal, and lets that signal flip the setting. The
 * composer builds one setting object and one lifecycle handler per kind, so the public field and
 * the handler's controllers work on the same object.
 */
#include "game/settings/SettingsToggles.h"

#include "foundation/audio/IAudioSettings.h"
#include "services/platform/haptics/IHapticFeedback.h"
#include "ui/buttons/ToggleButton.h"

namespace Code::Settings {

bool HapticsToggleSettings::IsEnabled() {
    return settings_->IsEnabled();
}

void HapticsToggleSettings::Toggle() {
    if (settings_->IsEnabled())
        settings_->Disable();
    else
        settings_->Enable();
}

bool MusicToggleSettings::IsEnabled() {
    return settings_->IsAllowedToPlayMusic();
}
void MusicToggleSettings::Toggle() {
    settings_->SetIsAllowedToPlayMusic(!settings_->IsAllowedToPlayMusic());
}

bool SoundEffectsToggleSettings::IsEnabled() {
    return settings_->IsAllowedToPlaySoundEffects();
}
void SoundEffectsToggleSettings::Toggle() {
    settings_->SetIsAllowedToPlaySoundEffects(!settings_->IsAllowedToPlaySoundEffects());
}

void SettingsToggleButtonController::Initialize() {
    SettingsToggleButton* button = button_.get();
    if (button == nullptr) return;
    // A component without an inner toggle shows nothing, but the subscription below still flips
    // the setting when its own signal is raised.
    if (Code::UI::ToggleButton* toggle = button->toggleButton.get()) {
        toggle->Initialize(settings_->IsEnabled());
        toggleClicked_ = toggle->Clicked().Subscribe([this] {
            if (SettingsToggleButton* owner = button_.get()) owner->Clicked().Raise();
        });
    }
    clicked_ = button->Clicked().Subscribe([this] { settings_->Toggle(); });
}

// Both callbacks capture this, so the subscriptions must be dropped before the controller goes
// away.
void SettingsToggleButtonController::TearDown() {
    toggleClicked_.Reset();
    clicked_.Reset();
}

SettingsSystemComposer::SettingsSystemComposer(
    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSettings> hapticFeedbackSettings,
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings) {
    auto haptics = std::make_shared<HapticsToggleSettings>(std::move(hapticFeedbackSettings));
    // Copied here and moved only on the next line, since both audio settings need the same object;
    // moving it here would leave the second with null.
    auto music = std::make_shared<MusicToggleSettings>(audioSettings);
    auto soundEffects = std::make_shared<SoundEffectsToggleSettings>(std::move(audioSettings));
    hapticsToggleSettings = haptics;
    musicToggleSettings = music;
    soundEffectsToggleSettings = soundEffects;
    hapticsHandler_ = std::make_shared<SettingsToggleButtonLifecycleHandler<HapticsToggleButton>>(
        std::make_shared<SettingsToggleButtonControllerFactory>(haptics));
    musicHandler_ = std::make_shared<SettingsToggleButtonLifecycleHandler<MusicToggleButton>>(
        std::make_shared<SettingsToggleButtonControllerFactory>(music));
    soundEffectsHandler_ = std::make_shared<SettingsToggleButtonLifecycleHandler<SoundEffectsToggleButton>>(
        std::make_shared<SettingsToggleButtonControllerFactory>(soundEffects));
}

} // namespace Code::Settings
