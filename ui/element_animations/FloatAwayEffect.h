#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"

namespace KorvaneModules::KorvaneUI {

// Content that shrinks or grows, flies to a destination and fades, all at once.
class FloatAwayEffect : public Engine::ScriptBehaviour {
public:
    FloatAwayEffect() = default;
    FloatAwayEffect(const FloatAwayEffect&) = default;

    // Template settings.
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::Transform> destination;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::AnimationCurve scaleAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve moveAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // With the default, the group fades from 0 up to 1.
    Engine::AnimationCurve fadeAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    Engine::Transform* Content() const { return content.get(); }
    void SetAnimationDuration(float seconds) { animationDuration_ = seconds; }
    void SetOffset(float offset) { offset_ = offset; }

    // Ends when scale, move and fade have all ended.
    Fibers::Routine Play();

private:
    Fibers::Routine Fade(float seconds);

    float animationDuration_ = 1.0f;
    float offset_ = 0.0f;
};

} // namespace KorvaneModules::KorvaneUI
