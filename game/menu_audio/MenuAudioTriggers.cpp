/*
 * Carries a click or a view's showing or hiding from the component to the sound player. A
 * lifecycle handler makes a controller for each component; the controller hooks a callback into
 * the component, looks up the sound for the reported category and plays it. The definitions are
 * fetched anew for each sound through the shared asset cache, so a changed file is heard from the
 * next sound on. On teardown the controller unhooks first and is dropped afterwards.
 */
#include "game/menu_audio/MenuAudioTriggers.h"

#include "core/fibers/Fiber.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Selectable.h"
#include "social/profiles/ProfileButton.h"

namespace Client::MenuAudio {

// Compares the file's whole text with the text last parsed and parses only on a difference. A
// missing file clears the object, so the definitions are parsed anew once the file is back, even
// with the same text.
std::shared_ptr<MenuSoundDefinitions> MenuAudioAssets::GetMenuSoundDefinitions() {
    auto file =
        Engine::Resources::ReadFile(MenuSoundDefinitions::ResourcePath, MenuSoundDefinitions::Extensions);
    if (!file) {
        loaded_ = nullptr;
        return nullptr;
    }
    // The null test covers the first call, a return after a missing file and a parse that gave
    // nothing, which is tried again on each call.
    if (loaded_ == nullptr || file->data != loadedText_) {
        // Copied before the next line moves the file away.
        loadedText_ = file->data;
        loaded_ = MenuSoundDefinitions::FromResource(std::move(*file));
    }
    return loaded_;
}

// Yields until the engine's load is done. The loaded asset only tells whether the resource exists;
// the value handed out comes from a direct read afterwards. The result is written once, just
// before the routine ends, so callers must wait for the end before reading it.
Fibers::Routine MenuAudioAssets::GetMenuSoundDefinitionsAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MenuSoundDefinitions>>> result) {
    auto request = Engine::Resources::LoadAsync<MenuSoundDefinitions>(MenuSoundDefinitions::ResourcePath);
    while (!request->isDone())
        co_yield nullptr;
    // Through the same cache as the direct read: cooldowns and pool entries key on the object.
    result->value = request->asset() != nullptr ? GetMenuSoundDefinitions() : nullptr;
}

// Stores the callback before looking for a button; if there is none, nothing is subscribed and the
// trigger stays silent.
void ButtonSoundTrigger::Initialise(std::function<void(ButtonSound)> callback) {
    callback_ = std::move(callback);
    // Without a button set, the one on its own object: a trigger added at run time wakes before
    // its fields are set.
    if (!button) button = GetComponent<Engine::UI::Button>();
    Engine::UI::Button* target = button.get();
    if (target == nullptr) return;
    // The sound type is read at the click, not here, so a type set after this call still counts.
    clickListener_ = target->onClick().AddListener([this] {
        if (callback_) callback_(soundType);
    });
}

// Only the listener is dropped; the callback stays stored but no click reaches it any more.
void ButtonSoundTrigger::Teardown() {
    clickListener_.Reset();
}

// The callback is empty until a controller has hooked in, so an enabling before that makes no
// sound.
void ViewSoundTrigger::OnEnable() {
    ComponentLifecycleBroadcaster::OnEnable();
    if (callback_) callback_(openSound);
}

// Reports the closing only while a controller is hooked in; after Teardown the callback is empty
// and hiding is silent.
void ViewSoundTrigger::OnDisable() {
    ComponentLifecycleBroadcaster::OnDisable();
    if (callback_) callback_(closeSound);
}

namespace {

// A category without a sound is passed over, so callers need not test the lookup's result.
void PlayEffect(BoardEngine::AudioCore::IManagedSoundEffectPlayer& player,
                MenuSoundDefinitions::Sound sound) {
    if (sound != nullptr) player.Play(std::move(sound), 0.0f);
}

} // namespace

