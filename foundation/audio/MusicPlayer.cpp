/*
 * Plays music through one pooled source and two fibers. Play loads the clips, picks the next one,
 * borrows a source and starts the volume fiber, which reapplies the volume while IsPlaying holds.
 * The fade fiber moves fadeVolume_ and refreshes the source itself, because IsPlaying turns false
 * during a fade-out and the volume fiber then ends. A finished or immediate stop hands the source
 * back to the pool.
 */
#include "foundation/audio/MusicPlayer.h"

#include "core/fibers/FiberAnimation.h"
#include "foundation/audio/AudioSourcePool.h"
#include "foundation/audio/IAudioAssetLoader.h"
#include "foundation/audio/IAudioSettings.h"

#include <algorithm>

namespace BoardEngine::AudioCore {

MusicPlayer::MusicPlayer(std::shared_ptr<const IMusicAsset> musicAsset,
                         std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings,
                         std::shared_ptr<IAudioSourcePool> audioSourcePool,
                         std::shared_ptr<IAudioAssetLoader> audioAssetLoader)
    : musicAsset_(std::move(musicAsset)), audioSettings_(std::move(audioSettings)),
      audioSourcePool_(std::move(audioSourcePool)), audioAssetLoader_(std::move(audioAssetLoader)) {}

MusicPlayer::~MusicPlayer() = default;

bool MusicPlayer::IsPlaying() const {
    return audioSource_ != nullptr && audioSource_->IsPlaying() && !isStopping_;
}

void MusicPlayer::Play(float fadeDuration) {
    if (!fadeFiber_.IsTerminated()) fadeFiber_.Terminate();
    // Must be cleared before UpdateVolume starts, since IsPlaying is false while the flag is set
    // and the loop would end at once.
    isStopping_ = false;
    // A fade-out to stop was under way: the track goes on from the level it had reached.
    if (audioSource_ != nullptr && audioSource_->IsPlaying()) {
        // The volume loop ends during a fade-out, so it has to be started again here.
        volumeFiber_.Start(UpdateVolume());
        return;
    }
    loadedData_ = audioAssetLoader_->LoadAudioClips(*musicAsset_);
    if (loadedData_ == nullptr || loadedData_->Count() == 0) return;
    // Starts at -1, so three clips play as 0, 1, 2, 0. The wrap below also covers a reloaded list
    // that is shorter than before.
    ++sequentialStep_;
    if (sequentialStep_ >= loadedData_->Count()) sequentialStep_ = 0;
    const LoadedClip& clip = loadedData_->clips[static_cast<std::size_t>(sequentialStep_)];
    const bool fadingIn = fadeDuration > 0.0f;
    if (fadingIn) {
        // Set before the fade starts, because FadeVolumeTo takes its starting level from this
        // field.
        fadeVolume_ = 0.0f;
        fadeFiber_.Start(FadeVolumeTo(fadeDuration, 1.0f));
    }
    PlayAudioClip(clip, fadingIn);
}

void MusicPlayer::PlayAudioClip(const LoadedClip& clip, bool fadingIn) {
    audioSource_ = audioSourcePool_->AcquireSoundEffectSource(*musicAsset_);
    if (audioSource_ == nullptr || clip.audioClip == nullptr) return;
    clipVolume_ = clip.definition.Volume();
    // A fade-in starts from silence: full volume on the first frame would be heard as a click.
    if (!fadingIn) fadeVolume_ = 1.0f;
    audioSource_->SetClip(clip.audioClip);
    audioSource_->SetPitch(1.0f);
    audioSource_->SetLoop(true);
    audioSource_->Play(0.0f);
    // Started after Play, as the routine runs only while the source is playing. The Step that
    // follows applies the volume now instead of leaving the source's previous level until the next
    // update.
    volumeFiber_.Start(UpdateVolume());
    volumeFiber_.Step();
}

// Multiplies the three factors: clip 0.8, fade 0.5 and music volume 0.5 give 0.2. The null check
// matters because a fade-in can still be running after an immediate stop has given the source
// back.
void MusicPlayer::RefreshVolume() {
    if (audioSource_ == nullptr) return;
    audioSource_->SetVolume(audioSettings_->IsAllowedToPlayMusic()
                                ? clipVolume_ * fadeVolume_ * audioSettings_->MusicVolume()
                                : 0.0f);
}

Fibers::Routine MusicPlayer::UpdateVolume() {
    while (IsPlaying()) {
        RefreshVolume();
        co_yield nullptr;
    }
}

// Moves linearly from the current level, so a fade begun midway does not jump: from 0.4 to 0, the
// halfway point gives 0.2.
Fibers::Routine MusicPlayer::FadeVolumeTo(float duration, float target) {
    const float start = fadeVolume_;
    co_yield FiberAnimation::Animate(duration, [this, start, target](float t) {
        fadeVolume_ = start + std::clamp(t, 0.0f, 1.0f) * (target - start);
        RefreshVolume();
    });
}

Fibers::Routine MusicPlayer::FadeOutAndStop(float duration) {
    isStopping_ = true;
    // Armed first, so a fade cut short by a new Stop or Play clears the flag too.
    co_yield Fibers::Fiber::OnExit{[this] { isStopping_ = false; }};
    co_yield FadeVolumeTo(duration, 0.0f);
    if (audioSource_ != nullptr) audioSource_->Stop();
    ReleaseSource();
}

void MusicPlayer::ReleaseSource() {
    if (audioSource_ == nullptr) return;
    audioSourcePool_->ReleaseAudioSource(*musicAsset_, audioSource_);
    audioSource_ = nullptr;
}

void MusicPlayer::Stop(float fadeOutDuration) {
    if (audioSource_ == nullptr) return;
    // Ends a fade-out already under way, so that the new stop, immediate or faded, replaces it.
    if (isStopping_ && !fadeFiber_.IsTerminated()) fadeFiber_.Terminate();
    if (fadeOutDuration <= 0.0f) {
        audioSource_->Stop();
        ReleaseSource();
        return;
    }
    fadeFiber_.Start(FadeOutAndStop(fadeOutDuration));
}

void MusicPlayer::Unload() {
    Stop(0.0f);
    ReleaseSource();
    audioAssetLoader_->UnloadAudioClips(*musicAsset_);
}

} // namespace BoardEngine::AudioCore
