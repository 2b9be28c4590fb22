#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <functional>

namespace Client::CanvasElements {

// The token that flies into a feature side button: it pops in at its spawn point, bounces, then
// flies along a quadratic Bézier curve into the button while it fades. Its routines are yielded by
// the caller, which also tears it down.
class FeatureButtonTokenVisualAnimator final : public Engine::ScriptBehaviour {
public:
    FeatureButtonTokenVisualAnimator() = default;

    // Template settings. The two sound effects are optional components implementing
    // IPlayableSoundEffect.
    Engine::Ref<Engine::GameObject> tokenVisuals;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Component> tokenCreatedSoundEffect;
    Engine::Ref<Engine::Component> tokenReachedFeatureButtonSoundEffect;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::AnimationCurve scaleInAnimationCurve;
    float inAnimationDuration = 0.3f;
    Engine::Ref<Engine::Transform> endPoint;
    Engine::Ref<Engine::Transform> bezierPoint;
    float outAnimationDuration = 0.6f;
    float tokenToButtonDelayPercentage = 0.8f;
    Engine::Vector3 scaleOut = Engine::Vector3::one;
    Engine::AnimationCurve scaleOutAnimationCurve;
    Engine::AnimationCurve moveOutAnimationCurve;

    // Places the token at its spawn point and pops it in, then plays the creation sound.
    Fibers::Routine AnimateIn();
    // Bounces, then flies into the button while fading; `tokenReachedFeatureButton` (may be empty)
    // is called part-way, and the arrival sound plays once all of it has ended.
    Fibers::Routine AnimateOut(std::function<void()> tokenReachedFeatureButton);
    void Teardown();

protected:
    void Start() override;

private:
    Fibers::Routine Flight();
    Fibers::Routine ArrivalTimer(float delay, std::function<void()> tokenReachedFeatureButton);
};

} // namespace Client::CanvasElements
