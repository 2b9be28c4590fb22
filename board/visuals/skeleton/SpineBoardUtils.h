#pragma once

#include "base/random/IRandom.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "core/fibers/Routine.h"

#include <string>

namespace Engine::Skeletal {
class SkeletonAnimation;
}

namespace BoardEngine {

// Switches a piece view's skeleton on or off and puts it into a known pose. A switched-off
// skeleton keeps drawing its last pose.
struct SpineBoardUtils {
    using SkeletonAnimation = Engine::Skeletal::SkeletonAnimation;

    // Enabling with mustClearState also empties every track; disabling never clears.
    static void SetEnabledState(SkeletonAnimation& skeletonAnimation, bool isEnabled, bool mustClearState);
    // Then shows the pose `time` seconds into `animationName` on track 0, enabling or not.
    static void SetEnabledStateAndAnimationTime(SkeletonAnimation& skeletonAnimation, bool isEnabled,
                                                const std::string& animationName, float time,
                                                bool mustClearState);
    // The clearing waits one frame after the switch.
    static Fibers::Routine SetEnabledStateAndWaitForFrame(SkeletonAnimation* skeletonAnimation,
                                                          bool isEnabled, bool mustClearState);
    // Enabling poses at once, then one frame passes.
    static Fibers::Routine SetEnabledStateAndForceUpdate(SkeletonAnimation* skeletonAnimation,
                                                         bool isEnabled);
};

// Draws from an asset's range with the given view stream, never a board's rules stream.
struct RangeExtension {
    static float GetRandom(KorvaneModules::Random::IRandom& random, const Range<float>& range);
};

} // namespace BoardEngine
