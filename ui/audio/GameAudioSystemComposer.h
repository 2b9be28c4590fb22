#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace Engine {
class AudioListener;
}
namespace BoardEngine::AudioCore {
class IManagedSoundEffectPlayer;
class IManagedMusicPlayer;
} // namespace BoardEngine::AudioCore
namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}

namespace Client::Audio {

class IMusicController;
class MusicTriggerController;
class SoundEffectTriggerController;

namespace AudioListener {

// The scene's one audio listener, on an object "AudioListener" at the world origin.
class AudioListenerController {
public:
    AudioListenerController();
    Engine::AudioListener* Listener() const;

private:
    Engine::Ref<Engine::AudioListener> audioListener_;
};

} // namespace AudioListener

class GameAudioSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    GameAudioSystemComposer(std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> effectPlayer,
                            std::shared_ptr<BoardEngine::AudioCore::IManagedMusicPlayer> musicPlayer,
                            std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings);

    std::shared_ptr<IMusicController> musicController;

private:
    // The trigger controllers work through their lifecycle subscriptions; held here for the run.
    std::shared_ptr<AudioListener::AudioListenerController> audioListenerController_;
    std::shared_ptr<SoundEffectTriggerController> soundEffectTriggerController_;
    std::shared_ptr<MusicTriggerController> musicTriggerController_;
};

void RegisterGameAudioTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Audio
