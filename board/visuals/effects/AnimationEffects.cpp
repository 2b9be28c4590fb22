/*
 * Runs a skeleton animation or an animation clip as a fiber routine that stays alive for the play
 * time it works out. The skeleton effect settles its skin first, waits out its delay, shows the
 * object, plays and hides it again. The clip effect rewinds, plays and waits for the clip's
 * length. An unset skeleton or animator is a template error and throws.
 */
#include "board/visuals/effects/AnimationEffects.h"

#include "board/visuals/effects/EffectParameterReading.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"

namespace BoardEngine {

namespace Params = EffectParameterReading;

// An empty list keeps the skin of the last run, a null element clears it, and anything but a
// string throws.
Fibers::Routine BoardSpineEffect::AnimationLogic(const EffectParameters& parameters) {
    if (!parameters.empty()) {
        if (Params::IsNull(parameters, 0))
            skinName_.clear();
        else
            skinName_ = Params::Require<std::string>(parameters, 0, "BoardSpineEffect");
    }
    if (!spine)
        throw System::NullReferenceException("BoardSpineEffect '" + gameObject()->name() +
                                             "' has no skeleton.");
    if (!skinName_.empty() && spine->IsValid()) spine->Skeleton().SetSkin(skinName_);
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    // The skeleton may have gone during the delay, so it is checked again before use.
    if (!spine) co_return;
    spine->gameObject()->SetActive(true);
    const auto entry = SpineExtensions::PlayAnimation(*spine, 0, animationName, false, false);
    float length = duration;
    if (entry) {
        entry->SetTimeScale(animationTimeScale);
        // Without a positive duration the animation's own length counts: 2 s at time scale 2 waits
        // 1 s. A time scale of 0 is kept out of the division.
        if (!(length > 0.0f) && entry->Animation() && animationTimeScale != 0.0f)
            length = entry->Animation()->Duration() / animationTimeScale;
    }
    co_yield Fibers::FiberHelper::Wait(length);
    if (spine) spine->gameObject()->SetActive(false);
}

Fibers::Routine BoardAnimationEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    if (!animator)
        throw System::NullReferenceException("BoardAnimationEffect '" + gameObject()->name() +
                                             "' has no animation.");
    float length = 0.0f;
    if (Engine::Animation::State* state = animator->GetState(animationName)) {
        state->time = 0.0f;
        animator->Sample(0.0f);
        length = state->length();
    }
    animator->Play(animationName);
    if (particles) particles->Play();
    co_yield Fibers::FiberHelper::Wait(length);
}

} // namespace BoardEngine
