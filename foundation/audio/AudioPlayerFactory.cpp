/*
 * Creates effect and music players from shared services and manages their playback. An effect
 * request gets a fresh player that is announced, then started; a music request looks up the
 * track's existing player, creates one if needed, starts it and fades out the others. The music
 * side also listens for audio configuration changes and restarts the most recent track.
 */
#include "foundation/audio/AudioPlayerFactory.h"

#include "foundation/audio/MusicPlayer.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Debug.h"

namespace BoardEngine::AudioCore {
namespace {

// Stands in for a player when there is no asset, so callers can subscribe, query or stop without a
// null check. Its signal exists to be subscribed to but is never raised.
class NullPlayer final : public ISoundEffectPlayer {
public:
    Engine::Signal<const ISoundEffectAsset&>& EffectPlayed() override { return effectPlayed_; }
    std::shared_ptr<Engine::AudioClip> CurrentClip() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    void Play(float) override {}
    void PlaySequential() override {}
    void Stop() override {}
    void Unload() override {}

private:
    Engine::Signal<const ISoundEffectAsset&> effectPlayed_;
};

} // namespace

AudioPlayerFactory::AudioPlayerFactory(
    std::shared_ptr<KorvaneModules::Random::IRandom> random,
    std::shared_ptr<IAudioSourcePool> audioSourcePool,
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
    std::shared_ptr<IAudioAssetLoader> audioAssetLoader, std::shared_ptr<IAudioCooldowns> audioCooldowns,
    std::shared_ptr<IAudioEvents> audioEvents, std::shared_ptr<Fibers::FiberRunner> fiberRunner)
    : random_(std::move(random)), audioSourcePool_(std::move(audioSourcePool)),
      audioSettings_(std::move(audioSettings)), audioAssetLoader_(std::move(audioAssetLoader)),
      audioCooldowns_(std::move(audioCooldowns)), audioEvents_(std::move(audioEvents)),
      fiberRunner_(std::move(fiberRunner)) {}

std::shared_ptr<ISoundEffectPlayer>
AudioPlayerFactory::CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) {
    std::shared_ptr<ISoundEffectPlayer> player =
        std::make_shared<SoundEffectPlayer>(random_, std::move(asset), audioSettings_, audioSourcePool_,
                                            audioAssetLoader_, audioCooldowns_, audioEvents_, fiberRunner_);
    // Raised before the player is returned, hence before ManagedSoundEffectPlayer calls Play on
    // it: listeners can hook up to the player ahead of its first sound. CreateMusicPlayer raises
    // nothing.
    playerCreated_.Raise(player);
    return player;
}

std::shared_ptr<IMusicPlayer>
AudioPlayerFactory::CreateMusicPlayer(std::shared_ptr<const IMusicAsset> asset) {
    return std::make_shared<MusicPlayer>(std::move(asset), audioSettings_, audioSourcePool_,
                                         audioAssetLoader_);
}

ManagedSoundEffectPlayer::ManagedSoundEffectPlayer(std::shared_ptr<IAudioPlayerFactory> factory)
    : factory_(std::move(factory)), nullPlayer_(std::make_shared<NullPlayer>()) {}

std::shared_ptr<ISoundEffectPlayer>
ManagedSoundEffectPlayer::Play(std::shared_ptr<const ISoundEffectAsset> asset, float delay) {
    // One silent player serves all null requests, which therefore neither reach the factory nor
    // raise PlayerCreated.
    if (asset == nullptr) return nullPlayer_;
    auto player = factory_->CreateSoundEffectPlayer(std::move(asset));
    player->Play(delay);
    return player;
}

// The callback captures this, so the object must stay at its address while subscribed.
ManagedMusicPlayer::ManagedMusicPlayer(std::shared_ptr<IAudioPlayerFactory> factory)
    : factory_(std::move(factory)),
      configurationChanged_(Engine::AudioSettings::OnAudioConfigurationChanged().Subscribe(
          [this](bool deviceWasChanged) { OnAudioConfigurationChanged(deviceWasChanged); })) {}

// Matches by address, not by content: two asset objects describing the same track would get two
// players.
std::shared_ptr<IMusicPlayer> ManagedMusicPlayer::PlayerOf(const IMusicAsset& asset) const {
    for (const auto& [held, player] : musicInstances_)
        if (held.get() == &asset) return player;
    return nullptr;
}

void ManagedMusicPlayer::Play(std::shared_ptr<const IMusicAsset> musicAsset, float fadeDuration) {
    // A null asset leaves the current music running; it is not a way to stop it.
    if (musicAsset == nullptr) return;
    std::shared_ptr<IMusicPlayer> player = PlayerOf(*musicAsset);
    if (player == nullptr) {
        player = factory_->CreateMusicPlayer(musicAsset);
        musicInstances_.emplace_back(musicAsset, player);
    }
    // A track that is already playing is not started again, so repeated requests let it run on.
    if (!player->IsPlaying()) player->Play(fadeDuration);
    recentMusicPlayer_ = player;
    // Runs after the new track has started and with the same fade time, so with a fade of 2.0 the
    // old track goes out over the span in which the new one comes in.
    for (const auto& [asset, other] : musicInstances_)
        if (other != player && other->IsPlaying()) other->Stop(fadeDuration);
}

void ManagedMusicPlayer::Stop() {
    // Cuts without a fade. The players stay in the list, so a later Play of the same asset reuses
    // its player.
    for (const auto& [asset, player] : musicInstances_)
        player->Stop(0.0f);
}

void ManagedMusicPlayer::OnAudioConfigurationChanged(bool deviceWasChanged) {
    // The reset is attempted only for a device change, thanks to the short-circuit. A failed reset
    // is just logged, and the restart below still goes ahead.
    if (deviceWasChanged && !Engine::AudioSettings::Reset(Engine::AudioSettings::GetConfiguration()))
        Engine::Debug::LogWarning("Failed to reset AudioConfiguration after device change.");
    if (recentMusicPlayer_ == nullptr) return;
    // Stopped first and without fades, so the following Play begins from a stopped player.
    recentMusicPlayer_->Stop(0.0f);
    recentMusicPlayer_->Play(0.0f);
}

} // namespace BoardEngine::AudioCore
