/*
 * Moves and fills the parts of the Level Rush track: bar, scroll, tiers, character and attempt
 * counters. Refresh comes first, because it records where the stage markers stand; SnapTo then
 * shows a state at once, while the AnimatePreProgress, AnimateProgress and AnimatePostProgress
 * fibers play the change between two states in steps. Bar, scroll and character take the marker
 * positions as world coordinates and use the stage number as a zero-based index into them. A claim
 * travels from the reward button through the tier to the tier's own subscribers. The animation
 * callbacks hold Ref handles and look their object up on each call, so they do nothing once it is
 * gone.
 */
#include "liveops/level_rush/game/LevelRushTrackViews.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/fibers/StackTrace.h"
#include "economy/rewards/chest/ChestVisuals.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "liveops/level_rush/LevelRushGameRecords.h"
#include "liveops/level_rush/LogCategory.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <algorithm>
#include <cmath>

namespace GI = KorvaneModules::GameItems;

namespace Client::LevelRush {

using KorvaneModules::KorvaneLogging::Log;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Replaces one occurrence and returns the text unchanged if the slot is missing: "Stage{0}" with
// "3" gives "Stage3".
std::string ReplaceFirst(std::string format, const std::string& slot, const std::string& value) {
    if (const auto at = format.find(slot); at != std::string::npos) format.replace(at, slot.size(), value);
    return format;
}

// Keeps a curve that overshoots its ends from pushing a fill or a scroll position out of range.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A UI object's local position is rewritten from its anchors on every layout pass, so a point
// it is moved to has to go into its anchored position to stay.
void MoveToLocal(Engine::Transform* t, Engine::Vector2 local) {
    auto* rect = t->gameObject()->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vector3 now = t->localPosition();
    if (rect == nullptr) {
        t->SetLocalPosition({local.x, local.y, now.z});
        return;
    }
    // The synced position is the one the current anchors yield, so the difference to the target
    // can be added to the anchored position. With a synced local y of 40, a target of 65 and an
    // anchored y of 100, the new anchored y is 125. Without the sync, a stale local position would
    // give a wrong difference.
    rect->SyncUp();
    const Engine::Vector3 synced = t->localPosition();
    rect->SetAnchoredPosition(rect->anchoredPosition() +
                              Engine::Vector2{local.x - synced.x, local.y - synced.y});
}

// Converts into the parent's space, or takes the world point as it is for an object without a
// parent. The z of the point is dropped at the end, since MoveToLocal leaves the object's own
// depth alone.
void MoveToWorld(Engine::Transform* t, Engine::Vector3 world) {
    Engine::Transform* parent = t->parent();
    const Engine::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    MoveToLocal(t, {local.x, local.y});
}

} // namespace

// ---- bar ----------------------------------------------------------------------------------------------

void LevelRushStageIndicator::SetStageNumber(std::int32_t stageNumber) {
    if (label) label->SetText(std::to_string(stageNumber));
}

// Copies the wiring and colours but not the markers or fills. A cloned bar must not take the
// original's markers for its own, as its Refresh would destroy them; until that Refresh it has no
// stages.
LevelRushProgressBar::LevelRushProgressBar(const LevelRushProgressBar& other)
    : ScriptBehaviour(other), meterFill(other.meterFill), stageMarkerTemplate(other.stageMarkerTemplate),
      stageIndicator(other.stageIndicator), filledMarkerColor(other.filledMarkerColor),
      unfilledMarkerColor(other.unfilledMarkerColor) {}

