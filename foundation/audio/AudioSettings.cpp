/*
 * Applies changes to the music and sound effect switches, stores them and tells listeners. A
 * setter updates the field, saves, then raises the matching signal; Load goes the other way, from
 * storage to fields to signals.
 */
#include "foundation/audio/AudioSettings.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::AudioSystem {

void AudioSettings::SetIsAllowedToPlaySoundEffects(bool allowed) {
    // Setting the current value again neither writes to storage nor raises a signal.
    if (allowed == allowedToPlaySoundEffects_) return;
    allowedToPlaySoundEffects_ = allowed;
    // Saved before the signal, so a listener finds both the field and the stored state already up
    // to date.
    Save();
    if (allowed)
        soundEffectsOn_.Raise();
    else
        soundEffectsOff_.Raise();
}

void AudioSettings::SetIsAllowedToPlayMusic(bool allowed) {
    if (allowed == allowedToPlayMusic_) return;
    allowedToPlayMusic_ = allowed;
    Save();
    if (allowed)
        musicOn_.Raise();
    else
        musicOff_.Raise();
}

void AudioSettings::Load() {
    allowedToPlayMusic_ = persistedAudioSettings_->LoadMusicState();
    allowedToPlaySoundEffects_ = persistedAudioSettings_->LoadSoundEffectsState();
    // Both switches are read before the first signal, so a music listener that asks about effects
    // sees the loaded value. Signals are raised here even when nothing changed.
    if (allowedToPlayMusic_)
        musicOn_.Raise();
    else
        musicOff_.Raise();
    if (allowedToPlaySoundEffects_)
        soundEffectsOn_.Raise();
    else
        soundEffectsOff_.Raise();
}

void AudioSettings::Save() {
    persistedAudioSettings_->SaveMusicState(allowedToPlayMusic_);
    persistedAudioSettings_->SaveSoundEffectsState(allowedToPlaySoundEffects_);
}

void RegisterAudioSystemTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.audiosystem");
    package.Interface<IAudioSettings>("KorvaneModules.AudioSystem.IAudioSettings");
}

} // namespace KorvaneModules::AudioSystem
