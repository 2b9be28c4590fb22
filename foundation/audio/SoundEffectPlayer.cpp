/*
 * Plays a sound effect by drawing one of its clips at random and running it on a source borrowed
 * from the shared pool. Play passes through the settings, the clip draw, the cooldown and the
 * pool, and any of them can end it silently. Each started sound gets a Release routine on a runner
 * shared with other effects, which returns that source when it stops playing. audioSource_ refers
 * only to the latest play, so earlier overlapping ones are known only to their routines.
 */
#include "foundation/audio/SoundEffectPlayer.h"

#include "base/random/IRandom.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "foundation/audio/AudioCooldowns.h"
#include "foundation/audio/AudioSourcePool.h"
#include "foundation/audio/IAudioAssetLoader.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/lotteries/Lottery.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine::AudioCore {

SoundEffectPlayer::SoundEffectPlayer(
    std::shared_ptr<KorvaneModules::Random::IRandom> random,
    std::shared_ptr<const ISoundEffectAsset> soundEffectAsset,
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
    std::shared_ptr<IAudioSourcePool> audioSourcePool, std::shared_ptr<IAudioAssetLoader> audioAssetLoader,
    std::shared_ptr<IAudioCooldowns> audioCooldowns, std::shared_ptr<IAudioEvents> audioEvents,
    std::shared_ptr<Fibers::FiberRunner> releaseFiber)
    : random_(std::move(random)), soundEffectAsset_(std::move(soundEffectAsset)),
      audioSettings_(std::move(audioSettings)), audioSourcePool_(std::move(audioSourcePool)),
      audioAssetLoader_(std::move(audioAssetLoader)), audioCooldowns_(std::move(audioCooldowns)),
      audioEvents_(std::move(audioEvents)), releaseFiber_(std::move(releaseFiber)) {}

SoundEffectPlayer::~SoundEffectPlayer() = default;

std::shared_ptr<Engine::AudioClip> SoundEffectPlayer::CurrentClip() const {
    return audioSource_ != nullptr ? audioSource_->Clip() : nullptr;
}

bool SoundEffectPlayer::IsPlaying() const {
    return audioSource_ != nullptr && audioSource_->IsPlaying();
}

void SoundEffectPlayer::Play(float delay) {
    // Raised before any check, so listeners hear of the request even when effects are off or the
    // sound is on cooldown.
    audioEvents_->InvokeSoundTriggered(*soundEffectAsset_);
    if (!audioSettings_->IsAllowedToPlaySoundEffects()) return;
    // Loaded on first use and kept, so later plays skip the loader.
    if (loadedData_ == nullptr) loadedData_ = audioAssetLoader_->LoadAudioClips(*soundEffectAsset_);
    const LoadedClip* clip = PickRandomClip();
    if (clip == nullptr) return;
    PlayAudioClip(*clip, delay);
}

// Enters every clip with its own weight. The result points into loadedData_ and is valid only
// while that data is kept.
const LoadedClip* SoundEffectPlayer::PickRandomClip() {
    if (loadedData_ == nullptr || loadedData_->clips.empty()) return nullptr;
    Lottery<const LoadedClip*> lottery;
    for (const LoadedClip& clip : loadedData_->clips)
        lottery.Add(clip.definition.RandomWeight(), &clip);
    return lottery.PickRandomItem(false);
}

void SoundEffectPlayer::PlayAudioClip(const LoadedClip& clip, float delay) {
    // Checked before a source is acquired, so a play blocked by the cooldown takes nothing from
    // the pool.
    if (audioCooldowns_->IsSoundEffectOnCooldown(*soundEffectAsset_)) return;
    // Replaces the source of an earlier play that may still be sounding; that one is returned by
    // its own Release routine.
    audioSource_ = audioSourcePool_->AcquireSoundEffectSource(*soundEffectAsset_);
    if (audioSource_ == nullptr) return;
    // A source taken for a clip that is missing would otherwise stay lent until the player goes.
    if (clip.audioClip == nullptr) {
        audioSourcePool_->ReleaseAudioSource(*soundEffectAsset_, audioSource_);
        audioSource_ = nullptr;
        return;
    }
    audioSource_->SetClip(clip.audioClip);
    const float lowering = soundEffectAsset_->LowerVolumePerPlayingSound();
    // Counted before this source starts. With clip volume 1.0, a lowering of 0.1, three sources
    // playing and an effects volume of 0.5, the result is (1.0 - 0.3) * 0.5 = 0.35.
    const float decrease =
        lowering > 0.0f ? lowering * static_cast<float>(audioSourcePool_->NumOfAudioSourcesPlaying()) : 0.0f;
    audioSource_->SetVolume((clip.definition.Volume() - decrease) * audioSettings_->SfxVolume());
    audioSource_->SetPitch(CalculatePitch());
    audioSource_->SetLoop(soundEffectAsset_->Loop());
    audioSource_->Play(delay);
    // Must follow Play, since the routine treats a source that is not playing as finished.
    // shared_from_this requires the player to be owned by a shared_ptr, and the routine keeps it
    // alive until the source is returned.
    releaseFiber_->Run(Release(shared_from_this(), audioSource_));
    // Reached only once a sound has started, so a failed attempt does not begin a cooldown.
    audioCooldowns_->SoundEffectStartedPlaying(*soundEffectAsset_);
    effectPlayed_.Raise(*soundEffectAsset_);
}

