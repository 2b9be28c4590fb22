/*
 * Declares the path from menu components to their sounds. The trigger components know only a
 * category and a callback; the controllers join a trigger to the sound player and the definitions;
 * the lifecycle handlers own the controllers and key them by component. Controllers refer to their
 * components without owning them, and the button and view triggers refer back only through
 * callbacks. The order is create, Initialize, then TearDown before the controller is released. The
 * player and the assets are shared by the controllers of a handler.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/menu_audio/MenuSoundDefinitions.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace BoardEngine::AudioCore {
class IManagedSoundEffectPlayer;
}
namespace Client::Profiles {
class ProfileButton;
}

namespace Client::MenuAudio {

// Source of the sound definitions for the controllers, which ask again for each sound and so must
// accept null at any time.
class IMenuAudioAssets {
public:
    virtual ~IMenuAudioAssets() = default;
    // Loaded afresh on every call; null when the resource is missing.
    virtual std::shared_ptr<MenuSoundDefinitions> GetMenuSoundDefinitions() = 0;
    // Delivers the definitions through the result's value, which may be null; the routine has to
    // be run to its end first.
    virtual Fibers::Routine GetMenuSoundDefinitionsAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MenuSoundDefinitions>>> result) = 0;
};

// The asset is read on every call, but an unchanged file gives the same object, as the engine's
// loaded assets do: the sounds' cooldowns and pool entries belong to their asset objects.
class MenuAudioAssets final : public IMenuAudioAssets {
public:
    std::shared_ptr<MenuSoundDefinitions> GetMenuSoundDefinitions() override;
    Fibers::Routine GetMenuSoundDefinitionsAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MenuSoundDefinitions>>> result) override;

private:
    // Null before the first read and after a read that found no file or gave no definitions.
    std::shared_ptr<MenuSoundDefinitions> loaded_;
    // The text that loaded_ was parsed from. It is kept when the file goes missing, so it says
    // nothing while loaded_ is null.
    std::string loadedText_;
};

// Reports the clicks of its button with its sound category.
class ButtonSoundTrigger final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ButtonSoundTrigger() = default;
    // Copies the settings but not the callback or the click listener: those belong to the
    // original's controller. The copy stays silent until a controller initialises it.
    ButtonSoundTrigger(const ButtonSoundTrigger& other)
        : ComponentLifecycleBroadcaster(other), button(other.button), soundType(other.soundType) {}

    // May be left empty; Initialise then takes the button on the same object and keeps it here.
    Engine::Ref<Engine::UI::Button> button;
    // Read at each click, so it can be changed while the trigger is in use.
    ButtonSound soundType = ButtonSound::Normal;

    // Starts reporting clicks to the callback; without a button it stores the callback and does no
    // more.
    void Initialise(std::function<void(ButtonSound)> callback);
    void Teardown();

private:
    std::function<void(ButtonSound)> callback_;
    // Its listener points at this trigger, which is one more reason not to copy it.
    Engine::Subscription clickListener_;
};

// Reports its object's showing and hiding with its open and close sounds.
class ViewSoundTrigger final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ViewSoundTrigger() = default;
    // Leaves out the callback, so a copied view does not report to the original's controller.
    ViewSoundTrigger(const ViewSoundTrigger& other)
        : ComponentLifecycleBroadcaster(other), openSound(other.openSound), closeSound(other.closeSound) {}

    // Both sounds are read at the moment of showing or hiding; ViewSound::None makes that moment
    // silent.
    ViewSound openSound = ViewSound::ViewOpen;
    ViewSound closeSound = ViewSound::ViewClose;

    // Only stores the callback: a view that is already showing gives no open sound for this call.
    void Initialize(std::function<void(ViewSound)> callback) { callback_ = std::move(callback); }
    // Clears the callback itself, since showing and hiding arrive through overrides and there is
    // no subscription to end.
    void Teardown() { callback_ = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void(ViewSound)> callback_;
};

// What the handler needs of a controller: Initialize once after creation, TearDown before release.
class IButtonSoundTriggerController {
public:
    virtual ~IButtonSoundTriggerController() = default;
    virtual void Initialize() = 0;
    virtual void TearDown() = 0;
};

// Plays the sounds of one button trigger. It must be owned by a shared_ptr, because Initialize
// hands the trigger a weak pointer to itself.
class ButtonSoundTriggerController final : public IButtonSoundTriggerController,
                                           public std::enable_shared_from_this<ButtonSoundTriggerController> {
public:
    ButtonSoundTriggerController(
        ButtonSoundTrigger* buttonSoundTrigger,
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMenuAudioAssets> audioAssets);
    void Initialize() override;
    void TearDown() override;
    // Called by the trigger's callback, but needs no trigger itself: it works from the category
    // alone.
    void PlaySound(ButtonSound sound);

private:
    // Does not own the component; read through get() and tested for null at each use.
    Engine::Ref<ButtonSoundTrigger> buttonSoundTrigger_;
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMenuAudioAssets> audioAssets_;
};

// Keeps the player and the assets out of the handler, which passes only the component.
class IButtonSoundTriggerControllerFactory {
public:
    virtual ~IButtonSoundTriggerControllerFactory() = default;
    virtual std::shared_ptr<IButtonSoundTriggerController> Create(ButtonSoundTrigger* trigger) = 0;
};

// Gives each controller it makes the same player and the same assets, so the controllers share one
// definitions cache.
class ButtonSoundTriggerControllerFactory final : public IButtonSoundTriggerControllerFactory {
public:
    ButtonSoundTriggerControllerFactory(
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMenuAudioAssets> audioAssets)
        : soundEffectPlayer_(std::move(soundEffectPlayer)), audioAssets_(std::move(audioAssets)) {}
    // Returns the controller not yet hooked in; the caller has to call Initialize and keep the
    // pointer.
    std::shared_ptr<IButtonSoundTriggerController> Create(ButtonSoundTrigger* trigger) override;

private:
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMenuAudioAssets> audioAssets_;
};

// The view counterpart of the button controller's interface, with the same order of calls.
class IViewSoundTriggerController {
public:
    virtual ~IViewSoundTriggerController() = default;
    virtual void Initialize() = 0;
    virtual void TearDown() = 0;
};

// Plays the open and close sounds of one view trigger. Needs a shared_ptr owner for the same
// reason as the button controller.
class ViewSoundTriggerController final : public IViewSoundTriggerController,
                                         public std::enable_shared_from_this<ViewSoundTriggerController> {
public:
    ViewSoundTriggerController(
        ViewSoundTrigger* viewSoundTrigger,
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMenuAudioAssets> audioAssets);
    void Initialize() override;
    void TearDown() override;
    // ViewSound::None plays nothing.
    void PlaySound(ViewSound sound);

private:
    // Non-owning, so TearDown can run after the view has gone.
    Engine::Ref<ViewSoundTrigger> viewSoundTrigger_;
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMenuAudioAssets> audioAssets_;
};

// Lets the view handler make controllers without knowing how they play.
class IViewSoundTriggerControllerFactory {
public:
    virtual ~IViewSoundTriggerControllerFactory() = default;
    virtual std::shared_ptr<IViewSoundTriggerController> Create(ViewSoundTrigger* trigger) = 0;
};

// Passes its own player and assets on to every view controller it makes.
class ViewSoundTriggerControllerFactory final : public IViewSoundTriggerControllerFactory {
public:
    ViewSoundTriggerControllerFactory(
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMenuAudioAssets> audioAssets)
        : soundEffectPlayer_(std::move(soundEffectPlayer)), audioAssets_(std::move(audioAssets)) {}
    // The new controller hears nothing until Initialize is called on it.
    std::shared_ptr<IViewSoundTriggerController> Create(ViewSoundTrigger* trigger) override;

private:
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMenuAudioAssets> audioAssets_;
};

// Listens to a profile button's own click signal, so that button needs no trigger component for
// its sound. It has no interface or factory; its handler builds it directly.
class ProfileButtonSoundController {
public:
    ProfileButtonSoundController(
        Profiles::ProfileButton* profileButton,
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMenuAudioAssets> audioAssets);
    void Initialize();
    void TearDown();
    // Plays the normal button sound, whichever profile button was clicked.
    void OnClicked();

private:
    Engine::Ref<Profiles::ProfileButton> profileButton_;
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMenuAudioAssets> audioAssets_;
    // Ended by TearDown; its callback uses this controller by plain pointer.
    Engine::Subscription clicked_;
};

// The three handlers: one controller per component, made when it awakens, dropped when it goes.
class ButtonSoundTriggerLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ButtonSoundTrigger> {
public:
    // The factory must not be null: it is used without a test for each new component.
    explicit ButtonSoundTriggerLifecycleHandler(
        std::shared_ptr<IButtonSoundTriggerControllerFactory> controllerFactory);
    void InitializeComponent(ButtonSoundTrigger* component) override;
    void TeardownComponent(ButtonSoundTrigger* component) override;
    // Number of triggers with a live entry: it grows with InitializeComponent for a new component
    // and falls with TeardownComponent.
    std::size_t ControllerCount() const { return controllers_.size(); }

private:
    std::shared_ptr<IButtonSoundTriggerControllerFactory> controllerFactory_;
    // Keyed by address and never read through the key. An entry must go with its component, or a
    // later one at the same address would be taken for it.
    std::unordered_map<ButtonSoundTrigger*, std::shared_ptr<IButtonSoundTriggerController>> controllers_;
};

// Owns the controllers of the view triggers, made through its factory.
class ViewSoundTriggerLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ViewSoundTrigger> {
public:
    explicit ViewSoundTriggerLifecycleHandler(
        std::shared_ptr<IViewSoundTriggerControllerFactory> controllerFactory);
    void InitializeComponent(ViewSoundTrigger* component) override;
    void TeardownComponent(ViewSoundTrigger* component) override;

private:
    std::shared_ptr<IViewSoundTriggerControllerFactory> controllerFactory_;
    // Holds the owning pointers; the views themselves have only weak ones.
    std::unordered_map<ViewSoundTrigger*, std::shared_ptr<IViewSoundTriggerController>> controllers_;
};

// Attaches to the profile buttons themselves, so its component type comes from the profiles code
// and not from this folder.
class ProfileButtonSoundLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<Profiles::ProfileButton> {
public:
    ProfileButtonSoundLifecycleHandler(
        std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
        std::shared_ptr<IMenuAudioAssets> audioAssets);
    void InitializeComponent(Profiles::ProfileButton* component) override;
    void TeardownComponent(Profiles::ProfileButton* component) override;

private:
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer_;
    std::shared_ptr<IMenuAudioAssets> audioAssets_;
    // The owning pointers of the controllers; TeardownComponent unhooks each before removing it.
    std::unordered_map<Profiles::ProfileButton*, std::shared_ptr<ProfileButtonSoundController>> controllers_;
};

} // namespace Client::MenuAudio
