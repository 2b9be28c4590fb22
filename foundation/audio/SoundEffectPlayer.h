/*
 * Declares a player that plays one clip of a sound effect and then returns its audio source.
 * Callers work through the abstract interface and can watch a signal that carries the asset
 * played. The concrete class holds shared references to its collaborators, the loaded data and the
 * current source, and a separate release routine handles the end of playback.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "foundation/audio/ISoundAsset.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace Engine {
class AudioClip;
}
namespace Fibers {
class FiberRunner;
}
namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}
namespace KorvaneModules::Random {
class IRandom;
}

namespace BoardEngine::AudioCore {

// Names are enough here: a shared_ptr member may hold an incomplete type, and the loaded clip
// appears only by pointer or reference. Code that looks inside these types needs their own
// headers.
class IAudioSource;
class IAudioSourcePool;
class IAudioAssetLoader;
class IAudioCooldowns;
class IAudioEvents;
struct LoadedClip;
struct LoadedSoundData;

class ISoundEffectPlayer {
public:
    virtual ~ISoundEffectPlayer() = default;
    virtual Engine::Signal<const ISoundEffectAsset&>& EffectPlayed() = 0;
    virtual std::shared_ptr<Engine::AudioClip> CurrentClip() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Play(float delay) = 0;
    virtual void PlaySequential() = 0;
    virtual void Stop() = 0;
    virtual void Unload() = 0;
};

// Plays one clip of a sound-effect asset, picked by weight, and gives its source back to the pool
// once it has finished. Made per play request; its release routine keeps it alive until then.
class SoundEffectPlayer final : public ISoundEffectPlayer,
                                public std::enable_shared_from_this<SoundEffectPlayer> {
public:
    SoundEffectPlayer(std::shared_ptr<KorvaneModules::Random::IRandom> random,
                      std::shared_ptr<const ISoundEffectAsset> soundEffectAsset,
                      std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
                      std::shared_ptr<IAudioSourcePool> audioSourcePool,
                      std::shared_ptr<IAudioAssetLoader> audioAssetLoader,
                      std::shared_ptr<IAudioCooldowns> audioCooldowns,
                      std::shared_ptr<IAudioEvents> audioEvents,
                      std::shared_ptr<Fibers::FiberRunner> releaseFiber);
    ~SoundEffectPlayer() override;

    // Hands out the player's own member, so the reference is valid only while the player lives.
    Engine::Signal<const ISoundEffectAsset&>& EffectPlayed() override { return effectPlayed_; }
    std::shared_ptr<Engine::AudioClip> CurrentClip() const override;
    bool IsPlaying() const override;
    void Play(float delay) override;
    void PlaySequential() override;
    void Stop() override;
    void Unload() override;

    float CalculatePitch();
    // 1.0594631 (the twelfth root of 2) to the power p - 1: p counts semitones, 1 unchanged.
    static float FromTonalPitch(float pitch);

private:
    // The returned pointer does not own the clip, so whatever holds the clip has to outlive its
    // use.
    const LoadedClip* PickRandomClip();
    void PlayAudioClip(const LoadedClip& clip, float delay);
    // Static, with both shared pointers taken by value, so the routine's own copies keep player
    // and source alive while it waits. A member routine would hold just a bare this.
    static Fibers::Routine Release(std::shared_ptr<SoundEffectPlayer> self,
                                   std::shared_ptr<IAudioSource> source);

    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::shared_ptr<const ISoundEffectAsset> soundEffectAsset_;
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings_;
    std::shared_ptr<IAudioSourcePool> audioSourcePool_;
    std::shared_ptr<IAudioAssetLoader> audioAssetLoader_;
    std::shared_ptr<IAudioCooldowns> audioCooldowns_;
    std::shared_ptr<IAudioEvents> audioEvents_;
    std::shared_ptr<Fibers::FiberRunner> releaseFiber_;
    std::shared_ptr<LoadedSoundData> loadedData_;
    std::shared_ptr<IAudioSource> audioSource_;
    // Starts at -1, which is no valid index, so a fresh player differs from one standing at step
    // 0.
    int sequentialStep_ = -1;
    Engine::Signal<const ISoundEffectAsset&> effectPlayed_;
};

} // namespace BoardEngine::AudioCore
