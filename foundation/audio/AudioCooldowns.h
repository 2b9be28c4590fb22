#pragma once

#include "foundation/audio/ISoundAsset.h"
#include "platform/engine/core/Signal.h"

#include <utility>
#include <vector>

namespace BoardEngine::AudioCore {

class IAudioCooldowns {
public:
    virtual ~IAudioCooldowns() = default;
    virtual bool IsSoundEffectOnCooldown(const ISoundEffectAsset& asset) const = 0;
    virtual void SoundEffectStartedPlaying(const ISoundEffectAsset& asset) = 0;
};

// Per asset (by identity), the game time its last clip started.
class AudioCooldowns final : public IAudioCooldowns {
public:
    bool IsSoundEffectOnCooldown(const ISoundEffectAsset& asset) const override;
    void SoundEffectStartedPlaying(const ISoundEffectAsset& asset) override;

private:
    std::vector<std::pair<const ISoundEffectAsset*, float>> lastPlayedTimestamps_;
};

// Raised for every play request, whether or not anything is heard: a hook for observers.
class IAudioEvents {
public:
    virtual ~IAudioEvents() = default;
    virtual Engine::Signal<const ISoundEffectAsset&>& SoundTriggered() = 0;
    virtual void InvokeSoundTriggered(const ISoundEffectAsset& asset) = 0;
};

class AudioEvents final : public IAudioEvents {
public:
    Engine::Signal<const ISoundEffectAsset&>& SoundTriggered() override { return soundTriggered_; }
    void InvokeSoundTriggered(const ISoundEffectAsset& asset) override { soundTriggered_.Raise(asset); }

private:
    Engine::Signal<const ISoundEffectAsset&> soundTriggered_;
};

} // namespace BoardEngine::AudioCore
