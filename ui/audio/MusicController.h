/*
 * Declares the music interface used by the trigger controllers and its implementation over a music
 * player and the audio settings. Play and Stop go to the player, while ducking works through the
 * settings' music volume, so a duck carries on across a change of track.
 */
#pragma once

#include "core/fibers/Fiber.h"

#include <memory>

namespace BoardEngine::AudioCore {
class IManagedMusicPlayer;
class IMusicAsset;
} // namespace BoardEngine::AudioCore
namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}

namespace Client::Audio {

class IMusicController {
public:
    virtual ~IMusicController() = default;
    virtual void Play(std::shared_ptr<const BoardEngine::AudioCore::IMusicAsset> musicAsset,
                      float fadeDuration) = 0;
    virtual void Stop() = 0;
    // Lowers the music to `volume` for `duration` seconds, rising back over the last 0.2 s; a new
    // duck replaces a running one.
    virtual void DuckVolume(float duration, float volume) = 0;
};

class MusicController final : public IMusicController {
public:
    // A duck shorter than this never reaches its full depth, as it starts inside the rise.
    static constexpr float FadeTime = 0.2f;

    MusicController(std::shared_ptr<BoardEngine::AudioCore::IManagedMusicPlayer> musicPlayer,
                    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings);
    ~MusicController() override;
    // Not copyable, because a running duck routine refers to this object.
    MusicController(const MusicController&) = delete;
    MusicController& operator=(const MusicController&) = delete;

    void Play(std::shared_ptr<const BoardEngine::AudioCore::IMusicAsset> musicAsset,
              float fadeDuration) override;
    void Stop() override;
    void DuckVolume(float duration, float volume) override;

private:
    Fibers::Routine Duck(float duration, float volume);

    std::shared_ptr<BoardEngine::AudioCore::IManagedMusicPlayer> musicPlayer_;
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings_;
    // Declared last, so it is destroyed first, while the settings its routine uses still exist.
    Fibers::Fiber volumeDuckFiber_{Fibers::FiberBucket::Update};
};

} // namespace Client::Audio
