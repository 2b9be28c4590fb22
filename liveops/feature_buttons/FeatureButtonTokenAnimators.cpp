/*
 * Moves the reward token and its amount label through their in and out phases, and plays the
 * sounds tied to the token. The token appears at its spawn point, bounces, then flies along a
 * curve while fading, with a separate timer announcing the arrival. The label must get SetAmount
 * first, which activates it transparent at its start; AnimateIn then slides it and bounces it, and
 * AnimateOut fades it and hides it. The label's routines restore their end state through exit
 * handlers, whereas the token stays active until Teardown.
 */
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "liveops/feature_buttons/FeatureButtonTokenLabelAnimator.h"
#include "liveops/feature_buttons/FeatureButtonTokenVisualAnimator.h"
#include "liveops/feature_buttons/IPlayableSoundEffect.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/audio/AudioTriggers.h"
#include "ui/element_animations/UIFadeUtility.h"

namespace Client::CanvasElements {

namespace {

using KorvaneModules::KorvaneUI::UIFadeUtility;

// An unset point yields the zero vector, so motion that uses it starts, bends or ends at the
// origin instead of failing.
Engine::Vector3 PositionOf(const Engine::Ref<Engine::Transform>& point) {
    const Engine::Transform* target = point.get();
    return target != nullptr ? target->position() : Engine::Vector3::zero;
}

void SetAlpha(const Engine::Ref<Engine::UI::CanvasGroup>& group, float alpha) {
    if (Engine::UI::CanvasGroup* target = group.get()) target->SetAlpha(alpha);
}

Engine::Ref<Engine::Transform> TransformOf(const Engine::Ref<Engine::GameObject>& object) {
    Engine::GameObject* target = object.get();
    return target != nullptr ? Engine::Ref<Engine::Transform>(target->transform()) : nullptr;
}

} // namespace

// A null component fails both casts and plays nothing, as does a component of another type. The
// trigger is tried first, so a component matching both types plays once.
void PlayIfSet(const Engine::Ref<Engine::Component>& soundEffect) {
    Engine::Component* component = soundEffect.get();
    if (auto* trigger = dynamic_cast<Client::Audio::SoundEffectTrigger*>(component)) {
        trigger->Play();
    } else if (auto* sound = dynamic_cast<IPlayableSoundEffect*>(component)) {
        sound->Play();
    }
}

// ---- the token -------------------------------------------------------------------------------

void FeatureButtonTokenVisualAnimator::Start() {
    Teardown();
}

void FeatureButtonTokenVisualAnimator::Teardown() {
    if (Engine::GameObject* visuals = tokenVisuals.get()) visuals->SetActive(false);
}

Fibers::Routine FeatureButtonTokenVisualAnimator::AnimateIn() {
    const Engine::Ref<Engine::Transform> token = TransformOf(tokenVisuals);
    // Alpha and scale are zeroed before activation, so the token does not show at its previous
    // size or opacity.
    SetAlpha(canvasGroup, 0.0f);
    if (Engine::GameObject* visuals = tokenVisuals.get()) {
        visuals->transform()->SetLocalScale(Engine::Vector3::zero);
        visuals->SetActive(true);
        visuals->transform()->SetPosition(PositionOf(spawnPoint));
    }
    co_yield Fibers::FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(token, Engine::Vector3::zero, Engine::Vector3::one,
                                       scaleInAnimationCurve, inAnimationDuration),
        UIFadeUtility::FadeCanvasGroup(canvasGroup, 0.0f, 1.0f, inAnimationDuration, std::nullopt));
    PlayIfSet(tokenCreatedSoundEffect);
}

Fibers::Routine
FeatureButtonTokenVisualAnimator::AnimateOut(std::function<void()> tokenReachedFeatureButton) {
    const Engine::Ref<Engine::Transform> token = TransformOf(tokenVisuals);
    // The bounce adds two quarter-length legs ahead of the flight, so the whole exit lasts about
    // 1.5 times outAnimationDuration: 0.8 gives 0.2 + 0.2 + 0.8 = 1.2 seconds.
    const float bounceHalf = outAnimationDuration * 0.25f;
    co_yield FiberAnimation::ScaleTransform(token, Engine::Vector3::one, scaleOut, scaleOutAnimationCurve,
                                            bounceHalf);
    co_yield FiberAnimation::ScaleTransform(token, scaleOut, Engine::Vector3::one, scaleOutAnimationCurve,
                                            bounceHalf);
    // The callback's delay counts from the start of the flight, not of the bounce, and the
    // percentage is a plain factor: 0.9 with a duration of 0.8 fires at 0.72 seconds. The callback
    // thus comes separately from the sound below, which waits for this parallel step.
    co_yield Fibers::FiberHelper::RunParallel(
        Flight(),
        UIFadeUtility::FadeCanvasGroup(canvasGroup, 1.0f, 0.0f, outAnimationDuration, scaleOutAnimationCurve),
        ArrivalTimer(outAnimationDuration * tokenToButtonDelayPercentage,
                     std::move(tokenReachedFeatureButton)));
    PlayIfSet(tokenReachedFeatureButtonSoundEffect);
}