// Clones one marker per position, derives the fill fraction of each from its height, and stretches
// the meter's span to reach from the first to the last.
void LevelRushProgressBar::Refresh(const LevelRushProgressBarData& data) {
    // Markers of an earlier layout go: a refresh places the whole set again.
    for (const auto& marker : stageMarkers_)
        if (Engine::GameObject* old = marker.get()) Engine::Object::Destroy(old);
    // The three lists run in parallel with the stage as index, so they are emptied together. If
    // the method returns early below, the empty lists make SnapTo and AnimateProgress do nothing.
    stageMarkers_.clear();
    stageMarkerGraphics_.clear();
    fills_.clear();
    Engine::GameObject* markerTemplate = stageMarkerTemplate.get();
    if (markerTemplate == nullptr || data.StageMarkerPositions.empty()) return;
    const float templateZ = markerTemplate->transform()->position().z;
    for (std::size_t i = 0; i < data.StageMarkerPositions.size(); ++i) {
        Engine::GameObject* marker = Engine::Object::Instantiate(*markerTemplate, transform());
        marker->transform()->SetParent(transform(), false);
        GameObjectExtensions::SetLayerRecursively(marker, gameObject()->layer());
        const Engine::Vector2 at = data.StageMarkerPositions[i];
        // The positions are world points, so they are converted for the clone's parent; the depth
        // comes from the template because the data has x and y only.
        MoveToWorld(marker->transform(), {at.x, at.y, templateZ});
        marker->transform()->SetLocalScale({1, 1, 1});
        marker->SetName(ReplaceFirst("Stage{0}", "{0}", std::to_string(i)));
        // The template is switched off at the end of a refresh, so from the second refresh on its
        // clones start out inactive.
        marker->SetActive(true);
        stageMarkers_.emplace_back(marker);
        stageMarkerGraphics_.emplace_back(marker->GetComponentInChildren<Engine::UI::Graphic>(true));
    }
    // The end markers are hidden but stay in the lists: their positions define the range of the
    // bar, and stage indices count them. With a single position both calls hit the same marker.
    stageMarkers_.front()->SetActive(false);
    stageMarkers_.back()->SetActive(false);
    markerTemplate->SetActive(false);

    const float first = stageMarkers_.front()->transform()->localPosition().y;
    const float range = stageMarkers_.back()->transform()->localPosition().y - first;
    // Markers at local heights 100, 300 and 500 get the fills 0, 0.5 and 1. A single marker gives
    // a range of zero, and the test avoids dividing by it.
    for (const auto& marker : stageMarkers_)
        fills_.push_back(range > 0 ? (marker->transform()->localPosition().y - first) / range : 0.0f);
    // The meter's span runs up the track from the first marker to the last, so a fill fraction
    // lands on the marker it stands for.
    if (meterFill) {
        // Goes up from the meter past its background to the span that holds both. The bar's own
        // transform is ruled out, because the markers are its children and moving it would shift
        // what was just placed.
        Engine::Transform* parent = meterFill->transform()->parent();
        Engine::Transform* grandParent = parent != nullptr ? parent->parent() : nullptr;
        if (auto* rect = grandParent != nullptr && grandParent != transform()
                             ? Engine::UI::RectTransform::Of(grandParent->gameObject())
                             : nullptr) {
            // With both vertical anchors and the pivot at the bottom, the size is the plain height
            // and the position is the lower edge. For markers from 200 to 3200 the span becomes
            // 3000 high and starts at 200.
            rect->SetAnchorMin({rect->anchorMin().x, 0});
            rect->SetAnchorMax({rect->anchorMax().x, 0});
            rect->SetPivot({rect->pivot().x, 0});
            rect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, range);
            MoveToLocal(grandParent, {grandParent->localPosition().x, first});
        }
    }
}

void LevelRushProgressBar::SetMeterFill(float value) {
    if (meterFill) meterFill->SetFillAmount(value);
    // A marker counts as filled once the meter has reached it: with fills 0, 0.5 and 1, a value of
    // 0.6 colours the first two. Since this runs on every animation step, markers change colour as
    // the meter passes them.
    for (std::size_t i = 0; i < stageMarkerGraphics_.size() && i < fills_.size(); ++i)
        if (Engine::UI::Graphic* graphic = stageMarkerGraphics_[i].get())
            graphic->SetColor(value >= fills_[i] ? filledMarkerColor : unfilledMarkerColor);
}

// With five markers, stage 7 becomes 4 and stage -1 becomes 0. The 0 returned for an empty list is
// not a valid index, so callers check for markers or fills first.
std::int32_t LevelRushProgressBar::ClampStage(std::int32_t stage) const {
    if (stageMarkers_.empty()) return 0;
    return std::clamp(stage, 0, static_cast<std::int32_t>(stageMarkers_.size()) - 1);
}

