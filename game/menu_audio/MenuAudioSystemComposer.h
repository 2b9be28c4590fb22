#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace BoardEngine::AudioCore {
class IManagedSoundEffectPlayer;
}

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::MenuAudio {

class ButtonSoundTriggerLifecycleHandler;
class MenuSoundTriggerPlacement;
class ViewSoundTriggerLifecycleHandler;
class ProfileButtonSoundLifecycleHandler;

// Click, open and close sounds of the menus; no products.
class MenuAudioSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Without a presenter only the triggers already on buttons and views sound.
    explicit MenuAudioSystemComposer(
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> effectPlayer,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter = nullptr);
    ~MenuAudioSystemComposer() override;

private:
    // They work through their lifecycle subscriptions; held here for the run.
    std::shared_ptr<ButtonSoundTriggerLifecycleHandler> buttonSoundHandler_;
    std::shared_ptr<ViewSoundTriggerLifecycleHandler> viewSoundHandler_;
    std::shared_ptr<ProfileButtonSoundLifecycleHandler> profileButtonSoundHandler_;
    std::unique_ptr<MenuSoundTriggerPlacement> placement_;
};

void RegisterMenuAudioTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MenuAudio
