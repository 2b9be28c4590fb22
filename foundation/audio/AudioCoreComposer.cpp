/*
 * Wires the audio services into one shared graph and describes them to the type registry. The
 * constructor builds from the bottom up: settings and fiber runner first, then pool, cooldowns and
 * events, then the factory that takes them all, and last the two managed players on top of that
 * factory. Because both players go through the same factory, effects and music draw on one source
 * pool and one set of settings. The destructor terminates the runner the constructor made.
 */
#include "foundation/audio/AudioCoreComposer.h"

#include "base/random/EngineRandom.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberRunner.h"
#include "foundation/audio/AudioCooldowns.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/AudioSettings.h"
#include "foundation/audio/AudioSourcePool.h"
#include "foundation/audio/FiberRunnerStepper.h"
#include "foundation/audio/IAudioAssetLoader.h"
#include "platform/engine/core/GameObject.h"

namespace BoardEngine::AudioCore {

AudioCoreComposer::AudioCoreComposer(std::shared_ptr<IAudioAssetLoader> audioAssetLoader) {
    auto settings = std::make_shared<KorvaneModules::AudioSystem::AudioSettings>(
        std::make_shared<KorvaneModules::AudioSystem::PersistedAudioSettings>());
    // Loaded while still a local, so the signals Load raises have no listeners yet; the services
    // built below start with the stored switches.
    settings->Load();
    audioSettings = settings;

    // A manual runner advances only when something steps it, which is the job of the component
    // added next.
    audioPlayerFiberRunner = std::make_shared<Fibers::FiberRunner>(Fibers::FiberBucket::Manual);
    // The stepper receives its own shared pointer to the runner, so the composer is not its sole
    // owner.
    Engine::GameObject::Create("AudioFiber")
        ->AddComponent<FiberRunnerStepper>()
        ->Init(audioPlayerFiberRunner);

    audioSourcePool = std::make_shared<AudioSourcePool>(std::make_shared<AudioSourceFactory>());
    audioCooldowns = std::make_shared<AudioCooldowns>();
    audioEvents = std::make_shared<AudioEvents>();
    auto random = std::make_shared<KorvaneModules::Random::EngineRandom>();
    // The loader is moved into the factory, so the parameter is empty after this call. The random
    // source has no field here either; the factory is what keeps it alive.
    playerFactory = std::make_shared<AudioPlayerFactory>(random, audioSourcePool, audioSettings,
                                                         std::move(audioAssetLoader), audioCooldowns,
                                                         audioEvents, audioPlayerFiberRunner);
    effectPlayer = std::make_shared<ManagedSoundEffectPlayer>(playerFactory);
    musicPlayer = std::make_shared<ManagedMusicPlayer>(playerFactory);
}

AudioCoreComposer::~AudioCoreComposer() {
    // Terminated explicitly, since other holders of the shared pointer can keep the runner alive
    // after this composer is gone.
    audioPlayerFiberRunner->Terminate();
}

void RegisterAudioCoreTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    KorvaneModules::AudioSystem::RegisterAudioSystemTypes(registry);
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IAudioAssetLoader>("BoardEngine.AudioCore.IAudioAssetLoader");
    game.Interface<IAudioPlayerFactory>("BoardEngine.AudioCore.IAudioPlayerFactory");
    game.Interface<IManagedSoundEffectPlayer>("BoardEngine.AudioCore.IManagedSoundEffectPlayer");
    game.Interface<IAudioSourcePool>("BoardEngine.AudioCore.IAudioSourcePool");
    game.Interface<IManagedMusicPlayer>("BoardEngine.AudioCore.IManagedMusicPlayer");
    game.Interface<IAudioCooldowns>("BoardEngine.AudioCore.IAudioCooldowns");
    game.Interface<IAudioEvents>("BoardEngine.AudioCore.IAudioEvents");
    game.Class<Fibers::FiberRunner>("KorvaneModules.Fibers.FiberRunner");
    // The constructor parameter and the fields are registered by name as well as by type, so
    // renaming a member here means checking whoever looks it up by its string.
    game.Class<AudioCoreComposer>("BoardEngine.AudioCore.AudioCoreComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAudioAssetLoader>>({.Parameters = {"audioAssetLoader"}})
        .Field("playerFactory", &AudioCoreComposer::playerFactory)
        .Field("effectPlayer", &AudioCoreComposer::effectPlayer)
        .Field("audioSourcePool", &AudioCoreComposer::audioSourcePool)
        .Field("musicPlayer", &AudioCoreComposer::musicPlayer)
        .Field("audioCooldowns", &AudioCoreComposer::audioCooldowns)
        .Field("audioEvents", &AudioCoreComposer::audioEvents)
        .Field("audioSettings", &AudioCoreComposer::audioSettings)
        .Field("audioPlayerFiberRunner", &AudioCoreComposer::audioPlayerFiberRunner);
}

} // namespace BoardEngine::AudioCore