// Reads the marker's present position and not the one given to Refresh, so the result is right at
// whatever point the track is scrolled to.
float LevelRushProgressBar::MarkerWorldY(std::int32_t stage) const {
    if (stageMarkers_.empty()) return transform()->position().y;
    const auto& marker = stageMarkers_[static_cast<std::size_t>(ClampStage(stage))];
    return marker ? marker->transform()->position().y : transform()->position().y;
}

void LevelRushProgressBar::PlaceIndicator(float y) {
    if (!stageIndicator) return;
    Engine::Transform* indicator = stageIndicator->transform();
    // The x comes from the bar, which keeps the indicator on the track however it was placed in
    // the layout.
    MoveToWorld(indicator, {transform()->position().x, y, indicator->position().z});
}

// Fill, indicator and number are all taken from the clamped stage, so they agree even when the
// progress lies beyond the last marker.
void LevelRushProgressBar::SnapTo(ViewProgress progress) {
    if (fills_.empty()) return;
    const std::int32_t stage = ClampStage(progress.CurrentStage());
    SetMeterFill(fills_[static_cast<std::size_t>(stage)]);
    PlaceIndicator(MarkerWorldY(stage));
    if (stageIndicator) stageIndicator->SetStageNumber(stage);
}

// Moves the meter and the indicator side by side along the first curve. The second curve is the
// follow curve that LevelRushAutoScroll uses, so it has no name here.
Fibers::Routine LevelRushProgressBar::AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                                      Engine::AnimationCurve curve, Engine::AnimationCurve) {
    if (from.CurrentStage() == to.CurrentStage() || fills_.empty()) co_return;
    const std::int32_t a = ClampStage(from.CurrentStage());
    const std::int32_t b = ClampStage(to.CurrentStage());
    const float fillA = fills_[static_cast<std::size_t>(a)];
    const float fillB = fills_[static_cast<std::size_t>(b)];
    SetMeterFill(fillA);
    Engine::Ref<LevelRushProgressBar> self(this);
    auto fill = FiberAnimation::Animate(duration, [self, curve, fillA, fillB](float t) {
        // The fill is interpolated by the curve's value: from 0.25 to 0.5, a curve value of 0.5
        // gives 0.375.
        if (LevelRushProgressBar* bar = self.get())
            bar->SetMeterFill(fillA + Clamp01(curve.Evaluate(t)) * (fillB - fillA));
    });
    // Read every frame: the markers move with the content while it scrolls.
    auto indicator = FiberAnimation::Animate(duration, [self, curve, a, b](float t) {
        if (LevelRushProgressBar* bar = self.get()) {
            const float ya = bar->MarkerWorldY(a);
            const float yb = bar->MarkerWorldY(b);
            bar->PlaceIndicator(ya + Clamp01(curve.Evaluate(t)) * (yb - ya));
        }
    });
    co_yield Fibers::FiberHelper::RunParallel(std::move(fill), std::move(indicator));
}

Fibers::Routine LevelRushProgressBar::AnimatePostProgress(ViewProgress current) {
    // The number changes after the movement; during AnimateProgress the indicator still carries
    // the old one.
    if (stageIndicator && !fills_.empty()) stageIndicator->SetStageNumber(ClampStage(current.CurrentStage()));
    co_return;
}

// Writes the number alone, unclamped; the meter and the indicator's position belong to the
// overload that takes a ViewProgress.
void LevelRushProgressBar::SnapTo(std::int32_t stage) {
    if (stageIndicator) stageIndicator->SetStageNumber(stage);
}

void LevelRushProgressBar::Animate(std::int32_t stage) {
    if (stageIndicator) stageIndicator->SetStageNumber(stage);
}

// ---- scroll -------------------------------------------------------------------------------------------

