/*
 * Shows a toggle's state in several ways: by swapping objects, by switching gradient images, or by
 * sliding a pill. The first two apply a state at once. The pill remembers its target and either
 * snaps to it or starts a fiber that Update steps and that ends by snapping to the exact final
 * look. Disabling stops the fiber, and enabling snaps to the remembered target, so an interrupted
 * slide does not stay half-way.
 */
#include "ui/buttons/ToggleButtonVisuals.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/buttons/ToggleGradientImage.h"

#include <algorithm>

namespace Code::UI {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

void SetGradientStates(const std::vector<Engine::Ref<ToggleGradientImage>>& images, bool isOn) {
    for (const auto& image : images) {
        if (ToggleGradientImage* target = image.get()) target->SetState(isOn);
    }
}

// A missing caption graphic is skipped, and reads as transparent.
float AlphaOf(const Engine::Ref<Engine::UI::Graphic>& graphic) {
    const Engine::UI::Graphic* target = graphic.get();
    return target != nullptr ? target->color().a : 0.0f;
}

void SetAlpha(const Engine::Ref<Engine::UI::Graphic>& graphic, float alpha) {
    Engine::UI::Graphic* target = graphic.get();
    if (target == nullptr) return;
    Engine::Color color = target->color();
    color.a = alpha;
    target->SetColor(color);
}

// Eases from 0 to 1 with zero slope at both ends. For t = 0.25 it gives about 0.10, and for t =
// 0.5 exactly 0.5.
float Smootherstep(float t) {
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

} // namespace

void ToggleButtonVisuals::SetState(bool /*isOn*/) {}

void ToggleButtonVisualStates::SetState(bool isOn) {
    SetActive(onState, isOn);
    SetActive(offState, !isOn);
}

void ToggleButtonGradientVisuals::SetState(bool isOn) {
    SetGradientStates(gradientImages, isOn);
    SetActive(offStateObject, !isOn);
}

TogglePillVisuals::TogglePillVisuals() = default;

TogglePillVisuals::~TogglePillVisuals() = default;

void TogglePillVisuals::Awake() {
    if (Engine::GameObject* label = onLabel.get())
        onLabelGraphic_ = label->GetComponent<Engine::UI::Graphic>();
    if (Engine::GameObject* label = offLabel.get())
        offLabelGraphic_ = label->GetComponent<Engine::UI::Graphic>();
}

void TogglePillVisuals::SetState(bool isOn) {
    // Repeating the current target leaves a running slide undisturbed. hasTargetState_ is needed
    // because isTargetOn_ starts as false, and without it a first SetState(false) would be taken
    // for a repeat and show nothing.
    if (hasTargetState_ && isTargetOn_ == isOn) return;
    isTargetOn_ = isOn;
    hasTargetState_ = true;
    // The old slide must end before either branch, or it would go on moving the pin towards the
    // previous target.
    transitionFiber_.Terminate();
    if (canAnimateTransition_ && isActiveAndEnabled() && transitionDuration > 0.0f) {
        transitionFiber_.Start(AnimateTransition(isOn));
        return;
    }
    ApplyImmediately(isOn);
    // Having shown one state while active, the pill may animate the next change.
    canAnimateTransition_ = isActiveAndEnabled();
}

void TogglePillVisuals::Update() {
    // The fiber is in the Manual bucket, so the slide advances through this call.
    if (!transitionFiber_.IsTerminated()) transitionFiber_.Step();
}

void TogglePillVisuals::OnEnable() {
    if (!hasTargetState_) return;
    ApplyImmediately(isTargetOn_);
    canAnimateTransition_ = true;
}

void TogglePillVisuals::OnDisable() {
    transitionFiber_.Terminate();
    canAnimateTransition_ = false;
}

void TogglePillVisuals::OnDestroy() {
    transitionFiber_.Terminate();
}

Engine::Vector2 TogglePillVisuals::PivotOf(bool isOn) const {
    const Engine::UI::RectTransform* pivot = isOn ? onPinPivot.get() : offPinPivot.get();
    // Without a rest position for the state the pin stays where it is.
    if (pivot != nullptr) return pivot->anchoredPosition();
    const Engine::UI::RectTransform* current = pin.get();
    return current != nullptr ? current->anchoredPosition() : Engine::Vector2{};
}

void TogglePillVisuals::ApplyImmediately(bool isOn) {
    if (Engine::UI::RectTransform* moved = pin.get()) moved->SetAnchoredPosition(PivotOf(isOn));
    SetGradientStates(gradientImages, isOn);
    SetAlpha(onLabelGraphic_, isOn ? 1.0f : 0.0f);
    SetAlpha(offLabelGraphic_, isOn ? 0.0f : 1.0f);
    SetActive(onLabel, isOn);
    SetActive(offLabel, !isOn);
}

Fibers::Routine TogglePillVisuals::AnimateTransition(bool isOn) {
    // The starting values are read from what is on screen, so a press during a slide turns back
    // from the current position and alpha without a jump.
    const Engine::UI::RectTransform* moved = pin.get();
    const Engine::Vector2 start = moved != nullptr ? moved->anchoredPosition() : Engine::Vector2{};
    const Engine::Vector2 target = PivotOf(isOn);
    const float onAlphaStart = AlphaOf(onLabelGraphic_);
    const float offAlphaStart = AlphaOf(offLabelGraphic_);
    const float onAlphaEnd = isOn ? 1.0f : 0.0f;
    const float offAlphaEnd = isOn ? 0.0f : 1.0f;
    // Both captions must be active to cross-fade; ApplyImmediately switches off the faded one at
    // the end.
    SetActive(onLabel, true);
    SetActive(offLabel, true);
    for (const auto& image : gradientImages) {
        // The images ignore SetTransitionProgress until a transition has been prepared here.
        if (ToggleGradientImage* blended = image.get()) blended->BeginTransition(isOn);
    }
    float elapsed = 0.0f;
    // Time is added before drawing, so the first step already moves. With a duration of 0.28 and
    // frames of 0.1 seconds, t is 0.36, 0.71 and then 1 (clamped from 1.07); the next step leaves
    // the loop.
    while (elapsed < transitionDuration) {
        elapsed += Engine::Time::unscaledDeltaTime();
        const float t = std::clamp(elapsed / transitionDuration, 0.0f, 1.0f);
        const float p = Smootherstep(t);
        const float b = std::clamp(p, 0.0f, 1.0f);
        if (Engine::UI::RectTransform* slid = pin.get())
            slid->SetAnchoredPosition(start + (target - start) * b);
        SetAlpha(onLabelGraphic_, onAlphaStart + b * (onAlphaEnd - onAlphaStart));
        SetAlpha(offLabelGraphic_, offAlphaStart + b * (offAlphaEnd - offAlphaStart));
        for (const auto& image : gradientImages) {
            if (ToggleGradientImage* blended = image.get()) blended->SetTransitionProgress(p);
        }
        co_yield nullptr;
    }
    // This also clears the images' prepared transitions, through their SetState.
    ApplyImmediately(isOn);
}

} // namespace Code::UI
