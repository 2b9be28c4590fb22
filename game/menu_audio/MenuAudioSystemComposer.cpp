/*
 * Builds the menu sound handlers and registers the composer's type for construction by name. The
 * three handlers share one effect player and one asset cache, and each makes its own controllers
 * as components appear. Nothing calls the handlers from here; building them is what starts the
 * sounds.
 */
#include "game/menu_audio/MenuAudioSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/menu_audio/MenuAudioTriggers.h"
#include "game/menu_audio/MenuSoundTriggerPlacement.h"

namespace Client::MenuAudio {

MenuAudioSystemComposer::MenuAudioSystemComposer(
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> effectPlayer,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter) {
    // One cache for the three handlers, so that they play from the same definitions object.
    auto assets = std::make_shared<MenuAudioAssets>();
    buttonSoundHandler_ = std::make_shared<ButtonSoundTriggerLifecycleHandler>(
        std::make_shared<ButtonSoundTriggerControllerFactory>(effectPlayer, assets));
    viewSoundHandler_ = std::make_shared<ViewSoundTriggerLifecycleHandler>(
        std::make_shared<ViewSoundTriggerControllerFactory>(effectPlayer, assets));
    profileButtonSoundHandler_ = std::make_shared<ProfileButtonSoundLifecycleHandler>(effectPlayer, assets);
    // After the handlers: the triggers it places wake into them.
    if (viewPresenter) placement_ = std::make_unique<MenuSoundTriggerPlacement>(std::move(viewPresenter));
}

// Defined here, where MenuSoundTriggerPlacement is complete, as the unique_ptr needs to delete it.
// Members go in reverse order, so the placement ends before the handlers.
MenuAudioSystemComposer::~MenuAudioSystemComposer() = default;

void RegisterMenuAudioTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // The parameter names stand in the order of the constructor's types.
    game.Class<MenuAudioSystemComposer>("Client.MenuAudio.MenuAudioSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer>,
                     std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"effectPlayer", "viewPresenter"}});
}

} // namespace Client::MenuAudio
