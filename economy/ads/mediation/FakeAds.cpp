/*
 * Stands in for a full-screen ad while the mediation SDK reports one as playing. FakeAdPlayer
 * polls the SDK every frame, instantiates a FakeAdView from a registered template and hands it to
 * the presenter. The view runs its own countdown and raises a signal on close; the player then
 * tells the SDK whether the ad was finished or cut short, and removes the view. Create registers
 * the template before any player exists, because Update instantiates the view by that path.
 */
#include "economy/ads/mediation/FakeAds.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <cmath>
#include <string>

namespace KorvaneModules::ApplovinMediation {

// Rounds up, so 4.2 seconds left reads as 5 and the last fraction of a second still reads as 1. A
// final frame that overshoots below zero gives 0.
std::int32_t FakeAdView::SecondsLeft() const {
    return remaining_ > 0 ? static_cast<std::int32_t>(std::ceil(remaining_)) : 0;
}

void FakeAdView::Awake() {
    CanvasView::Awake();
    // Must be set before Show, since the field starts at 0 and that counts as an ended countdown.
    remaining_ = durationInSeconds;
    if (auto* button = closeButton.get()) click_ = button->onClick().AddListener([this] { Close(); });
    Show();
}

void FakeAdView::Update() {
    if (remaining_ <= 0) return;
    // Game time: the countdown stands still while the game is paused.
    remaining_ -= Engine::Time::deltaTime();
    // Also runs on the frame that reaches zero, which is what blanks the counter and hides the
    // dial; later frames return at the top.
    Show();
}

void FakeAdView::Show() {
    if (auto* text = counter.get())
        text->SetText(remaining_ > 0 ? std::to_string(SecondsLeft()) : std::string());
    if (auto* backing = dial.get()) backing->gameObject()->SetActive(remaining_ > 0);
}

void FakeAdView::OnDestroy() {
    click_.Reset();
    CanvasView::OnDestroy();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildFakeAdView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<FakeAdView>();
    view->SetOnTop(true);
    const Color white(1, 1, 1);
    Backdrop(root, Color(0.08f, 0.08f, 0.1f));
    Engine::GameObject* frame = Child(root, "Frame", {0.06f, 0.3f}, {0.94f, 0.7f});
    Panel(*frame, Color(0.3f, 0.2f, 0.45f));
    Label(*Child(*frame, "Caption", {0, 0.72f}, {1, 0.95f}), "Text", "Advertisement", 90, white);
    Label(*Child(*frame, "Note", {0.05f, 0.55f}, {0.95f, 0.7f}), "Text", "A test ad of the development build",
          44, Color(0.8f, 0.8f, 0.9f));
    Engine::GameObject* dial = Child(*frame, "Dial", {0.5f, 0.32f}, {0.5f, 0.32f}, {300, 300});
    view->dial = Panel(*dial, Color(0.95f, 0.75f, 0.2f));
    // The "5" is only the template's text: Awake calls Show, which writes the real count.
    view->counter = Label(*dial, "Counter", "5", 160, Color(0.2f, 0.1f, 0.3f));
    view->closeButton =
        Button(root, "CloseButton", {420, 150}, {0, -600}, 0.5f, Color(0.3f, 0.65f, 0.35f), "Close").button;
}

} // namespace

// The check lets every Create call this without registering the path twice.
void RegisterFakeAdViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(FakeAdViewPath))
        Engine::ObjectTemplates::Register(FakeAdViewPath, &BuildFakeAdView);
}

FakeAdPlayer* FakeAdPlayer::Create(std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk,
                                   std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter) {
    RegisterFakeAdViewTemplate();
    Engine::GameObject* holder = Engine::GameObject::Create("[FakeAdPlayer]");
    Engine::Object::DontDestroyOnLoad(holder);
    auto* player = holder->AddComponent<FakeAdPlayer>();
    // The fields are weak, so the player keeps neither service alive; whoever calls Create must
    // hold them.
    player->sdk = sdk;
    player->presenter = presenter;
    return player;
}

void FakeAdPlayer::Update() {
    auto locked = sdk.lock();
    if (!locked) return;
    const bool playing = locked->Playing().has_value();
    if (closeRequested_) {
        closeRequested_ = false;
        // Closed before its countdown ended, the ad was not watched: a rewarded one pays nothing.
        const FakeAdView* view = view_.get();
        if (playing && view != nullptr && view->IsCountingDown())
            locked->ClosePlaying();
        else if (playing)
            locked->FinishPlaying();
        Dismiss();
        return;
    }
    if (!playing) {
        // The ad ended another way (the game closed it): the placeholder goes with it.
        if (view_.get() != nullptr) Dismiss();
        return;
    }
    // One placeholder per ad: while it is up there is nothing more to do.
    if (view_.get() != nullptr) return;
    Engine::GameObject* instance = Engine::Object::Instantiate(FakeAdViewPath);
    auto* view = instance != nullptr ? instance->GetComponent<FakeAdView>() : nullptr;
    if (view == nullptr) {
        // Nothing to show it on: the ad counts as watched, as a player would close it.
        if (instance != nullptr) Engine::Object::Destroy(instance);
        locked->FinishPlaying();
        return;
    }
    view_ = view;
    // The click only sets a flag, and the next Update acts on it, so the view is not destroyed
    // from inside its own signal.
    closed_ = view->Closed().Subscribe([this] { closeRequested_ = true; });
    if (auto shown = presenter.lock()) shown->ShowInstantly(CanvasViewPresentation::CanvasView::Shared(view));
}

void FakeAdPlayer::Dismiss() {
    closed_.Reset();
    FakeAdView* view = view_.get();
    // Cleared before the presenter is called, so Showing() already reports nothing while the view
    // is being hidden. Hiding comes before Destroy because the presenter needs the view still
    // alive.
    view_ = nullptr;
    if (view == nullptr) return;
    if (auto shown = presenter.lock()) shown->HideInstantly(CanvasViewPresentation::CanvasView::Shared(view));
    Engine::Object::Destroy(view->gameObject());
}

void FakeAdPlayer::OnDestroy() {
    closed_.Reset();
}

} // namespace KorvaneModules::ApplovinMediation
