#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace Fibers {
class FiberRunner;
}
namespace KorvaneModules::AudioSystem {
class IAudioSettings;
}

namespace BoardEngine::AudioCore {

class IAudioAssetLoader;
class IAudioPlayerFactory;
class IManagedSoundEffectPlayer;
class IAudioSourcePool;
class IManagedMusicPlayer;
class IAudioCooldowns;
class IAudioEvents;

// The game-wide audio core, built once per run: the settings (loaded at once), the audio runner
// stepped by the "AudioFiber" object, the source pool, cooldowns, events and the players.
class AudioCoreComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit AudioCoreComposer(std::shared_ptr<IAudioAssetLoader> audioAssetLoader);
    // Ends the effects still waiting to give their sources back: their routines hold them.
    ~AudioCoreComposer() override;

    std::shared_ptr<IAudioPlayerFactory> playerFactory;
    std::shared_ptr<IManagedSoundEffectPlayer> effectPlayer;
    std::shared_ptr<IAudioSourcePool> audioSourcePool;
    std::shared_ptr<IManagedMusicPlayer> musicPlayer;
    std::shared_ptr<IAudioCooldowns> audioCooldowns;
    std::shared_ptr<IAudioEvents> audioEvents;
    std::shared_ptr<KorvaneModules::AudioSystem::IAudioSettings> audioSettings;
    std::shared_ptr<Fibers::FiberRunner> audioPlayerFiberRunner;
};

void RegisterAudioCoreTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine::AudioCore