ButtonSoundTriggerController::ButtonSoundTriggerController(
    ButtonSoundTrigger* buttonSoundTrigger,
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
    std::shared_ptr<IMenuAudioAssets> audioAssets)
    : buttonSoundTrigger_(buttonSoundTrigger), soundEffectPlayer_(std::move(soundEffectPlayer)),
      audioAssets_(std::move(audioAssets)) {}

// Call it only once a shared_ptr owns the controller, as after the factory's make_shared: in the
// constructor weak_from_this would be empty and every click would be lost.
void ButtonSoundTriggerController::Initialize() {
    auto* trigger = buttonSoundTrigger_.get();
    if (trigger == nullptr) return;
    std::weak_ptr<ButtonSoundTriggerController> self = weak_from_this();
    // Weak, so that the component's callback does not keep the controller alive after the handler
    // has dropped it.
    trigger->Initialise([self](ButtonSound sound) {
        if (auto controller = self.lock()) controller->PlaySound(sound);
    });
}

void ButtonSoundTriggerController::TearDown() {
    // The component may already be gone, and then there is nothing to unhook.
    if (auto* trigger = buttonSoundTrigger_.get()) trigger->Teardown();
}

// Runs on each click: fetches the definitions, finds the category's sound and plays it. Missing
// definitions mean silence, not an error.
void ButtonSoundTriggerController::PlaySound(ButtonSound sound) {
    auto definitions = audioAssets_->GetMenuSoundDefinitions();
    if (definitions != nullptr) PlayEffect(*soundEffectPlayer_, definitions->GetButtonSoundEffect(sound));
}

std::shared_ptr<IButtonSoundTriggerController>
ButtonSoundTriggerControllerFactory::Create(ButtonSoundTrigger* trigger) {
    return std::make_shared<ButtonSoundTriggerController>(trigger, soundEffectPlayer_, audioAssets_);
}

ViewSoundTriggerController::ViewSoundTriggerController(
    ViewSoundTrigger* viewSoundTrigger,
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
    std::shared_ptr<IMenuAudioAssets> audioAssets)
    : viewSoundTrigger_(viewSoundTrigger), soundEffectPlayer_(std::move(soundEffectPlayer)),
      audioAssets_(std::move(audioAssets)) {}

// Hooks in as the button controller does, with the same need for an owning shared_ptr and the same
// weak callback.
void ViewSoundTriggerController::Initialize() {
    auto* trigger = viewSoundTrigger_.get();
    if (trigger == nullptr) return;
    std::weak_ptr<ViewSoundTriggerController> self = weak_from_this();
    trigger->Initialize([self](ViewSound sound) {
        if (auto controller = self.lock()) controller->PlaySound(sound);
    });
}

void ViewSoundTriggerController::TearDown() {
    if (auto* trigger = viewSoundTrigger_.get()) trigger->Teardown();
}

void ViewSoundTriggerController::PlaySound(ViewSound sound) {
    // Leaves before the definitions are fetched, so a silent view costs no file read.
    if (sound == ViewSound::None) return;
    auto definitions = audioAssets_->GetMenuSoundDefinitions();
    if (definitions != nullptr) PlayEffect(*soundEffectPlayer_, definitions->GetViewSoundEffect(sound));
}

std::shared_ptr<IViewSoundTriggerController>
ViewSoundTriggerControllerFactory::Create(ViewSoundTrigger* trigger) {
    return std::make_shared<ViewSoundTriggerController>(trigger, soundEffectPlayer_, audioAssets_);
}

ProfileButtonSoundController::ProfileButtonSoundController(
    Profiles::ProfileButton* profileButton,
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
    std::shared_ptr<IMenuAudioAssets> audioAssets)
    : profileButton_(profileButton), soundEffectPlayer_(std::move(soundEffectPlayer)),
      audioAssets_(std::move(audioAssets)) {}

void ProfileButtonSoundController::Initialize() {
    // Captures this directly, not weakly, so the subscription must not outlive the controller; the
    // handler calls TearDown before it drops it.
    if (auto* button = profileButton_.get()) clicked_ = button->Clicked().Subscribe([this] { OnClicked(); });
}

