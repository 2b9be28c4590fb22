/*
 * Carries play requests from components on game objects to the shared audio players. A controller
 * hands itself as a weak pointer to the components it initialises; a trigger locks that pointer
 * when it plays and does nothing if it is empty. Music requests go on to the music controller,
 * while sound effects go to the effect player and may also lower the music. AudioEffectTrigger
 * starts the SoundEffectTrigger beside it from its frame update and keeps the returned player.
 */
#include "ui/audio/AudioTriggers.h"

#include "base/logging/Log.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/GameObject.h"
#include "ui/audio/LogCategory.h"
#include "ui/audio/MusicController.h"

namespace Client::Audio {

using Timing =
    KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<MusicTrigger>::InitializationTiming;

// Triggering here covers a component that was enabled before it had a controller, when OnEnable
// could start nothing.
void MusicTrigger::Initialise(std::weak_ptr<MusicTriggerController> controller) {
    controller_ = std::move(controller);
    Trigger();
}

void MusicTrigger::OnEnable() {
    ComponentLifecycleBroadcaster::OnEnable();
    Trigger();
}

void MusicTrigger::Trigger() {
    // The lock keeps the controller alive for the length of this call. It gives null before
    // Initialise and again once the controller is gone.
    auto controller = controller_.lock();
    if (controller == nullptr) return;
    if (music == nullptr)
        controller->StopMusic();
    else
        controller->PlayAsMusic(music);
}

MusicTriggerController::MusicTriggerController(std::shared_ptr<IMusicController> musicController)
    : ComponentLifecycleHandler(Timing::Creation), musicController_(std::move(musicController)) {}

// weak_from_this gives an empty pointer unless a shared_ptr owns the controller, and the trigger
// would then stay silent.
void MusicTriggerController::InitializeComponent(MusicTrigger* component) {
    component->Initialise(weak_from_this());
}

void MusicTriggerController::PlayAsMusic(std::shared_ptr<const BoardEngine::AudioCore::MusicAsset> music) {
    musicController_->Play(std::move(music), FadeDuration);
}

void MusicTriggerController::StopMusic() {
    musicController_->Stop();
}

std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>
SoundEffectTriggerBase::Play(std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> soundEffectAsset,
                             bool duckMusic, float delay) {
    auto controller = controller_.lock();
    if (controller == nullptr) return nullptr;
    return controller->PlaySoundEffect(std::move(soundEffectAsset), duckMusic, delay);
}

// The base call is qualified because this Play hides the base's version with three arguments.
std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer> SoundEffectTrigger::Play() {
    return SoundEffectTriggerBase::Play(soundEffect, duckMusicVolume, delay);
}

SoundEffectTriggerController::SoundEffectTriggerController(
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
    std::shared_ptr<IMusicController> musicController)
    : ComponentLifecycleHandler(ComponentLifecycleHandler::InitializationTiming::Creation),
      soundEffectPlayer_(std::move(soundEffectPlayer)), musicController_(std::move(musicController)) {}

void SoundEffectTriggerController::InitializeComponent(SoundEffectTriggerBase* component) {
    component->Initialise(weak_from_this());
}

std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer> SoundEffectTriggerController::PlaySoundEffect(
    std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> soundEffect, bool duckMusic,
    float delay) {
    // The sound starts first because the duck lasts as long as the clip its player reports: a 3 s
    // clip holds the music at 0.4 for about 2.8 s, then lets it rise to 1. A null player or clip
    // leaves the music volume alone.
    auto player = soundEffectPlayer_->Play(std::move(soundEffect), delay);
    if (player != nullptr && duckMusic) {
        if (auto clip = player->CurrentClip()) musicController_->DuckVolume(clip->length(), DuckLevel);
    }
    return player;
}

void AudioEffectTrigger::Update() {
    if (!playAwakeSound_) return;
    auto* trigger = GetComponent<SoundEffectTrigger>();
    if (trigger == nullptr) {
        // Tried again every frame, as a trigger added later still plays; a template mistake is
        // said once, not every frame.
        if (!reportedMissingTrigger_)
            KorvaneModules::KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [this] {
                return "AudioEffectTrigger on " + gameObject()->name() + " has no SoundEffectTrigger to play";
            });
        reportedMissingTrigger_ = true;
        return;
    }
    // Cleared only once a trigger is found. Even if Play returns null, it is not tried again until
    // OnDisable sets the flag.
    playAwakeSound_ = false;
    soundPlayer_ = trigger->Play();
}

// Only the latest player is kept, so this stops the sound of the last activation and does nothing
// if none was returned.
void ScopedAudioEffectTrigger::OnDestroy() {
    if (soundPlayer_ != nullptr) soundPlayer_->Stop();
}

} // namespace Client::Audio