void LevelRushAutoScroll::Refresh(const LevelRushAutoScrollData& data) {
    // Works out one normalized scroll position per stage, 0 at the bottom and 1 at the top. Old
    // values go first, so without markers ScrollTo and Scroll have nothing to move to.
    normalPositions_.clear();
    if (data.StageMarkerPositions.empty()) return;
    Engine::UI::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    Engine::UI::RectTransform* viewport = scrollRect ? scrollRect->viewport() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        // Without a content or viewport to measure, a stage's share of the marker track stands in
        // for its scroll position.
        const float y0 = data.StageMarkerPositions.front().y;
        const float span = data.StageMarkerPositions.back().y - y0;
        for (const Engine::Vector2& at : data.StageMarkerPositions)
            normalPositions_.push_back(span != 0 ? (at.y - y0) / span : 0.0f);
        return;
    }
    // A stage's scroll position puts its marker in the middle of the viewport, as far as the
    // content's ends allow: the scroll range is the content less the viewport, not the track.
    content->SyncUp();
    const Engine::Rect box = content->rect();
    const float range = box.height - viewport->rect().height;
    for (const Engine::Vector2& at : data.StageMarkerPositions) {
        // box.y is the content's lower edge in its own space, so subtracting it gives the height
        // above the bottom wherever the pivot is.
        const float fromBottom = content->transform()->InverseTransformPoint({at.x, at.y, 0}).y - box.y;
        // With content 4600 high and a viewport of 1600 the range is 3000: a marker 2300 up gives
        // (2300 - 800) / 3000 = 0.5, and one 150 up comes out negative and is clamped to 0.
        // Content no taller than the viewport cannot scroll and gives 0.
        normalPositions_.push_back(range > 0 ? Clamp01((fromBottom - 0.5f * viewport->rect().height) / range)
                                             : 0.0f);
    }
}

void LevelRushAutoScroll::ScrollTo(std::int32_t stage) {
    // A stage outside the list is ignored here, while Scroll below clamps it to the nearest one.
    if (stage < 0 || stage >= static_cast<std::int32_t>(normalPositions_.size()) || !scrollRect) return;
    scrollRect->SetVerticalNormalizedPosition(normalPositions_[static_cast<std::size_t>(stage)]);
}

Fibers::Routine LevelRushAutoScroll::Scroll(std::int32_t from, std::int32_t to, float duration,
                                            Engine::AnimationCurve curve) {
    Engine::Ref<Engine::UI::ScrollRect> scroll = scrollRect;
    // The handler is set up before the check for an empty list, so vertical dragging is turned
    // back on after that early return too. It holds the ScrollRect and not this component.
    co_yield Fibers::Fiber::OnExit{[scroll] {
        if (Engine::UI::ScrollRect* held = scroll.get()) held->SetVertical(true);
    }};
    const auto count = static_cast<std::int32_t>(normalPositions_.size());
    if (count == 0) co_return;
    const float start = normalPositions_[static_cast<std::size_t>(std::clamp(from, 0, count - 1))];
    const float end = normalPositions_[static_cast<std::size_t>(std::clamp(to, 0, count - 1))];
    co_yield FiberAnimation::Animate(
        duration, curve,
        [scroll, start, end](float p) {
            if (Engine::UI::ScrollRect* held = scroll.get())
                held->SetVerticalNormalizedPosition(start + Clamp01(p) * (end - start));
        },
        true);
}

Fibers::Routine LevelRushAutoScroll::AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                                     Engine::AnimationCurve,
                                                     Engine::AnimationCurve followCurve) {
    // Without a duration there is nothing to play, and the track stays where it is scrolled;
    // jumping to a stage is ScrollTo's work.
    if (duration == 0) co_return;
    co_yield Scroll(from.CurrentStage(), to.CurrentStage(), duration, followCurve);
}

