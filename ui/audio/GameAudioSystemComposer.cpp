/*
 * Builds the game's audio objects and registers the audio types for reflection. The composer sets
 * the effect volume, creates the listener, then makes one music controller and passes it to both
 * trigger controllers, so track changes and ducking act on the same object. The order matters
 * because the constructor arguments are moved on as they are used. Registration gives the types
 * their lookup names, constructors and fields, and SoundEffectsSetup relies on it to find its
 * setups.
 */
#include "ui/audio/GameAudioSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/constants/Constants.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/IAudioSettings.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/NumberText.h"
#include "ui/audio/AudioAssetLoader.h"
#include "ui/audio/AudioTriggers.h"
#include "ui/audio/MusicController.h"
#include "ui/audio/SoundEffectsSetup.h"

namespace Client::Audio {

namespace AudioListener {

AudioListenerController::AudioListenerController() {
    Engine::GameObject* object = Engine::GameObject::Create("AudioListener");
    audioListener_ = object->AddComponent<Engine::AudioListener>();
    // Sets the position explicitly, so the listener's place does not depend on the default of a
    // new object.
    object->transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
}

// Gives a borrowed pointer; the caller gains no ownership of the listener.
Engine::AudioListener* AudioListenerController::Listener() const {
    return audioListener_.get();
}

} // namespace AudioListener

GameAudioSystemComposer::GameAudioSystemComposer(
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> effectPlayer,
    std::shared_ptr<BoardEngine::AudioCore::IManagedMusicPlayer> musicPlayer,
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings) {
    // Must run before audioSettings is moved into the music controller below. A constant that does
    // not parse as a number gives full volume, 1.0.
    audioSettings->SetSfxVolume(System::NumberText::ParseFloat(Constants::GLOBAL_SFX_AUDIO).value_or(1.0f));
    audioListenerController_ = std::make_shared<AudioListener::AudioListenerController>();
    musicController = std::make_shared<MusicController>(std::move(musicPlayer), std::move(audioSettings));
    // Needs musicController to exist already, as ducking goes through it.
    soundEffectTriggerController_ =
        std::make_shared<SoundEffectTriggerController>(std::move(effectPlayer), musicController);
    musicTriggerController_ = std::make_shared<MusicTriggerController>(musicController);
}

void RegisterGameAudioTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IMusicController>("Client.Audio.IMusicController");
    // SoundEffectsSetup looks this interface up by its type; without the entry it returns no
    // paths.
    game.Interface<ISoundEffectsSetup>("Client.Audio.ISoundEffectsSetup");
    // The declared interface and the parameterless constructor are what let SoundEffectsSetup pick
    // this class and create it.
    game.Class<ClientSoundEffectsSetup>("Client.Audio.ClientSoundEffectsSetup")
        .Implements<ISoundEffectsSetup>()
        .Constructor<>();
    game.Class<ClientAudioSystem>("Client.Audio.ClientAudioSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("audioAssetLoader", &ClientAudioSystem::audioAssetLoader);
    // The parameter names stand in the same order as the constructor's types, so a change to the
    // constructor must be made in both lists.
    game.Class<GameAudioSystemComposer>("Client.Audio.GameAudioSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer>,
                     std::shared_ptr<BoardEngine::AudioCore::IManagedMusicPlayer>,
                     std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings>>(
            {.Parameters = {"effectPlayer", "musicPlayer", "audioSettings"}})
        .Field("musicController", &GameAudioSystemComposer::musicController);
}

} // namespace Client::Audio
