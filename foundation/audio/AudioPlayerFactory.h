/*
 * Declares the factory that builds sound players and the two managers that callers use to start
 * effects and music. The factory holds the services a player needs, so the managers depend only on
 * its interface and hand over nothing but an asset. The effect manager keeps no record of the
 * players it returns, while the music manager holds on to its players and their assets.
 */
#pragma once

#include "foundation/audio/ISoundAsset.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <utility>
#include <vector>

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

// Forward declarations suffice because the header only passes these types through pointers; code
// that calls a player's methods has to include its definition.
class IAudioSourcePool;
class IAudioAssetLoader;
class IAudioCooldowns;
class IAudioEvents;
class ISoundEffectPlayer;
class IMusicPlayer;

class IAudioPlayerFactory {
public:
    virtual ~IAudioPlayerFactory() = default;
    virtual std::shared_ptr<ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) = 0;
    virtual std::shared_ptr<IMusicPlayer> CreateMusicPlayer(std::shared_ptr<const IMusicAsset> asset) = 0;
    // Announces effect players only, each before it is handed to the caller. The pointer arrives
    // by reference, so a listener that wants to keep the player has to copy it.
    virtual Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&>& PlayerCreated() = 0;
};

class AudioPlayerFactory final : public IAudioPlayerFactory {
public:
    AudioPlayerFactory(std::shared_ptr<KorvaneModules::Random::IRandom> random,
                       std::shared_ptr<IAudioSourcePool> audioSourcePool,
                       std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
                       std::shared_ptr<IAudioAssetLoader> audioAssetLoader,
                       std::shared_ptr<IAudioCooldowns> audioCooldowns,
                       std::shared_ptr<IAudioEvents> audioEvents,
                       std::shared_ptr<Fibers::FiberRunner> fiberRunner);

    std::shared_ptr<ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) override;
    std::shared_ptr<IMusicPlayer> CreateMusicPlayer(std::shared_ptr<const IMusicAsset> asset) override;
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&>& PlayerCreated() override {
        return playerCreated_;
    }

private:
    // These services are shared by the players the factory creates, which is what makes cooldowns
    // and pool limits hold across separate players.
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::shared_ptr<IAudioSourcePool> audioSourcePool_;
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings_;
    std::shared_ptr<IAudioAssetLoader> audioAssetLoader_;
    std::shared_ptr<IAudioCooldowns> audioCooldowns_;
    std::shared_ptr<IAudioEvents> audioEvents_;
    std::shared_ptr<Fibers::FiberRunner> fiberRunner_;
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&> playerCreated_;
};

class IManagedSoundEffectPlayer {
public:
    virtual ~IManagedSoundEffectPlayer() = default;
    // Never null: an empty asset gets a silent player.
    virtual std::shared_ptr<ISoundEffectPlayer> Play(std::shared_ptr<const ISoundEffectAsset> asset,
                                                     float delay) = 0;
};

// A new player per request, so overlapping plays of one asset never share one.
class ManagedSoundEffectPlayer final : public IManagedSoundEffectPlayer {
public:
    explicit ManagedSoundEffectPlayer(std::shared_ptr<IAudioPlayerFactory> factory);
    std::shared_ptr<ISoundEffectPlayer> Play(std::shared_ptr<const ISoundEffectAsset> asset,
                                             float delay) override;

private:
    std::shared_ptr<IAudioPlayerFactory> factory_;
    // Made once in the constructor and returned for every null asset, so callers with nothing to
    // play share this object.
    std::shared_ptr<ISoundEffectPlayer> nullPlayer_;
};

class IManagedMusicPlayer {
public:
    virtual ~IManagedMusicPlayer() = default;
    // Null assets are ignored by the implementation below; the fade applies both to the starting
    // track and to those it replaces.
    virtual void Play(std::shared_ptr<const IMusicAsset> musicAsset, float fadeDuration) = 0;
    // Stops every known track at once, without a fade.
    virtual void Stop() = 0;
};

// One player per music asset for the run; starting one track fades the others out.
class ManagedMusicPlayer final : public IManagedMusicPlayer {
public:
    explicit ManagedMusicPlayer(std::shared_ptr<IAudioPlayerFactory> factory);

    void Play(std::shared_ptr<const IMusicAsset> musicAsset, float fadeDuration) override;
    void Stop() override;

    // The player of the asset, or null when it never played.
    std::shared_ptr<IMusicPlayer> PlayerOf(const IMusicAsset& asset) const;

private:
    void OnAudioConfigurationChanged(bool deviceWasChanged);

    std::shared_ptr<IAudioPlayerFactory> factory_;
    // Holding the asset pointer keeps the asset alive, so its address stays a valid key for
    // PlayerOf. Entries are added on first play and not removed, so the list grows with the number
    // of distinct tracks.
    std::vector<std::pair<std::shared_ptr<const IMusicAsset>, std::shared_ptr<IMusicPlayer>>> musicInstances_;
    // The player of the latest non-null request, restarted after a configuration change; null
    // until the first one.
    std::shared_ptr<IMusicPlayer> recentMusicPlayer_;
    // Declared last and so destroyed first, while the fields its callback uses still exist.
    Engine::Subscription configurationChanged_;
};

} // namespace BoardEngine::AudioCore