Fibers::Routine LevelRushAutoScroll::ScrollFromTopToBottom() {
    // With no stages top is -1: ScrollTo ignores it, the hold still runs its time, and Scroll then
    // ends at once.
    const std::int32_t top = static_cast<std::int32_t>(normalPositions_.size()) - 1;
    ScrollTo(top);
    co_yield Fibers::FiberHelper::Wait(TopHoldSeconds);
    co_yield Scroll(top, 0, TopToBottomSeconds, Engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
}

// ---- tiers --------------------------------------------------------------------------------------------

std::vector<Engine::UI::RectTransform*> LevelRushRewardIconFactory::Create(const ViewReward& reward) {
    std::vector<Engine::UI::RectTransform*> icons;
    if (!rewardWidgetFactory_) return icons;
    for (const GI::GameItemAmount& item : reward.Items.Items)
        if (Client::Rewards::RewardWidget* widget =
                rewardWidgetFactory_->GetConfiguredRewardWidget(item.Id, item.Amount))
            icons.push_back(Engine::UI::RectTransform::Of(widget->gameObject()));
    return icons;
}

// The reward, the click listener and the subscribers stay behind, so a clone registers its own
// listener in Awake and raises no claim until SnapTo or Animate gives it a reward.
LevelRushRewardButton::LevelRushRewardButton(const LevelRushRewardButton& other)
    : ScriptBehaviour(other), label(other.label), reachedPivot(other.reachedPivot),
      unreachedPivot(other.unreachedPivot), claimButton(other.claimButton),
      rewardIconsAnchor(other.rewardIconsAnchor), claimControl(other.claimControl) {}

void LevelRushRewardButton::Awake() {
    if (claimControl) click_ = claimControl->onClick().AddListener([this] { InvokeClaimPressed(); });
}

// Locked shows the unreached look, Claimable the reached look with the claim button, and the
// remaining case the reached look alone.
void LevelRushRewardButton::ShowAvailability(ViewReward::ClaimState availability) {
    SetActive(reachedPivot, availability != ViewReward::ClaimState::Locked);
    SetActive(unreachedPivot, availability == ViewReward::ClaimState::Locked);
    SetActive(claimButton, availability == ViewReward::ClaimState::Claimable);
}

void LevelRushRewardButton::SnapTo(const ViewReward& reward) {
    reward_ = reward;
    if (label) label->SetText(std::to_string(reward.CumulativeSuccessesToUnlock));
    ShowAvailability(reward.Availability);
}

// Stores the new reward so that a claim reports the current state; the label keeps the number
// SnapTo wrote.
void LevelRushRewardButton::Animate(const ViewReward&, const ViewReward& current) {
    reward_ = current;
    ShowAvailability(current.Availability);
}

// A press before a reward has been set raises nothing.
void LevelRushRewardButton::InvokeClaimPressed() {
    if (reward_) claimPressed_.Raise(*reward_, rewardIconsAnchor.get());
}

// The shown state is taken from the widget's events, because the widget can be closed by something
// other than this class; a flag set in Update alone would then be out of date.
void LevelRushTierTooltip::Awake() {
    if (!tooltipWidget) return;
    shown_ =
        tooltipWidget->Shown().Subscribe([this](Client::Tooltips::SimpleTooltipWidget*) { isShown_ = true; });
    hidden_ = tooltipWidget->Hidden().Subscribe(
        [this](Client::Tooltips::SimpleTooltipWidget*) { isShown_ = false; });
    reset_ = tooltipWidget->ResetInvoked().Subscribe(
        [this](Client::Tooltips::SimpleTooltipWidget*) { isShown_ = false; });
}

void LevelRushTierTooltip::OnDestroy() {
    // The handlers capture this, so their subscriptions have to end with the component.
    shown_.Reset();
    hidden_.Reset();
    reset_.Reset();
}

void LevelRushTierTooltip::Refresh(const std::optional<ViewReward>& reward) {
    Engine::UI::RectTransform* content = tooltipWidget ? tooltipWidget->ContentRoot() : nullptr;
    if (content == nullptr) return;
    // Runs from the last child to the first, so the indices still to come stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = content->transform()->childCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(content->transform()->GetChild(i)->gameObject());
    // The old icons are gone by now, so a tier without a reward ends up with an empty tooltip and
    // not with the previous one's icons.
    if (!reward || !rewardIconFactory_) return;
    for (Engine::UI::RectTransform* icon : rewardIconFactory_->Create(*reward)) {
        if (icon == nullptr) continue;
        icon->transform()->SetParent(content->transform(), false);
        GameObjectExtensions::SetLayerRecursively(icon->gameObject(), content->gameObject()->layer());
    }
}

void LevelRushTierTooltip::Update() {
    if (!pendingShow_) return;
    const std::vector<Engine::Touch> touches = Engine::Input::touches();
    // Waits for a frame without a new press, since a press also closes an open tooltip: shown in
    // the same frame, the tooltip could be closed by the very tap that asked for it. The request
    // stays pending until then.
    const bool pressed = Engine::Input::GetMouseButtonDown(0) || Engine::Input::anyKeyDown() ||
                         std::any_of(touches.begin(), touches.end(), [](const Engine::Touch& t) {
                             return t.phase == Engine::TouchPhase::Began;
                         });
    if (pressed) return;
    pendingShow_ = false;
    if (!tooltipWidget) return;
    // A request while the tooltip is open closes it, so tapping the chest toggles. Otherwise the
    // widget is reset before it is shown.
    if (isShown_) {
        tooltipWidget->Hide();
    } else {
        tooltipWidget->Reset();
        tooltipWidget->Show();
    }
}

// Passes the button's claim on under the tier's own event, so a listener needs to know the tier
// and not its button.
void LevelRushTier::Awake() {
    if (rewardButton)
        claim_ = rewardButton->ClaimPressed().Subscribe(
            [this](const ViewReward& reward, Engine::Transform* anchor) {
                claimPressed_.Raise(reward, anchor);
            });
    if (chest) chestClick_ = chest->Clicked().Subscribe([this] { OnChestClicked(); });
}

void LevelRushTier::OnDestroy() {
    claim_.Reset();
    chestClick_.Reset();
}

Engine::Transform* LevelRushTier::RewardTransform() const {
    return rewardButton ? rewardButton->transform() : transform();
}

void LevelRushTier::InjectDependencies(std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory) {
    if (tooltip) tooltip->Initialize(std::move(rewardIconFactory));
}

void LevelRushTier::Refresh(const LevelRushTierData& data) {
    isOpen_ = data.IsOpen;
    // Missing settings and settings of another type both give a null pointer here, and the tier
    // falls back to the regular chest.
    auto* settings = dynamic_cast<LevelRushClientTierVisualSettings*>(data.VisualSettings.get());
    const Client::Chest::ChestVariant variant =
        settings ? settings->Chest : Client::Chest::ChestVariant::Regular;
    if (chest) chest->Refresh({variant, data.IsOpen});
    // Without a reward the button keeps what it last showed, whereas the tooltip is refreshed
    // regardless and emptied.
    if (rewardButton && data.Reward) rewardButton->SnapTo(*data.Reward);
    if (tooltip) tooltip->Refresh(data.Reward);
}

void LevelRushTier::OnChestClicked() {
    // Uses the state stored by Refresh: an open chest has no tooltip to offer.
    if (!isOpen_ && tooltip) tooltip->Show();
}

Fibers::Routine LevelRushTier::PlayOpenAnimation() {
    if (Client::Chest::ChestVisuals* visuals = chest.get()) co_yield visuals->PlayOpenAnimation();
}

// ---- character ----------------------------------------------------------------------------------------

void LevelRushCharacter::Awake() {
    clipLengthsByName_.clear();
    if (!animator || !animator->runtimeAnimatorController()) return;
    // Lengths are filed under the clip's name but looked up by state name, so a state needs a clip
    // of the same name to be waited for. If two clips share a name, the first one counts.
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        if (clip) clipLengthsByName_.emplace(clip->name(), clip->length());
}

float LevelRushCharacter::LengthOf(const std::string& state) const {
    const auto found = clipLengthsByName_.find(state);
    // An unknown name gives 0, so a fiber waiting for that state goes on without a real pause.
    return found != clipLengthsByName_.end() ? found->second : 0.0f;
}

void LevelRushCharacter::Play(const std::string& state) {
    // The record lets Idle tell what was asked for last even when there is no animator.
    played_.push_back(state);
    if (animator) animator->Play(state, 0, 0.0f);
}

void LevelRushCharacter::Idle() {
    // Avoids restarting the idle loop. The animator is asked first; the record covers a missing
    // animator and one that does not report the idle state yet.
    if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName(IDLE_STATE)) return;
    if (!played_.empty() && played_.back() == IDLE_STATE) return;
    Play(IDLE_STATE);
}

