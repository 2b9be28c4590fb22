/*
 * Stores the music and effects switches as two separate booleans in the player prefs, so saving
 * one leaves the other untouched.
 */
#include "foundation/audio/PersistedAudioSettings.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"

namespace KorvaneModules::AudioSystem {

void PersistedAudioSettings::SaveMusicState(bool isMusicOn) {
    KorvanePlayerPrefs::SetBool(KEY_MUSIC, isMusicOn);
}

void PersistedAudioSettings::SaveSoundEffectsState(bool isSoundEffectsOn) {
    KorvanePlayerPrefs::SetBool(KEY_SFX, isSoundEffectsOn);
}

bool PersistedAudioSettings::LoadMusicState() {
    // The default of true means music is on until a choice has been saved.
    return KorvanePlayerPrefs::GetBool(KEY_MUSIC, true);
}

bool PersistedAudioSettings::LoadSoundEffectsState() {
    return KorvanePlayerPrefs::GetBool(KEY_SFX, true);
}

} // namespace KorvaneModules::AudioSystem
