#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

namespace Client::CanvasElements {

// The amount label of a token flight ("+ 3"): it slides and fades in from its spawn point to its
// end point, bounces on landing, and fades out. Its routines are yielded by the caller, which also
// tears it down.
class FeatureButtonTokenLabelAnimator final : public Engine::ScriptBehaviour {
public:
    FeatureButtonTokenLabelAnimator() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Text> amountOfTokens;
    Engine::Ref<Engine::Transform> textTransform;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::Ref<Engine::Transform> endPoint;
    Engine::AnimationCurve moveInAnimationCurve;
    Engine::AnimationCurve scaleInAnimationCurve;
    float moveInDuration = 0.4f;
    float scaleInDuration = 0.08f;
    Engine::Vector3 landingBounceScale = Engine::Vector3::one;
    Engine::Vector3 bounceScale = Engine::Vector3::one;

    // Shows the label, still transparent, at its spawn point with the amount.
    void SetAmount(int amount);
    Fibers::Routine AnimateIn();
    Fibers::Routine AnimateOut();
    void Teardown();

private:
    Fibers::Routine Slide();
    Fibers::Routine LandingBounce();
};

} // namespace Client::CanvasElements
