/*
 * Shows the board of a run and plays the step from the last seen state to the present one. The
 * controller draws the snapshot if there is one, shows the view, then animates to the current
 * data; without a snapshot it draws the current data and stands still. UpdateVisuals places
 * avatars on the pivots of the current tile, and JumpAnimations later moves those same avatars, so
 * the two must agree on order: the player first, then the survivors, then the dropped. A dismissal
 * ends the animation and lets the controller show the reward, hide the view and destroy it.
 */
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"

#include "board/visuals/motion_utilities/MotionUtilities.h"
#include "boot/canvas_view_presentation/CanvasViewSettings.h"
#include "core/fibers/FiberHelper.h"
#include "economy/items/reward_targets/CanvasHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"
#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"
#include "liveops/battle_royale/game/BattleRoyaleRewardView.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cmath>

namespace BR = KorvaneModules::BattleRoyale;

namespace Client::BattleRoyale {

using Engine::Color;
using State = BR::BattleRoyaleProgressionState;

namespace {

// A UI object's world position that the layout keeps.
void PlaceAt(Engine::Transform* transform, Engine::Vector3 world) {
    KorvaneModules::Rewards::RectPlacement::SetWorldPosition(transform, world.x, world.y, world.z);
}

Fibers::Routine Bounce(Engine::Ref<Engine::Transform> object, Engine::Vector3 scale, float duration) {
    for (float t = 0; t < duration; t += Engine::Time::deltaTime()) {
        if (!object) co_return;
        // Half a sine wave: 0 at the start, 1 halfway, 0 at the end. With a bounce scale of 1.2
        // the object goes from 1 to 1.2 and back to 1.
        const float s = std::sin(3.14159265f * std::clamp(t / duration, 0.0f, 1.0f));
        object->SetLocalScale({1 + (scale.x - 1) * s, 1 + (scale.y - 1) * s, 1});
        co_yield nullptr;
    }
    // Clears the small remainder that the last frame before the end leaves on the scale.
    if (object) object->SetLocalScale({1, 1, 1});
}

// Bounce, fly along the curve through `control` to `to`, bounce; then, for a fall, fade away.
Fibers::Routine Hop(Engine::Ref<Engine::Transform> object, Engine::Vector3 control, Engine::Vector3 to,
                    float delay, const BattleRoyaleTile& tile, bool fall,
                    Engine::Ref<Engine::Transform> offScreen = {}) {
    // The tile is held by reference across all the waits below, so it must outlive the hop and
    // stay at its address: adding tiles to its group while a hop runs would break that. The object
    // is a Ref and is tested again after each wait.
    if (delay > 0) co_yield Fibers::FiberHelper::Wait(delay);
    if (!object) co_return;
    co_yield Bounce(object, tile.bounceScale, tile.scaleAnimationDuration);
    if (!object) co_return;
    auto path = std::make_shared<QuadraticMidPointBezier>();
    path->curve = tile.jumpAnimationCurve;
    // Read after the delay and the first bounce, so the flight starts from where the avatar stands
    // at that moment.
    path->startPoint = object->position();
    path->intermediatePoint = control;
    path->endPoint = to;
    for (float t = 0; t < tile.jumpAnimationDuration; t += Engine::Time::deltaTime()) {
        if (!object) co_return;
        PlaceAt(object.get(), BoardEngine::TransformMoveUtility::QuadraticBezierInterpolation(
                                  std::clamp(t / tile.jumpAnimationDuration, 0.0f, 1.0f), *path));
        co_yield nullptr;
    }
    if (!object) co_return;
    // The last frame of the flight falls short of the end, so the avatar is set exactly on its
    // goal before it bounces.
    PlaceAt(object.get(), to);
    co_yield Bounce(object, tile.bounceScale, tile.scaleAnimationDuration);
    if (!fall || !object) co_return;
    if (offScreen) {
        const Engine::Vector3 from = object->position();
        for (float t = 0; t < tile.moveAnimationDuration; t += Engine::Time::deltaTime()) {
            if (!object || !offScreen) co_return;
            const float k =
                tile.moveAnimationCurve.Evaluate(std::clamp(t / tile.moveAnimationDuration, 0.0f, 1.0f));
            // The goal is read anew each frame, so the drift still ends on the pivot if the layout
            // moves it meanwhile; the starting point stays fixed.
            const Engine::Vector3 end = offScreen->position();
            PlaceAt(object.get(), {from.x + (end.x - from.x) * k, from.y + (end.y - from.y) * k,
                                   from.z + (end.z - from.z) * k});
            co_yield nullptr;
        }
        if (object && offScreen) PlaceAt(object.get(), offScreen->position());
        // A drifting avatar skips the fade below. Its disappearance is left to the death animation
        // that runs beside this hop.
        co_return;
    }
    // Without a pivot to drift to, the avatar fades over 0.8 s, with alpha 0.5 after 0.4 s. An
    // object without a canvas group skips the fade. UpdateAvatars sets the alpha back to 1 when
    // the slot is used again.
    auto* group = object->gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    for (float t = 0; group != nullptr && t < 0.8f; t += Engine::Time::deltaTime()) {
        if (!object) co_return;
        group->SetAlpha(1 - t / 0.8f);
        co_yield nullptr;
    }
    if (group != nullptr && object) group->SetAlpha(0);
}

// Given the same delay as the avatar's hop, so both start together. The widget is tested after the
// wait, as it may be gone by then.
Fibers::Routine Sink(Engine::Ref<BattleRoyaleAvatarWidget> widget, float delay) {
    if (delay > 0) co_yield Fibers::FiberHelper::Wait(delay);
    if (widget) co_yield widget->PlayDeathAnimation();
}

Color AvatarColour(const std::string& id) {
    const auto hash = static_cast<std::uint32_t>(StableTextHash(id));
    return Color(0.35f + 0.6f * static_cast<float>(hash & 0xff) / 255.0f,
                 0.35f + 0.6f * static_cast<float>((hash >> 8) & 0xff) / 255.0f,
                 0.35f + 0.6f * static_cast<float>((hash >> 16) & 0xff) / 255.0f);
}

} // namespace

// Image i goes to pivot i. Images beyond the last pivot, or whose pivot has no start, are switched
// off, and the animations later skip them because they test activeSelf.
void BattleRoyaleTile::SetupAvatars(const std::vector<Engine::GameObject*>& images) const {
    for (std::size_t i = 0; i < images.size(); ++i) {
        const bool placed = i < avatarPivots.size() && avatarPivots[i].startPivot;
        images[i]->SetActive(placed);
        if (!placed) continue;
        PlaceAt(images[i]->transform(), avatarPivots[i].startPivot->position());
        if (auto* group = images[i]->GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(1);
    }
}

// Image i hops to pivot firstPivot + i. This is a plain function, not a coroutine: the goals and
// the control point are read at the call, before any hop starts, so the layout must already be in
// place.
Fibers::Routine BattleRoyaleTile::AnimateProgressAvatars(std::vector<Engine::GameObject*> images,
                                                         std::size_t firstPivot) const {
    std::vector<Fibers::Routine> hops;
    const Engine::Vector3 control = bezierPoint ? bezierPoint->position() : Engine::Vector3();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t pivot = firstPivot + i;
        // A skipped image still uses up its turn in the delays, as they are counted from i and not
        // from the number of hops.
        if (pivot >= avatarPivots.size() || !avatarPivots[pivot].startPivot || !images[i]->activeSelf())
            continue;
        hops.push_back(Hop(Engine::Ref<Engine::Transform>(images[i]->transform()), control,
                           avatarPivots[pivot].startPivot->position(),
                           delayBetweenAvatars * static_cast<float>(i), *this, false));
    }
    return Fibers::FiberHelper::RunParallel(std::move(hops));
}

// Sends image i into the water by pivot firstPivot + i of this tile, the one being left. As with
// the forward hops, positions are read at the call; the off-screen pivot is passed on as a
// reference and followed live.
Fibers::Routine BattleRoyaleTile::AnimateFailedAvatars(std::vector<Engine::GameObject*> images,
                                                       std::size_t firstPivot) const {
    std::vector<Fibers::Routine> falls;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t pivot = firstPivot + i;
        if (pivot >= avatarPivots.size() || !avatarPivots[pivot].destroyPivot || !images[i]->activeSelf())
            continue;
        const BattleRoyaleTilePivot& p = avatarPivots[pivot];
        const float delay = delayBetweenAvatars * static_cast<float>(i);
        // Without a control pivot the goal serves as control point too, which turns the arc into a
        // straight line.
        falls.push_back(Hop(Engine::Ref<Engine::Transform>(images[i]->transform()),
                            p.bezierPivot ? p.bezierPivot->position() : p.destroyPivot->position(),
                            p.destroyPivot->position(), delay, *this, true, p.offScreenDestroyPivot));
        // With somewhere to drift to, the fallen sink into the water as they go.
        if (p.offScreenDestroyPivot)
            if (auto* widget = images[i]->GetComponent<BattleRoyaleAvatarWidget>())
                falls.push_back(Sink(Engine::Ref<BattleRoyaleAvatarWidget>(widget), delay));
    }
    return Fibers::FiberHelper::RunParallel(std::move(falls));
}

