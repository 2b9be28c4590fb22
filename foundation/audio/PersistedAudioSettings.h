#pragma once

namespace KorvaneModules::AudioSystem {

class IPersistedAudioSettings {
public:
    virtual ~IPersistedAudioSettings() = default;
    virtual void SaveMusicState(bool isMusicOn) = 0;
    virtual void SaveSoundEffectsState(bool isSoundEffectsOn) = 0;
    virtual bool LoadMusicState() = 0;
    virtual bool LoadSoundEffectsState() = 0;
};

// The switches as booleans of the signed prefs facade (hashed keys, 1 on, 0 off, missing on). The
// facade's own saver decides when they reach the disk.
class PersistedAudioSettings final : public IPersistedAudioSettings {
public:
    static constexpr const char* KEY_MUSIC = "AudioManager_music";
    static constexpr const char* KEY_SFX = "AudioManager_sfx";

    void SaveMusicState(bool isMusicOn) override;
    void SaveSoundEffectsState(bool isSoundEffectsOn) override;
    bool LoadMusicState() override;
    bool LoadSoundEffectsState() override;
};

} // namespace KorvaneModules::AudioSystem
