#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace Client::CanvasElements {

class FeatureButtonTokenLabelAnimator;
class FeatureButtonTokenVisualAnimator;

// A side button's reward moment: one token pops in, its amount label slides in and bounces, then
// the token flies into the button while the label fades, with a burst at the arrival. However the
// flight ends, even with the caller's fiber terminated, the token and the label are hidden.
class FeatureButtonFlyingTokensAnimator final : public Engine::ScriptBehaviour {
public:
    FeatureButtonFlyingTokensAnimator() = default;

    // Template settings; the particle system is optional.
    Engine::Ref<FeatureButtonTokenVisualAnimator> tokenAnimator;
    Engine::Ref<FeatureButtonTokenLabelAnimator> labelAnimator;
    Engine::Ref<Engine::ParticleSystem> tokenReachedButtonParticleSystem;

    // One token whatever the amount; the amount shows only in the label.
    Fibers::Routine AnimateTokens(int tokensGiven);
};

// One bounce of a side button: its scale swells along the curve (S × (1 + curve value)) and is
// put back exactly at the starting scale however the bounce ends.
class FeatureButtonBounceAnimator final : public Engine::ScriptBehaviour {
public:
    FeatureButtonBounceAnimator() = default;

    // Template settings.
    Engine::Ref<Engine::Transform> buttonTransform;
    Engine::AnimationCurve bounceAnimationCurve;
    float bounceAnimationDuration = 0.35f;

    Fibers::Routine Animate();
};

} // namespace Client::CanvasElements
