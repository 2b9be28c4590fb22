/*
 * Forwards music requests to the player and runs volume ducks as a fiber that sets the music
 * volume frame by frame.
 */
#include "ui/audio/MusicController.h"

#include "core/fibers/FiberEnvironment.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/IAudioSettings.h"

#include <algorithm>

namespace Client::Audio {

MusicController::MusicController(std::shared_ptr<BoardEngine::AudioCore::IManagedMusicPlayer> musicPlayer,
                                 std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings)
    : musicPlayer_(std::move(musicPlayer)), audioSettings_(std::move(audioSettings)) {}

MusicController::~MusicController() = default;

void MusicController::Play(std::shared_ptr<const BoardEngine::AudioCore::IMusicAsset> musicAsset,
                           float fadeDuration) {
    musicPlayer_->Play(std::move(musicAsset), fadeDuration);
}

void MusicController::Stop() {
    musicPlayer_->Stop();
}

void MusicController::DuckVolume(float duration, float volume) {
    // Starting the fiber again drops the earlier duck, so two ducks never set the volume in turn.
    volumeDuckFiber_.Start(Duck(duration, volume));
}

Fibers::Routine MusicController::Duck(float duration, float volume) {
    float remaining = duration;
    for (;;) {
        // Written as a negation so that zero, negative and NaN durations all restore full volume
        // and end.
        if (!(remaining > 0.0f)) {
            audioSettings_->SetMusicVolume(1.0f);
            co_return;
        }
        remaining -= Fibers::FiberEnvironment::Current().deltaTime();
        // With volume 0.4 and 0.1 s remaining, the result is 1 - 0.6 * 0.5 = 0.7. The clamp stops
        // a long frame from pushing it above 1.
        audioSettings_->SetMusicVolume(
            remaining < FadeTime ? 1.0f + (volume - 1.0f) * std::clamp(remaining / FadeTime, 0.0f, 1.0f)
                                 : volume);
        co_yield nullptr;
    }
}

} // namespace Client::Audio
