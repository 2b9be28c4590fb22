#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace BoardEngine::AudioCore {
class IManagedSoundEffectPlayer;
}

namespace Client::MenuAudio {

class ButtonSoundTriggerLifecycleHandler;
class ViewSoundTriggerLifecycleHandler;
class ProfileButtonSoundLifecycleHandler;

// Click, open and close sounds of the menus; no products.
class MenuAudioSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit MenuAudioSystemComposer(
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> effectPlayer);
    ~MenuAudioSystemComposer() override;

private:
    // They work through their lifecycle subscriptions; held here for the run.
    std::shared_ptr<ButtonSoundTriggerLifecycleHandler> buttonSoundHandler_;
    std::shared_ptr<ViewSoundTriggerLifecycleHandler> viewSoundHandler_;
    std::shared_ptr<ProfileButtonSoundLifecycleHandler> profileButtonSoundHandler_;
};

void RegisterMenuAudioTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MenuAudio