Fibers::Routine LevelRushCharacter::AnimatePreProgress(ViewProgress from, ViewProgress to) {
    // The take-off depends on the attempts and not on the stage: going from 3 to 2 plays the
    // downward start, from 2 to 3 the upward one, and an equal number plays nothing.
    if (to.AttemptsRemaining() == from.AttemptsRemaining()) co_return;
    const char* state =
        to.AttemptsRemaining() < from.AttemptsRemaining() ? FLYING_DOWN_START_STATE : FLYING_UP_START_STATE;
    Play(state);
    co_yield Fibers::FiberHelper::Wait(LengthOf(state));
}

Fibers::Routine LevelRushCharacter::AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                                    Engine::AnimationCurve, Engine::AnimationCurve) {
    // Clears the direction so that AnimatePostProgress does not play a landing for a move that did
    // not happen.
    if (from.CurrentStage() == to.CurrentStage()) {
        progressingUpward_.reset();
        co_return;
    }
    progressingUpward_ = from.CurrentStage() < to.CurrentStage();
    Play(*progressingUpward_ ? FLYING_UP_KEEP_STATE : FLYING_DOWN_KEEP_STATE);
    // The pose is held for as long as LevelRushCharacterController moves the object; this fiber
    // does not change its position.
    co_yield Fibers::FiberHelper::Wait(duration);
}