// Follows a quadratic Bezier curve whose weights add up to 1; at u = 0.5 they are 0.25 for the
// start, 0.5 for the control point and 0.25 for the end. The three points are read once, so a
// button that moves during the flight is not followed.
Fibers::Routine FeatureButtonTokenVisualAnimator::Flight() {
    const Engine::Vector3 start = PositionOf(spawnPoint);
    const Engine::Vector3 control = PositionOf(bezierPoint);
    const Engine::Vector3 end = PositionOf(endPoint);
    // The token is not snapped to the end: it rests where the last frame before the end put it.
    float time = 0.0f;
    // A duration of zero or less skips the loop, which also keeps the division below from seeing
    // zero. With a duration of 0.5 and frames of 0.2, positions are set at times 0, 0.2 and 0.4,
    // and 0.6 ends the loop.
    while (time < outAnimationDuration) {
        const float u =
            AnimationCurveExtension::EvaluateNormalized(moveOutAnimationCurve, time / outAnimationDuration);
        const float v = 1.0f - u;
        if (Engine::GameObject* visuals = tokenVisuals.get())
            visuals->transform()->SetPosition(start * (v * v) + control * (2.0f * u * v) + end * (u * u));
        co_yield nullptr;
        // Time advances after the yield, so the delta belongs to the frame that resumed the
        // routine and the first position is exactly at time 0.
        time += Fibers::FiberEnvironment::Current().deltaTime();
    }
}

Fibers::Routine
FeatureButtonTokenVisualAnimator::ArrivalTimer(float delay, std::function<void()> tokenReachedFeatureButton) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // An empty callback is allowed; the wait still takes its time.
    if (tokenReachedFeatureButton) tokenReachedFeatureButton();
}

// ---- the amount label ------------------------------------------------------------------------

void FeatureButtonTokenLabelAnimator::SetAmount(int amount) {
    // The label is made transparent before it is activated, so it stays unseen at the spawn point
    // until AnimateIn fades it in. An amount of 25 reads "+ 25".
    SetAlpha(canvasGroup, 0.0f);
    if (Engine::Transform* label = textTransform.get()) {
        label->gameObject()->SetActive(true);
        label->SetPosition(PositionOf(spawnPoint));
    }
    if (Engine::UI::Text* text = amountOfTokens.get()) text->SetText(System::Format("+ {0}", amount));
}

void FeatureButtonTokenLabelAnimator::Teardown() {
    if (Engine::Transform* label = textTransform.get()) label->gameObject()->SetActive(false);
}

Fibers::Routine FeatureButtonTokenLabelAnimator::AnimateIn() {
    // The fade takes half the slide's time, so with a moveInDuration of 0.4 the label is opaque
    // after 0.2 and finishes its way fully visible.
    co_yield Fibers::FiberHelper::RunParallel(
        Slide(),
        UIFadeUtility::FadeCanvasGroup(canvasGroup, 0.0f, 1.0f, moveInDuration * 0.5f, std::nullopt));
    co_yield LandingBounce();
}

Fibers::Routine FeatureButtonTokenLabelAnimator::Slide() {
    const Engine::Ref<Engine::Transform> label = textTransform;
    const Engine::Ref<Engine::Transform> end = endPoint;
    // Puts the label exactly on the end point even if the slide is cut short or its curve does not
    // finish at 1. The point is read again on exit, so a target that moved meanwhile is honoured.
    co_yield Fibers::Fiber::OnExit{[label, end] {
        if (Engine::Transform* moved = label.get()) moved->SetPosition(PositionOf(end));
    }};
    co_yield FiberAnimation::MoveTransform(label, PositionOf(spawnPoint), PositionOf(endPoint),
                                           moveInAnimationCurve, moveInDuration);
}

Fibers::Routine FeatureButtonTokenLabelAnimator::LandingBounce() {
    const Engine::Ref<Engine::Transform> label = textTransform;
    // Keeps an interrupted bounce from leaving the label at an odd scale, which SetAmount would
    // not reset for the next reward.
    co_yield Fibers::Fiber::OnExit{[label] {
        if (Engine::Transform* scaled = label.get()) scaled->SetLocalScale(Engine::Vector3::one);
    }};
    // Each of the three legs starts at the scale the previous one aimed for and takes the full
    // scaleInDuration, so 0.1 gives a bounce of 0.3 seconds.
    co_yield FiberAnimation::ScaleTransform(label, Engine::Vector3::one, landingBounceScale,
                                            scaleInAnimationCurve, scaleInDuration);
    co_yield FiberAnimation::ScaleTransform(label, landingBounceScale, bounceScale, scaleInAnimationCurve,
                                            scaleInDuration);
    co_yield FiberAnimation::ScaleTransform(label, bounceScale, Engine::Vector3::one, scaleInAnimationCurve,
                                            scaleInDuration);
}

Fibers::Routine FeatureButtonTokenLabelAnimator::AnimateOut() {
    const Engine::Ref<Engine::Transform> label = textTransform;
    // Deactivates the label after a complete fade and after an interrupted one alike, without
    // relying on the caller's Teardown.
    co_yield Fibers::Fiber::OnExit{[label] {
        if (Engine::Transform* hidden = label.get()) hidden->gameObject()->SetActive(false);
    }};
    // The fade-out reuses moveInDuration in full, making it twice as long as the fade-in.
    co_yield UIFadeUtility::FadeCanvasGroup(canvasGroup, 1.0f, 0.0f, moveInDuration, std::nullopt);
}

} // namespace Client::CanvasElements
