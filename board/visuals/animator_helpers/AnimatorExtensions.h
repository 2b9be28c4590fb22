#pragma once

#include "core/fibers/Routine.h"

#include <string>

namespace Engine {
class Animator;
}

namespace Sollery::BoardEngine {

// Marks a field that picks a state of the animator held by another field; read only by tools.
struct AnimationAttribute {
    AnimationAttribute() = default;
    explicit AnimationAttribute(std::string animatorFieldName)
        : AnimatorFieldName(std::move(animatorFieldName)) {}
    std::string AnimatorFieldName;
};

// One animator state by short-name hash and layer: played from its start, frozen on its first
// frame, or played until it has finished. The waiting forms run in the caller's fiber, one step a
// rendered frame; the animator must outlive them.
class AnimatorExtensions {
public:
    static void PlayFromStart(Engine::Animator& animator, int hash, int layer);
    static void SetToStartOfAnimation(Engine::Animator& animator, int hash, int layer);
    static Fibers::Routine PlayWithNoSpeedChange(Engine::Animator* animator, int hash, int layer);
    static Fibers::Routine PlayUntilEnd(Engine::Animator* animator, int hash, int layer,
                                        float animatorSpeedStart, float animatorSpeedEnd);
    // The layer's current state is this one, at or past its end, and not leaving it.
    static bool IsFinished(const Engine::Animator& animator, int hash, int layer);
};

} // namespace Sollery::BoardEngine