Fibers::Routine LevelRushCharacter::AnimatePostProgress(ViewProgress) {
    // Lands in the direction AnimateProgress stored, waits for the landing clip, and forgets the
    // direction so that it is used once. Idle follows in either case.
    if (progressingUpward_) {
        const char* state = *progressingUpward_ ? FLYING_UP_END_STATE : FLYING_DOWN_END_STATE;
        Play(state);
        co_yield Fibers::FiberHelper::Wait(LengthOf(state));
        progressingUpward_.reset();
    }
    Idle();
}

void LevelRushCharacterController::InjectDependencies(
    Engine::Transform* contentTransform, std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics) {
    contentTransform_ = contentTransform;
    analytics_ = std::move(analytics);
    character_ = GetComponent<LevelRushCharacter>();
}

void LevelRushCharacterController::Refresh(const LevelRushCharacterData& data) {
    stageMarkerPositions_ = data.StageMarkerPositions;
    // The content's height must be recorded together with the marker positions, because
    // ContentOffsetY measures later scrolling against it. Positions taken at another scroll
    // position would put the character beside its stage.
    initialContentY_ = contentTransform_ ? contentTransform_->position().y : 0.0f;
}

// Tells how far the content has moved down since Refresh. Recorded at 100 and now at 40, the
// offset is 60, so a marker recorded at 500 is now at 500 - 60 = 440.
float LevelRushCharacterController::ContentOffsetY() const {
    return contentTransform_ ? initialContentY_ - contentTransform_->position().y : 0.0f;
}

// Returns the height as recorded by Refresh, so callers subtract ContentOffsetY to get the present
// one. Without markers it is the character's own height.
float LevelRushCharacterController::MarkerHeight(std::int32_t stage) const {
    if (stageMarkerPositions_.empty()) return transform()->position().y;
    const auto last = static_cast<std::int32_t>(stageMarkerPositions_.size()) - 1;
    return stageMarkerPositions_[static_cast<std::size_t>(std::clamp(stage, 0, last))].y;
}

void LevelRushCharacterController::PlaceAt(float y) {
    const Engine::Vector3 at = transform()->position();
    MoveToWorld(transform(), {at.x, y, at.z});
}

void LevelRushCharacterController::Update() {
    // Puts the character back on its stage as the track scrolls beneath it. During AnimateProgress
    // this must pause, or it would pull the character back to the old stage.
    if (stageMarkerPositions_.empty() || isAnimatingPosition_) return;
    PlaceAt(MarkerHeight(currentStageIndex_) - ContentOffsetY());
}

