/*
 * Floats reward widgets up from an anchor: the flow builds one effect per reward, spreads the
 * effects in a row, then runs their animations in parallel. Initialize has to come before Play,
 * since it moves the widget into the effect and stores the duration, height and scale that Play
 * reads. The row is laid out only once the widgets exist, because its width is the sum of their
 * drawn widths. Objects that may be destroyed during a wait are held as handles and looked up
 * again afterwards.
 */
#include "economy/rewards/view/FloatAwayEffect.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "economy/items/reward_targets/CanvasHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::RewardGiver {

using KorvaneModules::Rewards::RectPlacement;

void MakeUnmaskable(Engine::GameObject* object) {
    if (object == nullptr) return;
    for (Engine::UI::Graphic* graphic : object->GetComponentsInChildren<Engine::UI::Graphic>(true))
        graphic->SetMaskable(false);
}

void FloatAwayEffect::Initialize(Engine::Transform* anchor, Engine::Transform* rewardIcon, float duration,
                                 std::optional<float> height, std::optional<float> scale, bool startAtIcon) {
    // The settings are stored even when a null anchor or icon makes the call return with nothing
    // attached.
    animationDuration = duration;
    travelHeight = height;
    iconScale = scale;
    if (anchor == nullptr || rewardIcon == nullptr) return;
    Engine::UI::Canvas::ForceUpdateCanvases();
    // Taken before the icon is reparented and put at the holder's origin below, which would lose
    // its own position.
    const Engine::Vector3 start = startAtIcon ? rewardIcon->position() : anchor->position();
    Engine::Transform* self = transform();
    self->SetParent(anchor, false);
    GameObjectExtensions::SetLayerRecursively(gameObject(), anchor->gameObject()->layer());
    // Set after the reparenting, so that the effect stands at the chosen world point whatever
    // offset it had under the anchor.
    RectPlacement::SetWorldPosition(self, start.x, start.y, start.z);
    self->SetLocalScale(Engine::Vector3::one);
    self->SetLocalRotation(Engine::Quaternion());
    MakeUnmaskable(rewardIcon->gameObject());
    // Without a content object the icon hangs from the effect itself; Play makes the same choice
    // when it picks what to move.
    Engine::Transform* holder = content.get() != nullptr ? content.get() : self;
    rewardIcon->SetParent(holder, false);
    GameObjectExtensions::SetLayerRecursively(rewardIcon->gameObject(), holder->gameObject()->layer());
    RectPlacement::SetLocalPosition(rewardIcon, 0, 0, 0);
    rewardIcon->SetLocalRotation(Engine::Quaternion());
    // An icon that starts from its own place keeps its own scale, so it does not jump in size.
    if (!startAtIcon) rewardIcon->SetLocalScale(Engine::Vector3::one);
}

Fibers::Routine FloatAwayEffect::Play(Engine::Ref<FloatAwayEffect> effect, float delay) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // Looked up only now, as the effect may have been destroyed during the delay.
    FloatAwayEffect* self = effect.get();
    if (self == nullptr) co_return;
    Engine::Transform* target = self->destination.get();
    Engine::Ref<Engine::Transform> moving =
        self->content.get() != nullptr ? self->content : Engine::Ref<Engine::Transform>(self->transform());
    // The travel height replaces only the destination's y. It is written before the canvas update
    // and before the end point is read, so that the flight goes to the new height. With no
    // destination the end point equals the start and the height has no effect.
    if (target != nullptr && self->travelHeight) {
        if (auto* rect = target->gameObject()->GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, *self->travelHeight});
    }
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Vector3 from = moving->position();
    const Engine::Vector3 to = target != nullptr ? target->position() : from;
    // A given icon scale is used at both ends, so with 1.5 the content stays at 1.5 throughout;
    // without one it goes from its own scale to the destination's.
    const Engine::Vector3 startScale =
        self->iconScale ? Engine::Vector3::one * *self->iconScale : moving->localScale();
    const Engine::Vector3 endScale =
        self->iconScale ? startScale : (target != nullptr ? target->localScale() : moving->localScale());
    moving->SetLocalScale(startScale);
    // The curves and the group handle are copied out so that the animation step never touches the
    // effect, which may be destroyed while it runs.
    const Engine::AnimationCurve scaleCurve = self->scaleAnimationCurve, moveCurve = self->moveAnimationCurve,
                                 fadeCurve = self->fadeAnimationCurve;
    Engine::Ref<Engine::UI::CanvasGroup> group = self->canvasGroup;
    co_yield FiberAnimation::Animate(self->animationDuration, [=](float t) {
        Engine::Transform* m = moving.get();
        if (m == nullptr) return;
        const float s = scaleCurve.Evaluate(t), p = moveCurve.Evaluate(t);
        // The unclamped lerp lets a curve overshoot: a value of 1.1 between 0 and 100 gives 110.
        m->SetLocalScale(FiberAnimation::LerpNoClamp(startScale, endScale, s));
        const Engine::Vector3 at = FiberAnimation::LerpNoClamp(from, to, p);
        RectPlacement::SetWorldPosition(m, at.x, at.y, at.z);
        if (auto* g = group.get()) g->SetAlpha(fadeCurve.Evaluate(t));
    });
    if (FloatAwayEffect* alive = effect.get()) Engine::Object::Destroy(alive->gameObject());
}