void BattleRoyaleAvatarContainer::UpdateAvatars(const std::vector<BattleRoyaleAvatar>& avatars,
                                                std::int32_t max) {
    // Rebuilt on each call, in slot order. The animations rely on this list holding just the slots
    // filled now, with the player at the front.
    userImages.clear();
    // A negative max counts as zero, which hides every slot. Otherwise the smaller of max and the
    // number of avatars decides: max 12 with 5 avatars fills 5 slots.
    const std::size_t limit = std::min(static_cast<std::size_t>(std::max(max, 0)), avatars.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Engine::GameObject* slot = slots[i].get();
        if (slot == nullptr) continue;
        if (i >= limit) {
            slot->SetActive(false);
            continue;
        }
        // An earlier fall may have left the slot faded, or a bounce cut short may have left it
        // stretched, so both are put back before it is shown.
        if (auto* group = slot->GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(1);
        slot->transform()->SetLocalScale({1, 1, 1});
        // Active first: the slot's widget receives the user-image layer as it comes to life.
        slot->SetActive(true);
        if (auto* widget = slot->GetComponent<BattleRoyaleAvatarWidget>()) {
            widget->clipValue = 1;
            // With an updater the picture is fetched by type and id; without one the widget is
            // given the id alone. A slot that has no widget is merely tinted with a colour made
            // from the id.
            if (widget->ImagesUpdater())
                widget->ImagesUpdater()->UpdateUserImageWidget({avatars[i].ImageType, avatars[i].ImageId, ""},
                                                               widget);
            else
                widget->ShowAvatarId(avatars[i].ImageId);
        } else if (auto* image = slot->GetComponent<Engine::UI::Image>()) {
            image->SetColor(AvatarColour(avatars[i].ImageId));
        }
        userImages.push_back(slot);
    }
}

// Takes over the template settings and references. Cached data, signals, subscriptions and the
// fiber are left to their defaults, so a copy starts without a run. A new setting has to be added
// here, or copies will not get it.
BattleRoyaleMainView::BattleRoyaleMainView(const BattleRoyaleMainView& other)
    : CanvasView(other), IBattleRoyaleMainView(other), levelCounter(other.levelCounter),
      playersCounter(other.playersCounter), descriptionText(other.descriptionText),
      rewardAmount(other.rewardAmount), tooltipPlayerCount(other.tooltipPlayerCount),
      tileGroup(other.tileGroup), avatarContainer(other.avatarContainer),
      droppedAvatarsContainer(other.droppedAvatarsContainer), tapToContinue(other.tapToContinue),
      closeButton(other.closeButton), defaultTextPivot(other.defaultTextPivot),
      lostTextPivot(other.lostTextPivot), delayBetweenJumpTypes(other.delayBetweenJumpTypes),
      counterAnimationDuration(other.counterAnimationDuration),
      counterAnimationCurve(other.counterAnimationCurve), descriptionFormat(other.descriptionFormat),
      playerCountFormat(other.playerCountFormat) {}

// A run of n levels is drawn by the group with n + 1 tiles, since the start has a tile of its own.
// With 5 levels the group has 6 tiles: progress 0 is the start and 5 the goal. Returns null when
// no group fits or the progress lies outside it, and callers must allow for that. The pointer
// leads into tileGroup and holds only while that stays unchanged.
const BattleRoyaleTile* BattleRoyaleMainView::GetTile(const BattleRoyaleMainViewData& data) const {
    for (const BattleRoyaleTileGroup& group : tileGroup)
        if (static_cast<std::int32_t>(group.tiles.size()) == data.Levels.Total + 1) {
            if (data.CurrentProgress < 0 ||
                data.CurrentProgress >= static_cast<std::int32_t>(group.tiles.size()))
                return nullptr;
            return &group.tiles[static_cast<std::size_t>(data.CurrentProgress)];
        }
    return nullptr;
}

// Before any data is drawn the tile is not known, so this is simply the number of slots;
// afterwards the current tile may lower it.
std::int32_t BattleRoyaleMainView::AvatarsCapacity() {
    const std::int32_t slots = avatarContainer.NumberOfImagesSlotsAvailable();
    if (!hasData_) return slots;
    const BattleRoyaleTile* tile = GetTile(cachedData_);
    return tile ? std::min(slots, tile->MaxAvatarsInTile()) : slots;
}

void BattleRoyaleMainView::UpdateVisuals(const BattleRoyaleMainViewData& data) {
    // Drawn data is kept because JumpAnimations later uses it as the state to start from.
    cachedData_ = data.Clone();
    hasData_ = true;
    if (levelCounter) levelCounter->SetText(BattleRoyaleCounterText(data.Levels));
    if (playersCounter) playersCounter->SetText(BattleRoyaleCounterText(data.Players));
    if (rewardAmount) rewardAmount->SetText(std::to_string(data.Reward.Amount));
    if (descriptionText) descriptionText->SetText(System::Format(descriptionFormat, data.Levels.Total));
    if (tapToContinue) tapToContinue->SetActive(false);
    const BattleRoyaleTileGroup* shownGroup = nullptr;
    // All groups are switched off first, since a view drawn earlier for another run length would
    // leave its tiles on.
    for (const BattleRoyaleTileGroup& group : tileGroup) {
        for (const BattleRoyaleTile& tile : group.tiles)
            if (tile.root) tile.root->SetActive(false);
        if (static_cast<std::int32_t>(group.tiles.size()) == data.Levels.Total + 1) shownGroup = &group;
    }
    if (shownGroup != nullptr)
        for (const BattleRoyaleTile& tile : shownGroup->tiles)
            if (tile.root) tile.root->SetActive(true);
    if (defaultTextPivot) defaultTextPivot->SetActive(!data.HasLost);
    if (lostTextPivot) lostTextPivot->SetActive(data.HasLost);

    // The pivots' places come from the layout of the tiles just switched on.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const BattleRoyaleTile* tile = GetTile(data);
    avatarContainer.UpdateAvatars(data.Avatars, tile ? tile->MaxAvatarsInTile() : 0);
    // Without a tile there is nowhere to stand: nobody is shown.
    droppedAvatarsContainer.UpdateAvatars(data.DroppedAvatars,
                                          tile ? droppedAvatarsContainer.NumberOfImagesSlotsAvailable() : 0);
    // The dropped follow the standing on the same tile: with 4 standing and 3 dropped, the
    // standing take pivots 0 to 3 and the dropped 4 to 6. JumpAnimations counts on this order when
    // it picks the first pivot of the fallen.
    std::vector<Engine::GameObject*> images = avatarContainer.userImages;
    images.insert(images.end(), droppedAvatarsContainer.userImages.begin(),
                  droppedAvatarsContainer.userImages.end());
    if (tile != nullptr) tile->SetupAvatars(images);
    if (tooltipPlayerCount)
        tooltipPlayerCount->SetText(System::Format(playerCountFormat, data.Players.Current));
}

// Needs UpdateVisuals first, as the cached data is the starting state. Below the last level the
// player can tap through at once; when the state shown is already at the last level, the control
// appears only at the end of the animation.
void BattleRoyaleMainView::Animate(const BattleRoyaleMainViewData& data) {
    if (tapToContinue && cachedData_.Levels.Current != cachedData_.Levels.Total)
        tapToContinue->SetActive(true);
    animationFiber_->Start(JumpAnimations(data));
}

Fibers::Routine BattleRoyaleMainView::JumpAnimations(BattleRoyaleMainViewData data) {
    // A copy is needed: the exit handler overwrites the cached data, while the counters below
    // still start from the old numbers.
    const BattleRoyaleMainViewData shown = cachedData_;
    // However the animation ends, the view stands on the new numbers.
    co_yield Fibers::Fiber::OnExit{[this, data] {
        cachedData_ = data;
        if (tooltipPlayerCount)
            tooltipPlayerCount->SetText(System::Format(playerCountFormat, data.Players.Current));
    }};
    // Those who go on hop to the next tile, while the eliminated fall from the tile they stand on,
    // so both tiles are needed. Either may be null, and its part is then left out.
    const BattleRoyaleTile* from = GetTile(shown);
    const BattleRoyaleTile* to = GetTile(data);
    std::vector<Engine::GameObject*> eliminated = droppedAvatarsContainer.userImages;
    std::vector<Engine::GameObject*> survivors;
    // The front avatar is taken to be the player's. An empty list means there is no player to
    // move, and the survivors are then empty too.
    Engine::GameObject* player =
        avatarContainer.userImages.empty() ? nullptr : avatarContainer.userImages.front();
    if (avatarContainer.userImages.size() > 1)
        survivors.assign(avatarContainer.userImages.begin() + 1, avatarContainer.userImages.end());
    // The dropped stand right behind the others, so their pivots start at the number of standing
    // avatars: 4 standing makes 4 the first.
    std::size_t eliminatedFirstPivot = avatarContainer.userImages.size();
    if (to != nullptr) {
        // A player who goes on hops alone, and the rest follow after a pause. A player who has
        // lost does not hop forward but joins the fallen.
        if (!data.HasLost && player != nullptr) {
            co_yield to->AnimateProgressAvatars({player}, 0);
            co_yield Fibers::FiberHelper::Wait(delayBetweenJumpTypes);
        } else if (player != nullptr) {
            eliminated.insert(eliminated.begin(), player);
            // The player stood on pivot 0, so with the player at the head of the list the falls
            // have to be counted from there.
            eliminatedFirstPivot = 0;
        }
        // Survivors keep their places: the player's pivot stays the player's.
        co_yield to->AnimateProgressAvatars(survivors, 1);
    }
    co_yield Fibers::FiberHelper::Wait(delayBetweenJumpTypes);
    // The players counter runs down while the eliminated fall. The levels counter waits until both
    // are done, so the new level shows last.
    std::vector<Fibers::Routine> together;
    if (from != nullptr) together.push_back(from->AnimateFailedAvatars(eliminated, eliminatedFirstPivot));
    together.push_back(CounterAnimation(playersCounter, shown.Players, data.Players));
    co_yield Fibers::FiberHelper::RunParallel(std::move(together));
    co_yield CounterAnimation(levelCounter, shown.Levels, data.Levels);
    if (tapToContinue) tapToContinue->SetActive(true);
}

// Counts from one value to another, up or down: from 30 to 18 an eased fraction of 0.5 shows 24.
// The total is the new one from the first frame.
Fibers::Routine BattleRoyaleMainView::CounterAnimation(Engine::Ref<Engine::UI::Text> counter,
                                                       BattleRoyaleCounterData from,
                                                       BattleRoyaleCounterData to) {
    for (float t = 0;; t += Engine::Time::deltaTime()) {
        const float p =
            counterAnimationDuration > 0 ? std::clamp(t / counterAnimationDuration, 0.0f, 1.0f) : 1.0f;
        const float eased = counterAnimationCurve.Evaluate(p);
        const BattleRoyaleCounterData now{
            static_cast<std::int32_t>(static_cast<float>(from.Current) +
                                      eased * static_cast<float>(to.Current - from.Current)),
            to.Total};
        // At the end the target itself is shown, so neither rounding nor a curve that ends off 1
        // can leave a wrong number.
        if (counter) counter->SetText(BattleRoyaleCounterText(p >= 1 ? to : now));
        if (p >= 1) co_return;
        co_yield nullptr;
    }
}

// The animation is ended first, so its exit handler has already put the new data in place when the
// listeners run.
void BattleRoyaleMainView::InvokeDismiss() {
    animationFiber_->Terminate();
    dismiss_.Raise();
}

// Ignored during the jumps, so the info view does not open over a moving board.
void BattleRoyaleMainView::InvokeOpenInfoView() {
    if (!IsAnimating()) openInfoView_.Raise();
}

// The full-screen tap and the close control lead to the same dismissal. The connections are stored
// in members because the handlers capture this view.
void BattleRoyaleMainView::Awake() {
    if (tapToContinue)
        if (auto* button = tapToContinue->GetComponentInChildren<Engine::UI::Button>(true))
            tapped_ = button->onClick().AddListener([this] { InvokeDismiss(); });
    if (auto* close = closeButton.get()) closed_ = close->onClick().AddListener([this] { InvokeDismiss(); });
}

// The animation advances only by this step, once per update.
void BattleRoyaleMainView::Update() {
    if (!animationFiber_->IsTerminated()) animationFiber_->Step();
}

namespace {

// The avatars are placed on their pivots before the view is shown: its canvas is scaled as the
// presenter's layer will scale it, or they would stand where the unscaled layout had the pivots.
void ScaleAsShown(BattleRoyaleMainView& view) {
    // A canvas that has a scaler already is left alone, so a second call adds nothing.
    Engine::GameObject* object = view.ViewGameObject();
    if (object == nullptr || object->GetComponent<Engine::UI::Canvas>() == nullptr ||
        object->GetComponent<Engine::UI::CanvasScaler>() != nullptr)
        return;
    auto* scaler = object->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(KorvaneModules::CanvasViewPresentation::CanvasViewSettings::Resolution());
    scaler->SetMatchWidthOrHeight(1.0f);
}

} // namespace

Fibers::Routine BattleRoyaleMainViewController::ShowView() {
    BattleRoyaleMainView* view = createView_ ? createView_() : nullptr;
    if (view == nullptr) co_return;
    auto shared = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
    ScaleAsShown(*view);
    // Capacity is asked for here and for the snapshot before UpdateVisuals has run, as arguments
    // are evaluated before the call.
    const BattleRoyaleMainViewData data = data_->GetViewData(view->AvatarsCapacity());
    const auto snapshot = animationState_->GetSnapshot();
    // With a snapshot the old state is drawn first, so that Animate has something to move away
    // from; without one the current data is drawn and nothing moves.
    view->UpdateVisuals(snapshot ? data_->GetSnapshotData(data, *snapshot, view->AvatarsCapacity()) : data);
    auto dismissed = view->Dismiss().Subscribe([this] { isViewOpen_ = false; });
    co_yield presenter_->Show(shared);
    isViewOpen_ = true;
    if (snapshot) {
        view->Animate(data);
        // Cleared once the animation has begun, so the next opening does not replay the same step.
        animationState_->ClearSnapshot();
    }
    while (isViewOpen_)
        co_yield nullptr;
    // The reward is shown while this view is still up behind it, and the view is hidden only after
    // the reward routine ends. This happens on any dismissal of a completed run, by tap or by
    // close.
    if (progression_->GetProgressionState() == State::Completed && reward_) co_yield reward_->ShowView();
    co_yield presenter_->Hide(shared);
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

// ---- placeholder art -------------------------------------------------------------------------------

void BuildBattleRoyaleMainView(Engine::GameObject& root, std::int32_t slots,
                               const std::vector<std::int32_t>& levelCounts) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<BattleRoyaleMainView>();
    // The water takes every tap that hits nothing else: none reaches the screen below, and it
    // hides that screen, whose board would show through the field's tiles.
    Panel(*Child(root, "Water", {0, 0}, {1, 1}), Color(0.06f, 0.2f, 0.38f, 1))->SetRaycastTarget(true);
    Engine::GameObject* header = Child(root, "Header", {0.04f, 0.84f}, {0.96f, 0.95f});
    Panel(*header, Color(0.85f, 0.42f, 0.18f));
    Label(*header, "Title", "Last One Standing", 84, Color(1, 0.93f, 0.6f));

    Engine::GameObject* counters = Child(root, "Counters", {0.04f, 0.76f}, {0.96f, 0.83f});
    // Each counter says what it counts on its upper line, its value on the lower one.
    const auto counter = [&](const char* name, float from, float to, const char* caption, Color face,
                             Color ink, const char* valueName) {
        Engine::GameObject* box = Child(*counters, name, {from, 0}, {to, 1});
        Panel(*box, face);
        Label(*Child(*box, "Caption", {0.04f, 0.6f}, {0.96f, 0.98f}), "Text", caption, 30, ink);
        return Label(*Child(*box, "Value", {0.04f, 0.02f}, {0.96f, 0.6f}), valueName, "0/0", 52, ink);
    };
    view->levelCounter =
        counter("Levels", 0, 0.32f, "Levels", Color(0.12f, 0.32f, 0.55f), Color(1, 1, 1), "LevelCounter");
    view->playersCounter = counter("Players", 0.34f, 0.66f, "Players", Color(0.12f, 0.32f, 0.55f),
                                   Color(1, 1, 1), "PlayersCounter");
    view->rewardAmount = counter("Pot", 0.68f, 1, "Prize pot", Color(0.95f, 0.75f, 0.25f),
                                 Color(0.3f, 0.18f, 0.05f), "RewardAmount");
    view->rewardAmount->SetText("0");
    Engine::GameObject* texts = Child(root, "Texts", {0.05f, 0.69f}, {0.95f, 0.75f});
    view->defaultTextPivot = Child(*texts, "DefaultText", {0, 0}, {1, 1});
    view->descriptionText = Label(*view->defaultTextPivot, "Description", "", 40, Color(1, 1, 1));
    view->lostTextPivot = Child(*texts, "LostText", {0, 0}, {1, 1});
    Label(*view->lostTextPivot, "Lost", "You fell into the water!", 44, Color(1, 0.55f, 0.5f));
    view->tooltipPlayerCount = Label(*Child(root, "Tooltip", {0.05f, 0.64f}, {0.95f, 0.69f}), "PlayerCount",
                                     "", 36, Color(0.8f, 0.9f, 1));

    // One path of tiles per run length, zig-zagging up from the start.
    Engine::GameObject* board = Child(root, "Board", {0.04f, 0.1f}, {0.96f, 0.63f});
    // Two rows of avatars on a tile: the tiles of a long run are short, and a square block of
    // avatars on them overlapped into a smear.
    const std::int32_t rows = slots > 6 ? 2 : 1;
    // Rounds up so that every slot has a place: 12 slots in 2 rows give 6 columns, 7 give 4. At
    // least one column is kept, as the count is divided by further down.
    const std::int32_t columns = std::max(1, (slots + rows - 1) / rows);
    // With no run lengths given, 1 stands in, since there is no largest element to read.
    const std::int32_t longestRun =
        levelCounts.empty() ? 1 : *std::max_element(levelCounts.begin(), levelCounts.end());
    for (const std::int32_t count : levelCounts) {
        BattleRoyaleTileGroup group;
        // One more tile than levels, for the start. GetTile and UpdateVisuals find a group by this
        // very number.
        const std::int32_t tiles = count + 1;
        for (std::int32_t i = 0; i < tiles; ++i) {
            const float y = tiles > 1 ? static_cast<float>(i) / static_cast<float>(tiles - 1) : 0.0f;
            const float x = i % 2 == 0 ? 0.3f : 0.7f;
            // Tiles take up 0.9 of the board's height and the rest becomes gaps. For 3 levels
            // there are 4 tiles of 0.225; their lower edges run from 0 to 0.775, so the last one
            // ends exactly at the top.
            const float h = 0.9f / static_cast<float>(tiles);
            Engine::GameObject* cell = Child(*board, "Tile" + std::to_string(count) + "_" + std::to_string(i),
                                             {x - 0.2f, y * (1 - h)}, {x + 0.2f, y * (1 - h) + h});
            Panel(*cell, i == tiles - 1 ? Color(0.95f, 0.75f, 0.25f) : Color(0.55f, 0.42f, 0.28f));
            BattleRoyaleTile tile;
            tile.root = cell;
            tile.showMaxAvatars = slots;
            // The control point lies above the tile, so avatars hopping onto it come in over an
            // arc.
            tile.bezierPoint = Child(*cell, "Bezier", {0.5f, 1.6f}, {0.5f, 1.6f})->transform();
            for (std::int32_t p = 0; p < slots; ++p) {
                // Pivots fill the tile row by row from the top. With 6 columns and 2 rows, pivot 0
                // sits at (0.083, 0.7) and pivot 6 right below it at (0.083, 0.3).
                const float px = (static_cast<float>(p % columns) + 0.5f) / static_cast<float>(columns);
                const float py =
                    0.9f - 0.8f * (static_cast<float>(p / columns) + 0.5f) / static_cast<float>(rows);
                BattleRoyaleTilePivot pivot;
                pivot.startPivot = Child(*cell, "Pivot" + std::to_string(p), {px, py}, {px, py})->transform();
                // A fall leads past the tile's lower edge to a point below it, in the same column
                // as the pivot.
                pivot.bezierPivot =
                    Child(*cell, "Fall" + std::to_string(p), {px, 0.0f}, {px, 0.0f})->transform();
                pivot.destroyPivot =
                    Child(*cell, "Water" + std::to_string(p), {px, -0.6f}, {px, -0.6f})->transform();
                // Below the board, off the screen, under the avatar's own column.
                const float driftX = x - 0.2f + 0.4f * px;
                // Attached to the board and not to the tile, so the depth is the same for each
                // tile. Setting it also makes Hop drift instead of fade, and adds the death
                // animation.
                pivot.offScreenDestroyPivot =
                    Child(*board,
                          "Drift" + std::to_string(count) + "_" + std::to_string(i) + "_" + std::to_string(p),
                          {driftX, -0.3f}, {driftX, -0.3f})
                        ->transform();
                tile.avatarPivots.push_back(std::move(pivot));
            }
            group.tiles.push_back(std::move(tile));
        }
        view->tileGroup.push_back(std::move(group));
    }
    // Avatars above the tiles, so they stand on them.
    // As wide as a column and as tall as a row of the shortest tile (the board is about 1000 units high).
    const float shortestTile = 1000.0f * 0.9f / static_cast<float>(longestRun + 1);
    // For 12 slots and a longest run of 7, a tile is 112.5 high: the column allows 60 and the row
    // about 50.6, so avatars are 50.6 wide. They never get smaller than 8.
    const float size = std::max(8.0f, std::min(360.0f / static_cast<float>(columns), 0.45f * shortestTile));
    for (BattleRoyaleAvatarContainer* container : {&view->avatarContainer, &view->droppedAvatarsContainer}) {
        Engine::GameObject* holder =
            Child(*board, container == &view->avatarContainer ? "Avatars" : "Dropped", {0, 0}, {1, 1});
        // Both containers get the full number of slots, so either can hold everyone the data names
        // up to that number.
        for (std::int32_t i = 0; i < slots; ++i) {
            Engine::GameObject* slot =
                Child(*holder, "Avatar" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size});
            Panel(*slot, Color(1, 1, 1));
            slot->AddComponent<Engine::UI::CanvasGroup>();
            AddAvatarWidget(*slot);
            slot->SetActive(false);
            container->slots.push_back(slot);
        }
    }
    view->tapToContinue = Child(root, "TapToContinue", {0, 0}, {1, 1});
    auto* target = view->tapToContinue->AddComponent<Engine::UI::Image>();
    // Fully transparent, so the control can cover the whole view without hiding the board.
    target->SetColor(Color(0, 0, 0, 0));
    view->tapToContinue->AddComponent<Engine::UI::Button>();
    Label(*Child(*view->tapToContinue, "Text", {0, 0.02f}, {1, 0.08f}), "Label", "Tap to continue", 52,
          Color(1, 0.95f, 0.7f));
    view->tapToContinue->SetActive(false);
    // Above the tap-to-continue, at the header's corner: a tap on it is the close control's.
    const ButtonParts close =
        Button(root, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.92f, 0.35f, 0.45f), "X");
    // Moves the button from where the helper put it to the header's upper right corner, shifted 70
    // units inwards and down.
    Place(*close.pivot, {0.96f, 0.95f}, {0.96f, 0.95f}, {110, 110}, {-70, -70});
    view->closeButton = close.button;
}

