#pragma once

#include "foundation/audio/ISoundAsset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace BoardEngine::AudioCore {

class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float MaxVolume() const = 0;
    virtual void SetMaxVolume(float volume) = 0;
    virtual float Time() const = 0;
    virtual void SetTime(float seconds) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float Progress() const = 0;
    virtual std::shared_ptr<Engine::AudioClip> Clip() const = 0;
    virtual void SetClip(std::shared_ptr<Engine::AudioClip> clip) = 0;
    virtual Engine::Signal<IAudioSource*>& OnDestroyed() = 0;
    virtual void Play(float delay) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Destroy(float delay) = 0;
    virtual void Release() = 0;
};

// An engine audio source seen through IAudioSource; an object of its own made by the factory.
class AudioSourceWrapper final : public Engine::ScriptBehaviour, public IAudioSource {
public:
    AudioSourceWrapper() = default;
    // A copy of the object starts without a source of its own until initialised.
    AudioSourceWrapper(const AudioSourceWrapper& other) : ScriptBehaviour(other) {}

    void Initialize();

    bool IsActive() const override;
    bool IsPlaying() const override;
    bool Loop() const override;
    void SetLoop(bool loop) override;
    float Volume() const override;
    void SetVolume(float volume) override;
    float MaxVolume() const override { return maxVolume_; }
    void SetMaxVolume(float volume) override { maxVolume_ = volume; }
    float Time() const override;
    void SetTime(float seconds) override;
    float Pitch() const override;
    void SetPitch(float pitch) override;
    float Progress() const override;
    std::shared_ptr<Engine::AudioClip> Clip() const override;
    void SetClip(std::shared_ptr<Engine::AudioClip> clip) override;
    Engine::Signal<IAudioSource*>& OnDestroyed() override { return onDestroyed_; }
    void Play(float delay) override;
    void Stop() override;
    void Pause() override;
    void UnPause() override;
    void Destroy(float delay) override;
    void Release() override;

    Engine::AudioSource* Source() const;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::AudioSource> audioSource_;
    float maxVolume_ = 1.0f;
    Engine::Signal<IAudioSource*> onDestroyed_;
};

class IAudioSourceFactory {
public:
    virtual ~IAudioSourceFactory() = default;
    virtual std::shared_ptr<IAudioSource> CreateAudioSource() = 0;
};

// Each source an object "[AudioSource]" of its own that survives scene loads.
class AudioSourceFactory final : public IAudioSourceFactory {
public:
    std::shared_ptr<IAudioSource> CreateAudioSource() override;
};

class IAudioSourcePool {
public:
    virtual ~IAudioSourcePool() = default;
    virtual std::shared_ptr<IAudioSource> AcquireSoundEffectSource(const ISoundAsset& asset) = 0;
    virtual void ReleaseAudioSource(const IClipEntryList& asset,
                                    const std::shared_ptr<IAudioSource>& source) = 0;
    virtual int NumOfAudioSourcesPlaying() const = 0;
    virtual void ClearPoolAndReleaseAllAudioSources() = 0;
};

// One set of sources for every sound of the game, lent per asset (by identity) up to its MaxPool.
// The pool never destroys a source; one destroyed from outside leaves the pool by itself.
class AudioSourcePool final : public IAudioSourcePool {
public:
    explicit AudioSourcePool(std::shared_ptr<IAudioSourceFactory> audioSourceFactory)
        : audioSourceFactory_(std::move(audioSourceFactory)) {}

    std::shared_ptr<IAudioSource> AcquireSoundEffectSource(const ISoundAsset& asset) override;
    void ReleaseAudioSource(const IClipEntryList& asset,
                            const std::shared_ptr<IAudioSource>& source) override;
    int NumOfAudioSourcesPlaying() const override;
    void ClearPoolAndReleaseAllAudioSources() override;

    std::size_t ReleasedCount() const { return releasedAudioSources_.size(); }

private:
    struct Lent {
        const IClipEntryList* asset;
        std::vector<std::shared_ptr<IAudioSource>> sources;
    };
    std::vector<std::shared_ptr<IAudioSource>>* ListOf(const IClipEntryList* asset);
    std::shared_ptr<IAudioSource>
    AddAndReturnNewAudioSource(std::vector<std::shared_ptr<IAudioSource>>& list);
    void RemoveOnDestroyed(IAudioSource* source);

    std::shared_ptr<IAudioSourceFactory> audioSourceFactory_;
    std::vector<Lent> pool_; // in the order assets were first seen
    std::vector<std::shared_ptr<IAudioSource>> releasedAudioSources_;
    // One per source ever lent: removal on destruction is idempotent, so one is enough.
    std::vector<std::pair<IAudioSource*, Engine::Subscription>> subscriptions_;
};

} // namespace BoardEngine::AudioCore
