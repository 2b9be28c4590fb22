/*
 * Implements small independent canvas components: a floating message, scroll helpers, a radial bar
 * and a group switch. The message text runs each message on its own fiber, which Update steps and
 * OnDestroy ends. The two scroll helpers subscribe to a scroll view's value changes, one to hold
 * the position within limits and the other to shift its own object. The radial bar passes ranges
 * through Fill before showing them, at once or animated.
 */
#include "ui/canvas_elements/CanvasElements.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>

namespace Client::CanvasElements {

// The fiber, start position and start colour are left out, so a copy does not take over the
// source's running message or its captured values.
FloatAwayText::FloatAwayText(const FloatAwayText& other)
    : Engine::ScriptBehaviour(other), opacityCurve(other.opacityCurve), movementCurve(other.movementCurve),
      movement(other.movement), text(other.text) {}

Engine::GameObject* FloatAwayText::TextObject() const {
    Engine::UI::Text* label = text.get();
    return label != nullptr ? label->gameObject() : nullptr;
}

void FloatAwayText::Start() {
    // The resting position and colour are captured once here, and each message starts from them
    // instead of from wherever the last one stopped.
    startPos_ = transform()->localPosition();
    if (Engine::UI::Text* label = text.get()) startColor_ = label->color();
    if (Engine::GameObject* shown = TextObject()) shown->SetActive(false);
}

void FloatAwayText::Update() {
    if (!animationFiber_->IsTerminated()) animationFiber_->Step();
}

void FloatAwayText::OnDestroy() {
    animationFiber_->Terminate();
}

void FloatAwayText::ShowMessage(const std::string& content) {
    // The previous message is ended first, so two routines never drive the same label.
    animationFiber_->Terminate();
    if (Engine::GameObject* shown = TextObject()) shown->SetActive(true);
    animationFiber_->Start(MessageRoutine(content));
}

// `content` is taken by value because the routine outlives the ShowMessage call; a reference could
// dangle by the time the body runs.
Fibers::Routine FloatAwayText::MessageRoutine(std::string content) {
    Engine::Transform* own = transform();
    Engine::UI::Text* label = text.get();
    own->SetLocalPosition(startPos_);
    if (label != nullptr) {
        Engine::Color hidden = startColor_;
        // The text is made transparent before it is set, so it does not flash at full opacity
        // before the fade curve takes over.
        hidden.a = 0.0f;
        label->SetColor(hidden);
        label->SetText(L::Get(content));
    }
    // The clean-up is handed over before the animations start, so that it is in place while they
    // run.
    co_yield Fibers::Fiber::OnExit{[this] {
        if (Engine::GameObject* shown = TextObject()) shown->SetActive(false);
    }};
    if (Engine::GameObject* shown = TextObject()) shown->SetActive(true);

    const Engine::Vector3 start = startPos_;
    const Engine::Vector3 end = start + Engine::Vector3(movement.x, movement.y, 0.0f);
    Fibers::Routine drift = FiberAnimation::Animate(
        AnimationCurveExtension::Duration(movementCurve), movementCurve,
        [own, start, end](float v) {
            // The clamp keeps a curve that overshoots from carrying the text outside the path
            // between start and end.
            own->SetLocalPosition(start + (end - start) * std::clamp(v, 0.0f, 1.0f));
        },
        true);
    const Engine::Color from = label != nullptr ? label->color() : Engine::Color{};
    const float startAlpha = startColor_.a;
    Fibers::Routine fade = FiberAnimation::Animate(
        AnimationCurveExtension::Duration(opacityCurve), opacityCurve,
        [label, from, startAlpha](float v) {
            if (label == nullptr) return;
            Engine::Color c = from;
            // The curve scales the label's own alpha: with a start alpha of 0.8, a value of 0.5
            // gives 0.4.
            c.a = startAlpha * v;
            label->SetColor(c);
        },
        true);
    // Drift and fade run side by side because each takes its duration from its own curve.
    co_yield Fibers::FiberHelper::RunParallel(std::move(drift), std::move(fade));
}

FloatAwayText* CanvasElementsAssetModel::CreateFloatAwayText() {
    // Registration comes before Instantiate, which looks the template up by its path.
    RegisterFloatAwayTextTemplate();
    Engine::GameObject* created = Engine::Object::Instantiate(FloatAwayText::TemplatePath);
    return created->GetComponent<FloatAwayText>();
}

void LimitScroll::Awake() {
    // The limits extend the normalized 0 to 1 range on both sides: a limit of 0.1 allows -0.1 to
    // 1.1, and a position of 1.3 is set back to 1.1.
    minValues_ = Engine::Vector2(-limits.x, -limits.y);
    maxValues_ = Engine::Vector2(1.0f + limits.x, 1.0f + limits.y);
    if (Engine::UI::ScrollRect* view = scrollRect.get())
        changed_ = view->onValueChanged().AddListener([this](Engine::Vector2 p) { OnValueChanged(p); });
}

void LimitScroll::OnValueChanged(Engine::Vector2 position) {
    Engine::UI::ScrollRect* view = scrollRect.get();
    // A correction raises the event again; the outer call already handles both axes.
    if (view == nullptr || correcting_) return;
    correcting_ = true;
    if (position.x < minValues_.x)
        view->SetHorizontalNormalizedPosition(minValues_.x);
    else if (position.x > maxValues_.x)
        view->SetHorizontalNormalizedPosition(maxValues_.x);
    if (position.y < minValues_.y)
        view->SetVerticalNormalizedPosition(minValues_.y);
    else if (position.y > maxValues_.y)
        view->SetVerticalNormalizedPosition(maxValues_.y);
    // The flag is lowered only after both axes are done, so events raised by either correction are
    // ignored.
    correcting_ = false;
}

void ScrollParallax::Start() {
    initialPos_ = transform()->localPosition();
    if (Engine::UI::ScrollRect* view = follow.get())
        changed_ = view->onValueChanged().AddListener([this](Engine::Vector2 p) { OnValueChanged(p); });
}

void ScrollParallax::OnValueChanged(Engine::Vector2 position) {
    Engine::UI::ScrollRect* view = follow.get();
    const Engine::UI::RectTransform* content = view != nullptr ? view->content() : nullptr;
    const Engine::Vector2 size = content != nullptr ? content->sizeDelta() : Engine::Vector2{};
    // The shift is computed from the initial position each time, so it does not accumulate. With
    // position 0.5, multiplier 0.2 and content 1000 wide, the object sits 100 units left of its
    // start. Without content the size is zero and the object returns to its start.
    transform()->SetLocalPosition({initialPos_.x - position.x * axisMultiplier.x * size.x,
                                   initialPos_.y - position.y * axisMultiplier.y * size.y, initialPos_.z});
}

void RadialProgressBar::ShowFillAmount(float amount) {
    if (Engine::UI::Image* fill = image.get()) fill->SetFillAmount(amount);
}

void RadialProgressBar::SetFill(float range) {
    // The range is stored as given, before Fill converts it for display.
    currentFill_ = range;
    ShowFillAmount(Fill(range));
}

void RadialProgressBar::SetProgress(float current, float total) {
    // A zero or negative total shows as no progress and avoids dividing by zero.
    SetFill(total > 0.0f ? current / total : 0.0f);
}

Fibers::Routine RadialProgressBar::AnimateProgress(float startRange, float endRange) {
    const float from = Fill(startRange);
    const float to = Fill(endRange);
    SetFill(startRange);
    // The steps between move the image alone: currentFill_ stays at startRange until the closing
    // SetFill stores endRange.
    co_yield FiberAnimation::Animate(AnimationDuration,
                                     [this, from, to](float t) { ShowFillAmount(from + (to - from) * t); });
    SetFill(endRange);
}

void MultiSceneObjectToggle::SetActive(bool newActiveState) {
    // The state goes to the listed objects, not to the one carrying this component; empty
    // references are skipped.
    for (const Engine::Ref<Engine::GameObject>& target : activeWhenToggle)
        if (Engine::GameObject* object = target.get()) object->SetActive(newActiveState);
}

} // namespace Client::CanvasElements
