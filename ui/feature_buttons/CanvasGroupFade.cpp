/*
 * Drives a canvas group's alpha frame by frame as a fiber routine, writing each value through a
 * null-checked helper.
 */
#include "ui/feature_buttons/CanvasGroupFade.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/ui/Canvas.h"

#include <algorithm>

namespace Client::CanvasElements {

namespace {

void SetAlpha(const Engine::Ref<Engine::UI::CanvasGroup>& group, float alpha) {
    if (Engine::UI::CanvasGroup* target = group.get()) target->SetAlpha(alpha);
}

} // namespace

Fibers::Routine FadeCanvasGroup(Engine::Ref<Engine::UI::CanvasGroup> group, float start, float end,
                                float duration, std::optional<Engine::AnimationCurve> curve) {
    // Registered before the loop, so ending the fiber midway still applies `end`.
    co_yield Fibers::Fiber::OnExit{[group, end] { SetAlpha(group, end); }};
    float time = 0.0f;
    while (time < duration) {
        const float progress = time / duration;
        const float shaped = curve ? curve->Evaluate(progress) : progress;
        // Fading 1 to 0 with shaped 0.25 gives 0.75; the clamp keeps overshooting curves between
        // `start` and `end`.
        SetAlpha(group, start + (end - start) * std::clamp(shaped, 0.0f, 1.0f));
        co_yield nullptr;
        time += Fibers::FiberEnvironment::Current().deltaTime();
    }
    SetAlpha(group, end);
}

} // namespace Client::CanvasElements
