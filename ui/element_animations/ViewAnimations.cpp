/*
 * Implements view animations and fades as routines that advance inside a fiber. The animator
 * variant plays a state and waits for its length, the float-away effect runs three routines side
 * by side, and the fade helpers step an alpha by each frame's delta time. Objects touched across
 * frames are held by reference handles and checked before each write.
 */
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "ui/element_animations/EngineAnimatorViewAnimation.h"
#include "ui/element_animations/FloatAwayEffect.h"
#include "ui/element_animations/UIFadeUtility.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {

Engine::Animator* EngineAnimatorViewAnimation::Anim() const {
    return gameObject() ? gameObject()->GetComponent<Engine::Animator>() : nullptr;
}

Fibers::Routine EngineAnimatorViewAnimation::Play(std::string state) {
    // An empty state name or a missing animator ends the routine at once, so the caller goes on
    // without waiting.
    if (state.empty()) co_return;
    Engine::Animator* animator = Anim();
    if (animator == nullptr) co_return;
    animator->Play(state);
    const float length = animator->GetCurrentAnimatorStateInfo(0).length;
    co_yield Fibers::Fiber::Wait(length);
}

Fibers::Routine FloatAwayEffect::Play() {
    Engine::Transform* c = content.get();
    Engine::Transform* d = destination.get();
    if (c == nullptr || d == nullptr) co_return;
    // The destination is read once, raised by the offset on the y axis; moving it during the
    // flight does not change the target.
    const Engine::Vector3 targetPosition = d->position() + Engine::Vector3(0.0f, offset_, 0.0f);
    std::vector<Fibers::Routine> parts;
    parts.push_back(FiberAnimation::ScaleTransform(content, c->localScale(), d->localScale(),
                                                   scaleAnimationCurve, animationDuration_));
    parts.push_back(FiberAnimation::MoveTransform(content, c->position(), targetPosition, moveAnimationCurve,
                                                  animationDuration_));
    parts.push_back(Fade(animationDuration_));
    // Yielding the combined routine holds this one until all the parts have ended.
    co_yield Fibers::FiberHelper::RunParallel(std::move(parts));
}

Fibers::Routine FloatAwayEffect::Fade(float seconds) {
    return FiberAnimation::Animate(
        seconds, std::nullopt,
        [group = canvasGroup, curve = fadeAnimationCurve](float t) {
            if (auto* g = group.get()) g->SetAlpha(curve.Evaluate(t));
        },
        false);
}

void UIFadeUtility::SetAlpha(Engine::UI::Graphic& graphic, float alpha) {
    graphic.SetColor(graphic.color().WithAlpha(alpha));
}

Fibers::Routine UIFadeUtility::FadeAlpha(Engine::Ref<Engine::UI::Graphic> graphic, float startAlpha,
                                         float endAlpha, float duration,
                                         std::optional<Engine::AnimationCurve> curve) {
    const Engine::AnimationCurve c = curve ? *curve : Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float time = 0.0f;
    while (time < duration) {
        if (auto* g = graphic.get()) {
            // Clamping the curve keeps the alpha between the two ends even if the curve
            // overshoots: from 0.2 to 0.8, a curve value of 1.3 still gives 0.8.
            SetAlpha(*g, startAlpha +
                             (endAlpha - startAlpha) * std::clamp(c.Evaluate(time / duration), 0.0f, 1.0f));
        }
        co_yield nullptr;
        time += Fibers::FiberEnvironment::Current().deltaTime();
    }
    // The final alpha follows the curve's value at 1, not endAlpha directly. Fading from 1 to 0
    // with a curve that ends at 0.5 leaves 0.5. A zero duration comes straight here.
    if (auto* g = graphic.get()) {
        SetAlpha(*g, startAlpha + (endAlpha - startAlpha) * std::clamp(c.Evaluate(1.0f), 0.0f, 1.0f));
    }
}

Fibers::Routine UIFadeUtility::FadeCanvasGroup(Engine::Ref<Engine::UI::CanvasGroup> group, float startAlpha,
                                               float endAlpha, float duration,
                                               std::optional<Engine::AnimationCurve> curve) {
    // Registered before the first frame so that stopping the fiber mid-fade still applies the end
    // value. It captures copies, so it needs nothing from the routine's locals.
    co_yield Fibers::Fiber::OnExit{[group, endAlpha] {
        if (auto* g = group.get()) g->SetAlpha(endAlpha);
    }};
    const Engine::AnimationCurve c = curve ? *curve : Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float time = 0.0f;
    while (time < duration) {
        if (auto* g = group.get()) {
            g->SetAlpha(startAlpha +
                        (endAlpha - startAlpha) * std::clamp(c.Evaluate(time / duration), 0.0f, 1.0f));
        }
        co_yield nullptr;
        time += Fibers::FiberEnvironment::Current().deltaTime();
    }
    // Unlike FadeAlpha, this ignores where the curve ends and sets endAlpha itself.
    if (auto* g = group.get()) g->SetAlpha(endAlpha);
}

} // namespace KorvaneModules::KorvaneUI