float SoundEffectPlayer::CalculatePitch() {
    float a = 1.0f;
    // Each step adds SequentialPitch to a base of 1: step 2 with 0.1 gives 1.2. Step 0 leaves the
    // base unchanged.
    if (sequentialStep_ >= 1)
        a = soundEffectAsset_->SequentialPitch() * static_cast<float>(sequentialStep_) + 1.0f;
    const float variance = soundEffectAsset_->PitchVariance();
    if (variance > 0.0f) {
        // Maps the draw onto the range 1 - variance to 1 + variance: with variance 0.1, a draw of
        // 0.75 gives a factor of 1.05, turning 1.2 into 1.26.
        const float r = std::clamp(random_->GetNextFloat(), 0.0f, 1.0f);
        a *= (1.0f - variance) + ((1.0f + variance) - (1.0f - variance)) * r;
    }
    const float p = a * soundEffectAsset_->PitchForAllVariations();
    return soundEffectAsset_->PitchMode() == PitchMode::Tonal ? FromTonalPitch(p) : p;
}

// Reads the pitch as semitone steps counted from 1. The base is the twelfth root of 2, so 1 gives
// the normal speed of 1.0 and 13, twelve steps up, gives about 2.0.
float SoundEffectPlayer::FromTonalPitch(float pitch) {
    return std::pow(1.0594631f, pitch - 1.0f);
}

void SoundEffectPlayer::PlaySequential() {
    if (!audioSettings_->IsAllowedToPlaySoundEffects()) return;
    if (loadedData_ == nullptr) loadedData_ = audioAssetLoader_->LoadAudioClips(*soundEffectAsset_);
    if (sequentialStep_ < loadedData_->Count())
        ++sequentialStep_;
    else
        sequentialStep_ = 0;
}

void SoundEffectPlayer::Stop() {
    // Without a source of its own this player leaves the shared runner alone, so other effects'
    // pending releases go on.
    if (audioSource_ == nullptr) return;
    audioSource_->Stop();
    // Ends every pending release on the shared runner, so every effect still holding a source
    // gives it back now.
    releaseFiber_->Terminate();
}

void SoundEffectPlayer::Unload() {
    Stop();
    // Usually null by now, because the release ended by Stop clears it; a source still held is
    // returned here.
    if (audioSource_ != nullptr) {
        audioSourcePool_->ReleaseAudioSource(*soundEffectAsset_, audioSource_);
        audioSource_ = nullptr;
    }
    audioAssetLoader_->UnloadAudioClips(*soundEffectAsset_);
}

// Each play's routine gives back the source it was started for: a replay before the first clip
// ended has taken a second source, which its own routine returns.
Fibers::Routine SoundEffectPlayer::Release(std::shared_ptr<SoundEffectPlayer> self,
                                           std::shared_ptr<IAudioSource> source) {
    // Registered before the first wait, so the source goes back even when the runner is terminated
    // while the sound is playing.
    co_yield Fibers::Fiber::OnExit{[self, source] {
        self->audioSourcePool_->ReleaseAudioSource(*self->soundEffectAsset_, source);
        // A newer play may have put another source here, which must stay in place.
        if (self->audioSource_ == source) self->audioSource_ = nullptr;
    }};
    // Waits one step before the first check, so a source that does not report playing immediately
    // is not returned at once.
    co_yield nullptr;
    while (source->IsPlaying())
        co_yield nullptr;
}

} // namespace BoardEngine::AudioCore