void ProfileButtonSoundController::TearDown() {
    clicked_.Reset();
}

// A profile button carries no sound category here, so its clicks use the normal button sound.
void ProfileButtonSoundController::OnClicked() {
    auto definitions = audioAssets_->GetMenuSoundDefinitions();
    if (definitions != nullptr)
        PlayEffect(*soundEffectPlayer_, definitions->GetButtonSoundEffect(ButtonSound::Normal));
}

using Timing =
    KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ButtonSoundTrigger>::InitializationTiming;

ButtonSoundTriggerLifecycleHandler::ButtonSoundTriggerLifecycleHandler(
    std::shared_ptr<IButtonSoundTriggerControllerFactory> controllerFactory)
    : ComponentLifecycleHandler(Timing::Creation), controllerFactory_(std::move(controllerFactory)) {}

// Hooks the controller in and then stores it. The map entry has to keep it alive: the trigger's
// callback holds only a weak pointer, so without the entry clicks would go unheard.
void ButtonSoundTriggerLifecycleHandler::InitializeComponent(ButtonSoundTrigger* component) {
    auto controller = controllerFactory_->Create(component);
    controller->Initialize();
    controllers_[component] = std::move(controller);
}

// A component without a controller is ignored, so a repeated teardown does nothing. The controller
// unhooks before the erase, which may destroy it.
void ButtonSoundTriggerLifecycleHandler::TeardownComponent(ButtonSoundTrigger* component) {
    auto found = controllers_.find(component);
    if (found == controllers_.end()) return;
    found->second->TearDown();
    controllers_.erase(found);
}

ViewSoundTriggerLifecycleHandler::ViewSoundTriggerLifecycleHandler(
    std::shared_ptr<IViewSoundTriggerControllerFactory> controllerFactory)
    : ComponentLifecycleHandler(InitializationTiming::Creation),
      controllerFactory_(std::move(controllerFactory)) {}

// The stored controller is what the view's weak callback locks; dropping the entry would silence
// the view.
void ViewSoundTriggerLifecycleHandler::InitializeComponent(ViewSoundTrigger* component) {
    auto controller = controllerFactory_->Create(component);
    controller->Initialize();
    controllers_[component] = std::move(controller);
}

// Unhooks before erasing, as for the button triggers; an unknown component is ignored.
void ViewSoundTriggerLifecycleHandler::TeardownComponent(ViewSoundTrigger* component) {
    auto found = controllers_.find(component);
    if (found == controllers_.end()) return;
    found->second->TearDown();
    controllers_.erase(found);
}

ProfileButtonSoundLifecycleHandler::ProfileButtonSoundLifecycleHandler(
    std::shared_ptr<BoardEngine::AudioCore::IManagedSoundEffectPlayer> soundEffectPlayer,
    std::shared_ptr<IMenuAudioAssets> audioAssets)
    : ComponentLifecycleHandler(InitializationTiming::Creation),
      soundEffectPlayer_(std::move(soundEffectPlayer)), audioAssets_(std::move(audioAssets)) {}

// No factory here: the handler holds the player and the assets itself and passes them to each
// controller.
void ProfileButtonSoundLifecycleHandler::InitializeComponent(Profiles::ProfileButton* component) {
    auto controller =
        std::make_shared<ProfileButtonSoundController>(component, soundEffectPlayer_, audioAssets_);
    controller->Initialize();
    controllers_[component] = std::move(controller);
}

void ProfileButtonSoundLifecycleHandler::TeardownComponent(Profiles::ProfileButton* component) {
    auto found = controllers_.find(component);
    if (found == controllers_.end()) return;
    // Has to come before the erase, because the click subscription points straight at the
    // controller.
    found->second->TearDown();
    controllers_.erase(found);
}

} // namespace Client::MenuAudio
