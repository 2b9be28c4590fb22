#include "game/menu_audio/MenuAudioSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "game/menu_audio/MenuAudioTriggers.h"

namespace Client::MenuAudio {

MenuAudioSystemComposer::MenuAudioSystemComposer(
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> effectPlayer) {
    auto assets = std::make_shared<MenuAudioAssets>();
    buttonSoundHandler_ = std::make_shared<ButtonSoundTriggerLifecycleHandler>(
        std::make_shared<ButtonSoundTriggerControllerFactory>(effectPlayer, assets));
    viewSoundHandler_ = std::make_shared<ViewSoundTriggerLifecycleHandler>(
        std::make_shared<ViewSoundTriggerControllerFactory>(effectPlayer, assets));
    profileButtonSoundHandler_ = std::make_shared<ProfileButtonSoundLifecycleHandler>(effectPlayer, assets);
}

MenuAudioSystemComposer::~MenuAudioSystemComposer() = default;

void RegisterMenuAudioTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Class<MenuAudioSystemComposer>("Client.MenuAudio.MenuAudioSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer>>(
            {.Parameters = {"effectPlayer"}});
}

} // namespace Client::MenuAudio
