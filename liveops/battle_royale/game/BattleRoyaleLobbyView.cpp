/*
 * Shows the lobby of a fresh run, from building its template to destroying the view. The
 * controller fills the view while it is still hidden, waits for the presenter to show it, starts
 * the animation and then idles until continue is raised. The animation is one fiber that Update
 * steps, with the counter and one routine per avatar side by side. InitializeView has to come
 * before AnimateView, because the animation reads the participants and the filled slots it leaves
 * behind.
 */
#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"

#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>

namespace Client::BattleRoyale {

using Engine::Color;

// Copies the template settings only. The data, signal, subscription and fiber start fresh, so a
// copy shares no running animation or listeners with its source; a new setting must be added to
// this list or copies lose it.
BattleRoyaleLobbyView::BattleRoyaleLobbyView(const BattleRoyaleLobbyView& other)
    : CanvasView(other), rewardText(other.rewardText), playerCounter(other.playerCounter),
      avatarContainer(other.avatarContainer), continueButton(other.continueButton),
      animationDelay(other.animationDelay), avatarSpawnDuration(other.avatarSpawnDuration),
      counterAnimationDuration(other.counterAnimationDuration),
      avatarSpawnAnimationCurve(other.avatarSpawnAnimationCurve),
      counterAnimationCurve(other.counterAnimationCurve) {}

void BattleRoyaleLobbyView::Awake() {
    if (continueButton)
        if (auto* button = continueButton->GetComponentInChildren<Engine::UI::Button>(true))
            tapped_ = button->onClick().AddListener([this] { InvokeContinue(); });
}

void BattleRoyaleLobbyView::InitializeView(const BattleRoyaleLobbyData& data) {
    currentData_ = data;
    // The counter's goal is the full participant count, even when there are fewer slots than
    // participants to show them in.
    const auto participants = static_cast<std::int32_t>(data.Participants.size());
    if (playerCounter) playerCounter->SetText(BattleRoyaleCounterText({0, participants}));
    if (rewardText) rewardText->SetText(std::to_string(data.RewardAmount));
    avatarContainer.UpdateAvatars(data.Participants, avatarContainer.NumberOfImagesSlotsAvailable());
    // They appear during the animation.
    for (Engine::GameObject* slot : avatarContainer.userImages)
        slot->SetActive(false);
}

void BattleRoyaleLobbyView::AnimateView() {
    animationFiber_->Start(Animation());
}

void BattleRoyaleLobbyView::InvokeContinue() {
    if (animationFiber_->IsTerminated()) continue_.Raise();
}

void BattleRoyaleLobbyView::Update() {
    if (!animationFiber_->IsTerminated()) animationFiber_->Step();
}

Fibers::Routine BattleRoyaleLobbyView::Animation() {
    if (animationDelay > 0) co_yield Fibers::FiberHelper::Wait(animationDelay);
    std::vector<Fibers::Routine> parts;
    parts.push_back(Counter());
    // Each avatar starts half a spawn duration after the one before it, so neighbours overlap.
    // With 0.25 s and 30 avatars the last starts at 3.625 s and ends near 3.875 s, well after a
    // 1.2 s counter.
    for (std::size_t i = 0; i < avatarContainer.userImages.size(); ++i)
        parts.push_back(
            Spawn(avatarContainer.userImages[i], avatarSpawnDuration * 0.5f * static_cast<float>(i)));
    co_yield Fibers::FiberHelper::RunParallel(std::move(parts));
}

Fibers::Routine BattleRoyaleLobbyView::Counter() {
    const auto participants = static_cast<std::int32_t>(currentData_.Participants.size());
    for (float t = 0;; t += Engine::Time::deltaTime()) {
        const float p =
            counterAnimationDuration > 0 ? std::clamp(t / counterAnimationDuration, 0.0f, 1.0f) : 1.0f;
        // Clamping keeps a curve that overshoots from showing a negative count or more than the
        // total. The cast rounds down: 0.55 of 30 players gives 16.
        const float eased = std::clamp(counterAnimationCurve.Evaluate(p), 0.0f, 1.0f);
        const std::int32_t current =
            p >= 1 ? participants : static_cast<std::int32_t>(eased * static_cast<float>(participants));
        if (playerCounter) playerCounter->SetText(BattleRoyaleCounterText({current, participants}));
        // The end is tested after the text is set, so the exact total is written last, and a
        // duration of zero writes it once and finishes.
        if (p >= 1) co_return;
        co_yield nullptr;
    }
}

Fibers::Routine BattleRoyaleLobbyView::Spawn(Engine::GameObject* slot, float delay) {
    if (delay > 0) co_yield Fibers::FiberHelper::Wait(delay);
    Engine::Ref<Engine::GameObject> object(slot);
    if (!object) co_return;
    // The slot still has full scale here. No yield lies between this and the first scale set in
    // the loop, so it does not flash at full size.
    object->SetActive(true);
    for (float t = 0; t < avatarSpawnDuration; t += Engine::Time::deltaTime()) {
        // The object may be destroyed between frames, so the reference is tested again after every
        // yield.
        if (!object) co_return;
        const float s = avatarSpawnAnimationCurve.Evaluate(std::clamp(t / avatarSpawnDuration, 0.0f, 1.0f));
        object->transform()->SetLocalScale({s, s, s});
        co_yield nullptr;
    }
    // The loop stops before its fraction reaches 1, so the final scale is set by hand. With a zero
    // duration the loop is skipped and this is the only scale set.
    if (object) object->transform()->SetLocalScale({1, 1, 1});
}

Fibers::Routine BattleRoyaleLobbyViewController::ShowView() {
    BattleRoyaleLobbyView* view = createView_ ? createView_() : nullptr;
    if (view == nullptr) co_return;
    auto shared = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
    BattleRoyaleLobbyData data;
    data.RewardAmount = gemReward_->GetGemReward().Amount;
    data.Participants = avatars_->GetCurrentSprintAvatars(0);
    auto continued = view->Continue().Subscribe([this] { isViewShowing_ = false; });
    // Filled before Show, so the view appears with its counter at zero and its avatars hidden.
    view->InitializeView(data);
    co_yield presenter_->Show(shared);
    view->AnimateView();
    isViewShowing_ = true;
    while (isViewShowing_)
        co_yield nullptr;
    // The view is destroyed only after hiding has finished, since the presenter still works on it
    // until then.
    co_yield presenter_->Hide(shared);
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

void BuildBattleRoyaleLobbyView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<BattleRoyaleLobbyView>();
    // The backdrop takes the taps beside the button: none reaches the screen below.
    Backdrop(root, Color(0.06f, 0.2f, 0.38f, 0.96f));
    Engine::GameObject* banner = Child(root, "Banner", {0.05f, 0.82f}, {0.95f, 0.93f});
    Panel(*banner, Color(0.85f, 0.42f, 0.18f));
    Label(*banner, "Title", "Get ready!", 84, Color(1, 0.93f, 0.6f));
    Engine::GameObject* counter = Child(root, "Players", {0.25f, 0.72f}, {0.75f, 0.8f});
    Panel(*counter, Color(0.12f, 0.32f, 0.55f));
    view->playerCounter = Label(*counter, "PlayerCounter", "0/0", 60, Color(1, 1, 1));
    Engine::GameObject* pot = Child(root, "Pot", {0.25f, 0.62f}, {0.75f, 0.7f});
    Panel(*pot, Color(0.95f, 0.75f, 0.25f));
    view->rewardText = Label(*pot, "RewardText", "0", 60, Color(0.3f, 0.18f, 0.05f));
    Engine::GameObject* field = Child(root, "Field", {0.06f, 0.24f}, {0.94f, 0.6f});
    constexpr int columns = 6, rows = 5;
    for (int i = 0; i < columns * rows; ++i) {
        // Slots fill row by row from the top left: slot 0 is centred at (0.083, 0.9) of the field,
        // slot 7 at (0.25, 0.7).
        const float x = (static_cast<float>(i % columns) + 0.5f) / columns;
        const float y = 1 - (static_cast<float>(i / columns) + 0.5f) / rows;
        Engine::GameObject* slot = Child(*field, "Avatar" + std::to_string(i), {x, y}, {x, y}, {110, 110});
        Panel(*slot, Color(1, 1, 1));
        slot->AddComponent<Engine::UI::CanvasGroup>();
        AddAvatarWidget(*slot);
        slot->SetActive(false);
        view->avatarContainer.slots.push_back(slot);
    }
    // The button's outer object is stored, not the button itself; Awake looks for the button among
    // its children.
    view->continueButton =
        Button(root, "PlayButton", {520, 150}, {0, 0}, 0.12f, Color(0.3f, 0.7f, 0.35f), "Play").pivot;
}

} // namespace Client::BattleRoyale
