/*
 * Declares the music player and the interface its callers use. The asset names the clips, the
 * loader resolves them, the pool lends a source and the settings scale the volume. Two fibers
 * share fadeVolume_: one changes it over time, the other keeps applying it to the source.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "foundation/audio/ISoundAsset.h"

#include <memory>

namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}

namespace BoardEngine::AudioCore {

class IAudioSource;
class IAudioSourcePool;
class IAudioAssetLoader;
struct LoadedClip;
struct LoadedSoundData;

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    // False during a fade-out too, although the track can still be heard then.
    virtual bool IsPlaying() const = 0;
    virtual void Play(float fadeDuration) = 0;
    virtual void Stop(float fadeOutDuration) = 0;
    virtual void Unload() = 0;
};

// Plays a music asset's clips one per Play, looping the current one, with fades; its volume
// follows the audio settings every frame (silent, still running, while music is off).
class MusicPlayer final : public IMusicPlayer {
public:
    MusicPlayer(std::shared_ptr<const IMusicAsset> musicAsset,
                std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
                std::shared_ptr<IAudioSourcePool> audioSourcePool,
                std::shared_ptr<IAudioAssetLoader> audioAssetLoader);
    ~MusicPlayer() override;
    // Not copyable, because the running routines hold a pointer to this object.
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    bool IsPlaying() const override;
    void Play(float fadeDuration) override;
    void Stop(float fadeOutDuration) override;
    void Unload() override;

    float FadeVolume() const { return fadeVolume_; }
    const std::shared_ptr<IAudioSource>& Source() const { return audioSource_; }

private:
    void PlayAudioClip(const LoadedClip& clip, bool fadingIn);
    void RefreshVolume();
    void ReleaseSource();
    Fibers::Routine UpdateVolume();
    Fibers::Routine FadeVolumeTo(float duration, float target);
    Fibers::Routine FadeOutAndStop(float duration);

    std::shared_ptr<const IMusicAsset> musicAsset_;
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings_;
    std::shared_ptr<IAudioSourcePool> audioSourcePool_;
    std::shared_ptr<IAudioAssetLoader> audioAssetLoader_;
    // Kept as a member so that the clips stay referenced after Play returns.
    std::shared_ptr<LoadedSoundData> loadedData_;
    // Null before the first Play and again once a stop has completed; Stop does nothing while it
    // is null.
    std::shared_ptr<IAudioSource> audioSource_;
    // Index of the clip last chosen; -1 makes the first Play choose clip 0.
    int sequentialStep_ = -1;
    bool isStopping_ = false;
    float clipVolume_ = 1.0f;
    // Fade factor from 0 to 1, kept apart from the clip and settings volumes so that either can
    // change during a fade.
    float fadeVolume_ = 1.0f;
    // Last, so that they go first: their routines use the members above.
    Fibers::Fiber fadeFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber volumeFiber_{Fibers::FiberBucket::Update};
};

} // namespace BoardEngine::AudioCore
