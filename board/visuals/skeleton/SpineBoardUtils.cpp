/*
 * Switches skeletons on and off, optionally clearing their state, either at once or as routines
 * that let a frame pass. The routines hold the skeleton through a Ref and end straight away when
 * given none. A random draw from a float range sits alongside.
 */
#include "board/visuals/skeleton/SpineBoardUtils.h"

#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Ref.h"

namespace BoardEngine {

void SpineBoardUtils::SetEnabledState(SkeletonAnimation& skeletonAnimation, bool isEnabled,
                                      bool mustClearState) {
    skeletonAnimation.SetEnabled(isEnabled);
    if (isEnabled && mustClearState) skeletonAnimation.ClearState();
}

void SpineBoardUtils::SetEnabledStateAndAnimationTime(SkeletonAnimation& skeletonAnimation, bool isEnabled,
                                                      const std::string& animationName, float time,
                                                      bool mustClearState) {
    SetEnabledState(skeletonAnimation, isEnabled, mustClearState);
    // Comes after the switch, because a clear would wipe the pose set here.
    SpineExtensions::SetToAnimationTimeInstantly(skeletonAnimation, 0, animationName, time);
}

Fibers::Routine SpineBoardUtils::SetEnabledStateAndWaitForFrame(SkeletonAnimation* skeletonAnimation,
                                                                bool isEnabled, bool mustClearState) {
    const Engine::Ref<SkeletonAnimation> skeleton(skeletonAnimation);
    if (!skeleton) co_return;
    skeleton->SetEnabled(isEnabled);
    co_yield nullptr;
    if (isEnabled && mustClearState) {
        // The skeleton may have been destroyed during the yielded frame, so the Ref is asked
        // again.
        if (SkeletonAnimation* s = skeleton.get()) s->ClearState();
    }
}

Fibers::Routine SpineBoardUtils::SetEnabledStateAndForceUpdate(SkeletonAnimation* skeletonAnimation,
                                                               bool isEnabled) {
    const Engine::Ref<SkeletonAnimation> skeleton(skeletonAnimation);
    if (!skeleton) co_return;
    skeleton->SetEnabled(isEnabled);
    // A zero time step applies the pose without moving the animation forward, so the frame that
    // follows does not show the old one.
    if (isEnabled) skeleton->Update(0.0f);
    co_yield nullptr;
}

float RangeExtension::GetRandom(KorvaneModules::Random::IRandom& random, const Range<float>& range) {
    return random.RangeFloat(range.MinValue(), range.MaxValue());
}

} // namespace BoardEngine
