/*
 * Lets players read whether music and effects are allowed and how loud they are, while other code
 * changes, loads and saves those values. Each switch has separate on and off signals, since the
 * signals carry no value.
 */
#pragma once

#include "platform/engine/core/Signal.h"

namespace KorvaneModules::AudioSystem {

// The player's two audio switches and the two global volume factors the players apply.
class IAudioSettings {
public:
    virtual ~IAudioSettings() = default;
    virtual Engine::Signal<>& MusicOn() = 0;
    virtual Engine::Signal<>& MusicOff() = 0;
    virtual Engine::Signal<>& SoundEffectsOn() = 0;
    virtual Engine::Signal<>& SoundEffectsOff() = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float SfxVolume() const = 0;
    virtual void SetSfxVolume(float volume) = 0;
    // SoundEffectPlayer reads this only when a play is requested, so it does not silence an effect
    // already running.
    virtual bool IsAllowedToPlaySoundEffects() const = 0;
    virtual void SetIsAllowedToPlaySoundEffects(bool allowed) = 0;
    virtual bool IsAllowedToPlayMusic() const = 0;
    virtual void SetIsAllowedToPlayMusic(bool allowed) = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
};

} // namespace KorvaneModules::AudioSystem