namespace {

// Used both between neighbours in the row and as the margin kept at the screen's sides, in the
// anchor's units.
constexpr float Gap = 16.0f;

// The widest the widget is drawn during its float: its own width at the larger of its start and end
// scales.
float DrawnWidth(const FloatAwayEffect& effect, Rewards::RewardWidget& widget) {
    const auto* rect = widget.gameObject()->GetComponent<Engine::UI::RectTransform>();
    const float width = rect != nullptr ? rect->rect().width : 0.0f;
    // Without an icon scale the start counts as 1, so a widget 100 wide with a destination scale
    // of 1.5 takes 150, and with 0.5 still takes 100.
    float scale = 1.0f;
    if (effect.iconScale)
        scale = *effect.iconScale;
    else if (const Engine::Transform* end = effect.destination.get())
        scale = std::max(1.0f, end->localScale().x);
    return width * scale;
}

// How far, in the anchor's units, a row from `left` to `left + width` about the anchor moves to stand
// inside its screen: a chest at the screen's edge sent its second reward past it.
float ShiftOntoScreen(Engine::Transform& anchor, float left, float width) {
    auto* canvas = anchor.gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    Engine::UI::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    auto* screen = root != nullptr ? Engine::UI::RectTransform::Of(root->gameObject()) : nullptr;
    const float scale = anchor.lossyScale().x;
    // The negated test also turns away a scale that is not a number; the divisions below need a
    // positive one.
    if (screen == nullptr || !(scale > 0.0f)) return 0.0f;
    const auto corners = screen->GetWorldCorners();
    // The comparison is made in world units, so the gap and the row are multiplied by the anchor's
    // scale, and each result is divided by it again. With scale 1, a screen from 0 to 1000, the
    // anchor at 950 and a row from -100 with width 200, the row ends at 1050, the limit is 984 and
    // the shift is -66.
    const float low = std::min(corners[0].x, corners[2].x) + Gap * scale;
    const float high = std::max(corners[0].x, corners[2].x) - Gap * scale;
    const float from = anchor.position().x + left * scale, to = from + width * scale;
    // A row too wide for the screen is centred on it, so that it overflows equally on both sides.
    if (to - from >= high - low) return ((low + high) / 2 - (from + to) / 2) / scale;
    if (from < low) return (low - from) / scale;
    if (to > high) return (high - to) / scale;
    return 0.0f;
}

} // namespace

// Everything is passed by value to a static coroutine, so the routine does not need the flow
// object to outlive it.
Fibers::Routine FloatAwayRewardFlow::Run() {
    return RunEntries(assets_, rewardWidgetFactory_, rewards_, anchor_, duration_, travelHeight_, iconScale_);
}

Fibers::Routine FloatAwayRewardFlow::RunEntries(std::shared_ptr<IRewardGiverAssets> assets,
                                                std::shared_ptr<Rewards::IRewardWidgetFactory> factory,
                                                std::vector<RewardEntry> rewards,
                                                Engine::Ref<Engine::Transform> anchor, float duration,
                                                std::optional<float> travelHeight,
                                                std::optional<float> iconScale) {
    struct Placed {
        Engine::Ref<FloatAwayEffect> effect;
        float delay;
        float width;
    };
    std::vector<Placed> placed;
    float delay = 0.0f;
    for (const RewardEntry& entry : rewards) {
        // The delay advances before anything can fail, so a skipped reward leaves its time slot
        // empty: if the second of three fails, the third still starts at 0.66 s.
        const float at = delay;
        delay += DelayBetweenRewards;
        Engine::Transform* anchorTransform = anchor.get();
        if (anchorTransform == nullptr) break;
        Rewards::RewardWidget* widget = factory->GetConfiguredRewardWidget(entry.Id, entry.Amount);
        if (widget == nullptr) continue;
        Engine::GameObject* source = assets->CreateFloatAwayRewardEffect();
        Engine::GameObject* copy =
            source != nullptr ? Engine::Object::Instantiate(*source, anchorTransform) : nullptr;
        FloatAwayEffect* effect = copy != nullptr ? copy->GetComponent<FloatAwayEffect>() : nullptr;
        if (effect == nullptr) {
            // No effect has taken the widget in, so nothing else here would destroy it.
            Engine::Object::Destroy(widget->gameObject());
            continue;
        }
        effect->Initialize(anchorTransform, widget->transform(), duration, travelHeight, iconScale, false);
        // The width is measured after Initialize because it depends on the icon scale stored
        // there.
        placed.push_back({effect, at, DrawnWidth(*effect, *widget)});
    }
    // Rewards that rose from one point stood on one another, each hiding the others' amounts: they
    // rise side by side, the row centred on the anchor.
    float rowWidth = 0.0f;
    for (const Placed& p : placed)
        rowWidth += p.width;
    // The empty case is handled apart because size() - 1 would wrap round on an unsigned zero.
    // Three widgets of 100 give 332, so the row starts at -166 and the centres fall at -116, 0 and
    // 116.
    rowWidth += Gap * static_cast<float>(placed.empty() ? 0 : placed.size() - 1);
    float left = -rowWidth / 2;
    if (Engine::Transform* anchorTransform = anchor.get(); anchorTransform != nullptr && !placed.empty())
        left += ShiftOntoScreen(*anchorTransform, left, rowWidth);
    std::vector<Fibers::Routine> plays;
    for (const Placed& p : placed) {
        Engine::Transform* self = p.effect->transform();
        // The row offset is added to the place Initialize gave. The effect is moved before its
        // routine is run, because Play takes the content's world position as its starting point.
        const Engine::Vector3 at = self->localPosition();
        RectPlacement::SetLocalPosition(self, at.x + left + p.width / 2, at.y, at.z);
        left += p.width + Gap;
        plays.push_back(FloatAwayEffect::Play(p.effect, p.delay));
    }
    if (!plays.empty()) co_yield Fibers::FiberHelper::RunParallel(std::move(plays));
}

} // namespace Client::RewardGiver
