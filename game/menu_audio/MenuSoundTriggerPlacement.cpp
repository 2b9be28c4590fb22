/*
 * Adds sound triggers to views as a presenter shows them and takes the dialog trigger away as they
 * are hidden. Shown records the view, watches its parts that rebuild their content, and runs a
 * pass over the buttons of the recorded views; Hidden undoes the record. That pass also runs after
 * each rebuild, so it has to be repeatable.
 */
#include "game/menu_audio/MenuSoundTriggerPlacement.h"

#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "foundation/view_framework/IContentRebuilding.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/menu_audio/MenuAudioTriggers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "social/profiles/ProfileButton.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Client::MenuAudio {

namespace {

bool NameHolds(const std::string& lowered, std::string_view word) {
    return lowered.find(word) != std::string::npos;
}

void PlaceButtonTriggersUnder(Engine::GameObject& root) {
    for (Engine::UI::Button* button : root.GetComponentsInChildren<Engine::UI::Button>(true)) {
        Engine::GameObject* object = button->gameObject();
        // A button that already has a trigger is left alone, which lets the same view be walked
        // many times without doubling its sound.
        if (object == nullptr || object->GetComponent<ButtonSoundTrigger>() != nullptr) continue;
        // The profile button has its own click sound.
        if (object->GetComponent<Profiles::ProfileButton>() != nullptr) continue;
        auto* trigger = object->AddComponent<ButtonSoundTrigger>();
        trigger->button = button;
        trigger->soundType = MenuSoundTriggerPlacement::SoundOfButton(object->name());
    }
}

} // namespace

MenuSoundTriggerPlacement::MenuSoundTriggerPlacement(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
    : presenter_(std::move(presenter)) {
    if (!presenter_) return;
    // The callbacks capture this, so their subscriptions are kept as members and go with the
    // object.
    shownSubscription_ = presenter_->ViewShown().Subscribe(
        [this](KorvaneModules::ViewFramework::IView* view) { Shown(view); });
    hiddenSubscription_ = presenter_->ViewHidden().Subscribe(
        [this](KorvaneModules::ViewFramework::IView* view) { Hidden(view); });
}

MenuSoundTriggerPlacement::~MenuSoundTriggerPlacement() = default;

ButtonSound MenuSoundTriggerPlacement::SoundOfButton(const std::string& objectName) {
    std::string lowered(objectName);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 4> kBack{"close", "back", "cancel", "exit"};
    static constexpr std::array<std::string_view, 2> kPurchase{"buy", "purchase"};
    // The back words are tried first, so "CancelPurchaseButton" holds both "cancel" and "purchase"
    // and is a Back button.
    for (std::string_view word : kBack)
        if (NameHolds(lowered, word)) return ButtonSound::Back;
    for (std::string_view word : kPurchase)
        if (NameHolds(lowered, word)) return ButtonSound::Purchase;
    return ButtonSound::Normal;
}

void MenuSoundTriggerPlacement::Shown(KorvaneModules::ViewFramework::IView* view) {
    Engine::GameObject* object = view != nullptr ? view->ViewGameObject() : nullptr;
    if (!Engine::IsAlive(object)) return;
    // Recorded before the pass below, which walks shown_ and would otherwise miss this view.
    shown_.emplace_back(object);
    // Each subscription is stored with its view, so that Hidden can drop the ones belonging to the
    // view that went away.
    for (auto* part :
         object->GetComponentsInChildren<KorvaneModules::ViewFramework::IContentRebuilding>(true))
        rebuilding_.push_back({Engine::Ref<Engine::GameObject>(object),
                               part->ContentRebuilt().Subscribe([this] { PlaceButtonTriggers(); })});
    PlaceButtonTriggers();
    // A trigger added to a shown object wakes and is enabled at once: the dialog's open sound.
    if (object->GetComponentInChildren<KorvaneModules::CanvasViewPresentation::DialogMarker>(true) !=
            nullptr &&
        object->GetComponent<ViewSoundTrigger>() == nullptr)
        object->AddComponent<ViewSoundTrigger>();
}

void MenuSoundTriggerPlacement::Hidden(KorvaneModules::ViewFramework::IView* view) {
    Engine::GameObject* object = view != nullptr ? view->ViewGameObject() : nullptr;
    // Views destroyed without a hide are dropped here as well. With a null object both tests mean
    // the same, and only those dead entries go.
    std::erase_if(shown_, [object](const Engine::Ref<Engine::GameObject>& shown) {
        return shown.get() == nullptr || shown.get() == object;
    });
    std::erase_if(rebuilding_, [object](const Rebuilding& watched) {
        return watched.view.get() == nullptr || watched.view.get() == object;
    });
    // The trigger is removed at once, so a Shown that follows directly does not find the old one
    // and skip adding its own.
    if (Engine::IsAlive(object))
        // Its disabling on the way out is the dialog's close sound; the next showing gets a new one.
        if (auto* trigger = object->GetComponent<ViewSoundTrigger>())
            Engine::Object::DestroyImmediate(trigger);
    PlaceButtonTriggers();
}

void MenuSoundTriggerPlacement::PlaceButtonTriggers() {
    // Dead references go first, because the loop below dereferences each entry without a test.
    std::erase_if(shown_,
                  [](const Engine::Ref<Engine::GameObject>& shown) { return shown.get() == nullptr; });
    for (const auto& shown : shown_)
        PlaceButtonTriggersUnder(*shown.get());
}

} // namespace Client::MenuAudio
