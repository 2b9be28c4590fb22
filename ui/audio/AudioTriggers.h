/*
 * Defines the components that ask for music and sound effects, and the two controllers that serve
 * them. The triggers derive from a lifecycle broadcaster and the controllers from the matching
 * handler, whose InitializeComponent gives a trigger its controller. Triggers hold that controller
 * weakly, so a component never keeps the audio system alive. AudioEffectTrigger stands outside
 * this scheme: it needs no controller, only a SoundEffectTrigger on the same object. The copy
 * constructors carry over the settings but not the runtime state, so a copied component must be
 * initialised in its own right.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"

#include <memory>

namespace BoardEngine::AudioCore {
class IManagedSoundEffectPlayer;
class ISoundEffectPlayer;
class MusicAsset;
class SoundEffectAsset;
} // namespace BoardEngine::AudioCore

namespace Client::Audio {

class IMusicController;
class MusicTriggerController;
class SoundEffectTriggerController;

// Plays its music whenever it is enabled (none: stops all music), once a controller is given.
class MusicTrigger final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    MusicTrigger() = default;
    // controller_ is left empty on purpose: the copy requests no music until its own Initialise
    // runs.
    MusicTrigger(const MusicTrigger& other) : ComponentLifecycleBroadcaster(other), music(other.music) {}

    // Read each time the trigger fires, so a change made while the component is enabled is heard
    // at the next enabling.
    std::shared_ptr<const BoardEngine::AudioCore::MusicAsset> music;

    void Initialise(std::weak_ptr<MusicTriggerController> controller);

protected:
    void OnEnable() override;

private:
    void Trigger();
    std::weak_ptr<MusicTriggerController> controller_;
};

// Must be owned by a shared_ptr, as InitializeComponent gives out weak pointers to this object.
class MusicTriggerController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<MusicTrigger>,
      public std::enable_shared_from_this<MusicTriggerController> {
public:
    // Passed with every track that a trigger starts; StopMusic passes no fade.
    static constexpr float FadeDuration = 0.5f;

    explicit MusicTriggerController(std::shared_ptr<IMusicController> musicController);

    void InitializeComponent(MusicTrigger* component) override;
    void PlayAsMusic(std::shared_ptr<const BoardEngine::AudioCore::MusicAsset> music);
    void StopMusic();

private:
    std::shared_ptr<IMusicController> musicController_;
};

// The base of components that play sounds of their own choosing through the shared controller.
class SoundEffectTriggerBase : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Only stores the controller. Unlike MusicTrigger's Initialise it plays nothing, since the
    // derived class decides when to play.
    void Initialise(std::weak_ptr<SoundEffectTriggerController> controller) {
        controller_ = std::move(controller);
    }
    // Null before the component was initialised.
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>
    Play(std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> soundEffectAsset, bool duckMusic,
         float delay);

protected:
    SoundEffectTriggerBase() = default;
    SoundEffectTriggerBase(const SoundEffectTriggerBase& other) : ComponentLifecycleBroadcaster(other) {}

private:
    // Private, so derived triggers can reach the controller only through Play, which handles the
    // empty case.
    std::weak_ptr<SoundEffectTriggerController> controller_;
};

// Holds one sound with its settings and plays it on request; it has no playing schedule of its
// own.
class SoundEffectTrigger final : public SoundEffectTriggerBase {
public:
    SoundEffectTrigger() = default;
    SoundEffectTrigger(const SoundEffectTrigger& other)
        : SoundEffectTriggerBase(other), soundEffect(other.soundEffect),
          duckMusicVolume(other.duckMusicVolume), delay(other.delay) {}

    std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> soundEffect;
    // Says only whether to lower the music; how far is set by DuckLevel in the controller.
    bool duckMusicVolume = false;
    float delay = 0.0f;

    // The reference points into this component: it shows later changes to soundEffect and must not
    // outlive the component.
    const std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>& EffectAsset() const {
        return soundEffect;
    }
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer> Play();
};

// Handles the base type, so InitializeComponent accepts any derived trigger. Like the music
// controller, it must be owned by a shared_ptr.
class SoundEffectTriggerController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SoundEffectTriggerBase>,
      public std::enable_shared_from_this<SoundEffectTriggerController> {
public:
    // The music volume during a duck, where 1.0 is the level restored afterwards.
    static constexpr float DuckLevel = 0.4f;

    SoundEffectTriggerController(
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMusicController> musicController);

    void InitializeComponent(SoundEffectTriggerBase* component) override;
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>
    PlaySoundEffect(std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset> soundEffect,
                    bool duckMusic, float delay);

private:
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMusicController> musicController_;
};

// Plays the SoundEffectTrigger of its object on the first frame after each activation.
class AudioEffectTrigger : public Engine::ScriptBehaviour {
public:
    AudioEffectTrigger() = default;
    // The copy starts with its flag set and no player, so it plays its own sound and cannot stop
    // the one the source started.
    AudioEffectTrigger(const AudioEffectTrigger& other) : ScriptBehaviour(other) {}

    // Null until a sound has been started, and also when the last Play returned null.
    const std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>& SoundPlayer() const {
        return soundPlayer_;
    }

protected:
    void Awake() override { playAwakeSound_ = true; }
    // Setting the flag while disabling makes the first Update after the next enabling play again.
    void OnDisable() override { playAwakeSound_ = true; }
    void Update() override;

    // Protected so that ScopedAudioEffectTrigger can stop the sound in OnDestroy.
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer> soundPlayer_;

private:
    bool playAwakeSound_ = true;
    // Never reset, so one component reports a missing trigger at most once in its life.
    bool reportedMissingTrigger_ = false;
};

// Also stops its sound when destroyed, so a looping or long sound ends with its owner.
class ScopedAudioEffectTrigger final : public AudioEffectTrigger {
public:
    ScopedAudioEffectTrigger() = default;
    ScopedAudioEffectTrigger(const ScopedAudioEffectTrigger& other) : AudioEffectTrigger(other) {}

protected:
    // Acts on destruction only; disabling the object does not stop the sound here.
    void OnDestroy() override;
};

} // namespace Client::Audio