// Makes the component types known by name and the three views available by template path. A
// template already registered under a path is kept, so another one can take the place of the art
// built here by being registered first.
void RegisterBattleRoyaleTemplates() {
    Engine::ComponentTypes::Register<BattleRoyaleMainView>("BattleRoyaleMainView");
    Engine::ComponentTypes::Register<BattleRoyaleRewardView>("BattleRoyaleRewardView");
    Engine::ComponentTypes::Register<BattleRoyaleLobbyView>("BattleRoyaleLobbyView");
    Engine::ComponentTypes::Register<BattleRoyaleAvatarWidget>("BattleRoyaleAvatarWidget");
    Engine::ObjectTemplates::RegisterIfAbsent(BattleRoyaleLobbyView::TemplatePath,
                                              &BuildBattleRoyaleLobbyView);
    Engine::ObjectTemplates::RegisterIfAbsent(BattleRoyaleRewardView::TemplatePath,
                                              &BuildBattleRoyaleRewardView);
    Engine::ObjectTemplates::RegisterIfAbsent(BattleRoyaleMainView::TemplatePath,
                                              [](Engine::GameObject& root) {
                                                  // Twelve avatar slots and runs of 3, 5 or 7 levels,
                                                  // so groups of 4, 6 and 8 tiles. A run of another
                                                  // length finds no group in this template: the view
                                                  // then shows no tiles and no avatars, though its
                                                  // texts and counters still work.
                                                  BuildBattleRoyaleMainView(root, 12, {3, 5, 7});
                                              });
}

} // namespace Client::BattleRoyale