void LevelRushCharacterController::SnapTo(ViewProgress progress) {
    const std::int32_t requested = progress.CurrentStage();
    const std::int32_t last = std::max(0, static_cast<std::int32_t>(stageMarkerPositions_.size()) - 1);
    // Without markers last is 0, so a stage other than 0 is reported as invalid below. The
    // character is then still set to the clamped index, and the game goes on.
    const std::int32_t index = std::clamp(requested, 0, last);
    if (index != requested) {
        const std::string message =
            "LevelRushCharacterController: SnapTo called with invalid progress index " +
            std::to_string(requested) + ", max allowed Index is: " + std::to_string(index);
        Log::Error(KorvaneModules::LevelRush::LogCategory::Instance(), [message] { return message; });
        if (analytics_)
            analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
                InvalidIndexError, Fibers::StackTrace::Capture(std::source_location::current()).ToString(),
                nullptr, message));
    }
    currentStageIndex_ = index;
    if (!stageMarkerPositions_.empty()) PlaceAt(MarkerHeight(index) - ContentOffsetY());
}

Fibers::Routine LevelRushCharacterController::AnimateProgress(ViewProgress from, ViewProgress to,
                                                              float duration, Engine::AnimationCurve curve,
                                                              Engine::AnimationCurve) {
    // Both heights come from the recorded positions, which do not change while the track scrolls;
    // the scrolling is subtracted on each step instead.
    const float ya = MarkerHeight(from.CurrentStage());
    const float yb = MarkerHeight(to.CurrentStage());
    isAnimatingPosition_ = true;
    Engine::Ref<LevelRushCharacterController> self(this);
    // Clears the flag when the fiber ends, also if it is stopped halfway; otherwise Update would
    // leave the character hanging in the air.
    co_yield Fibers::Fiber::OnExit{[self] {
        if (LevelRushCharacterController* held = self.get()) held->isAnimatingPosition_ = false;
    }};
    co_yield FiberAnimation::Animate(
        duration, curve,
        [self, ya, yb](float p) {
            // From 500 to 800 with p = 0.5 and the content moved down by 60, the character stands
            // at 500 - 60 + 150 = 590.
            if (LevelRushCharacterController* held = self.get())
                held->PlaceAt(ya - held->ContentOffsetY() + p * (yb - ya));
        },
        true);
    const std::int32_t last = std::max(0, static_cast<std::int32_t>(stageMarkerPositions_.size()) - 1);
    // Set after the flight, so an interrupted one leaves the old index and Update returns the
    // character to the stage it came from.
    currentStageIndex_ = std::clamp(to.CurrentStage(), 0, last);
}

// ---- lives --------------------------------------------------------------------------------------------

Fibers::Routine LevelRushLivesWidget::AnimateLives(std::int32_t attempts) {
    // Sets the number at once, with no movement of its own, and finishes immediately.
    SetLives(attempts);
    co_return;
}

Fibers::Routine LevelRushLivesWidget::AnimatePreProgress(ViewProgress, ViewProgress to) {
    // The new number of attempts shows before the stage movement starts; AnimatePostProgress sets
    // it again from the final state.
    SetLives(to.AttemptsRemaining());
    co_return;
}

Fibers::Routine LevelRushLivesWidget::AnimatePostProgress(ViewProgress current) {
    SetLives(current.AttemptsRemaining());
    co_return;
}

void LevelRushViewLives::SetLives(std::int32_t attempts) {
    if (lifeNumber) lifeNumber->SetText(std::to_string(attempts));
}

void LevelRushButtonLives::SetLives(std::int32_t attempts) {
    // With five icons and 3 attempts, the first three are shown. Zero or less hides the whole row,
    // and more attempts than icons show the full row.
    for (std::size_t i = 0; i < lives.size(); ++i)
        SetActive(lives[i], static_cast<std::int32_t>(i) < attempts);
}

void LevelRushConsequenceWidget::Start() {
    // Shows the count before the loss first, so that the later change to To can be seen.
    if (livesIndicator) livesIndicator->SetLives(From);
    animTimer_ = animationDelay;
}

void LevelRushConsequenceWidget::Update() {
    // A timer at or below zero means the countdown is over, so StartAnimation runs once, in the
    // frame that crosses zero.
    if (animTimer_ <= 0) return;
    animTimer_ -= Engine::Time::deltaTime();
    if (animTimer_ <= 0 && livesIndicator) livesIndicator->StartAnimation(To);
}

} // namespace Client::LevelRush
