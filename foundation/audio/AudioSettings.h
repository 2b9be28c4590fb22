/*
 * Holds the audio switches and volume factors behind the settings interface. The switches pass
 * through the persisted store and announce their changes by signal, while the volumes are plain
 * values that readers have to ask for.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/audio/PersistedAudioSettings.h"

#include <memory>

namespace KorvaneModules::AudioSystem {

// Both switches read off until Load; the volume factors are run-time values only.
class AudioSettings final : public IAudioSettings {
public:
    explicit AudioSettings(std::shared_ptr<IPersistedAudioSettings> persistedAudioSettings)
        : persistedAudioSettings_(std::move(persistedAudioSettings)) {}

    Engine::Signal<>& MusicOn() override { return musicOn_; }
    Engine::Signal<>& MusicOff() override { return musicOff_; }
    Engine::Signal<>& SoundEffectsOn() override { return soundEffectsOn_; }
    Engine::Signal<>& SoundEffectsOff() override { return soundEffectsOff_; }
    float MusicVolume() const override { return musicVolume_; }
    // Stored as given: not clamped, not saved and not announced, so a player sees a new factor
    // only when it next reads it.
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    float SfxVolume() const override { return sfxVolume_; }
    void SetSfxVolume(float volume) override { sfxVolume_ = volume; }
    bool IsAllowedToPlaySoundEffects() const override { return allowedToPlaySoundEffects_; }
    void SetIsAllowedToPlaySoundEffects(bool allowed) override;
    bool IsAllowedToPlayMusic() const override { return allowedToPlayMusic_; }
    void SetIsAllowedToPlayMusic(bool allowed) override;
    void Load() override;
    void Save() override;

private:
    std::shared_ptr<IPersistedAudioSettings> persistedAudioSettings_;
    // Off is also what the setters compare with before Load: switching off then does nothing,
    // while switching on saves both switches.
    bool allowedToPlaySoundEffects_ = false;
    bool allowedToPlayMusic_ = false;
    Engine::Signal<> musicOn_, musicOff_, soundEffectsOn_, soundEffectsOff_;
    // A factor of 1.0 is neutral when multiplied into a volume.
    float musicVolume_ = 1.0f;
    float sfxVolume_ = 1.0f;
};

void RegisterAudioSystemTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AudioSystem
