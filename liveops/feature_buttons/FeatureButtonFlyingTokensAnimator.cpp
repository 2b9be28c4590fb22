/*
 * Plays two side-button effects as fiber routines: the reward sequence, which hands the token and
 * label motion to their own animators and only orders the phases, and the button's scale bounce.
 * Both register their cleanup before the first animation, so ending the fiber midway still leaves
 * a tidy button.
 */
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "liveops/feature_buttons/FeatureButtonTokenLabelAnimator.h"
#include "liveops/feature_buttons/FeatureButtonTokenVisualAnimator.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

namespace Client::CanvasElements {

Fibers::Routine FeatureButtonFlyingTokensAnimator::AnimateTokens(int tokensGiven) {
    // The refs are resolved again with get() in each phase, because either object may be destroyed
    // while the routine is suspended; a missing one just drops its share.
    const Engine::Ref<FeatureButtonTokenVisualAnimator> token = tokenAnimator;
    const Engine::Ref<FeatureButtonTokenLabelAnimator> label = labelAnimator;
    if (FeatureButtonTokenLabelAnimator* amount = label.get()) amount->SetAmount(tokensGiven);
    co_yield Fibers::Fiber::OnExit{[token, label] {
        if (FeatureButtonTokenVisualAnimator* shown = token.get()) shown->Teardown();
        if (FeatureButtonTokenLabelAnimator* shown = label.get()) shown->Teardown();
    }};
    if (FeatureButtonTokenVisualAnimator* flown = token.get()) co_yield flown->AnimateIn();
    if (FeatureButtonTokenLabelAnimator* landed = label.get()) co_yield landed->AnimateIn();
    std::vector<Fibers::Routine> out;
    if (FeatureButtonTokenVisualAnimator* flown = token.get())
        out.push_back(flown->AnimateOut([burst = tokenReachedButtonParticleSystem] {
            if (Engine::ParticleSystem* played = burst.get()) played->Play();
        }));
    if (FeatureButtonTokenLabelAnimator* faded = label.get()) out.push_back(faded->AnimateOut());
    co_yield Fibers::FiberHelper::RunParallel(std::move(out));
}

Fibers::Routine FeatureButtonBounceAnimator::Animate() {
    const Engine::Ref<Engine::Transform> button = buttonTransform;
    const Engine::Transform* bounced = button.get();
    if (bounced == nullptr) co_return;
    const Engine::Vector3 rest = bounced->localScale();
    co_yield Fibers::Fiber::OnExit{[button, rest] {
        if (Engine::Transform* restored = button.get()) restored->SetLocalScale(rest);
    }};
    // The target of twice the rest scale makes the curve value the added share: at rest 0.8, a
    // curve value of 0.5 gives 1.2. A curve that does not return to 0 ends off the rest scale, and
    // the exit handler corrects that.
    co_yield FiberAnimation::ScaleTransform(button, rest, rest * 2.0f, bounceAnimationCurve,
                                            bounceAnimationDuration);
}

} // namespace Client::CanvasElements
