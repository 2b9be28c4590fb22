/*
 * Plays, freezes and waits on single animator states. Both waiting routines poll IsFinished once
 * per step and hold a Ref, which tells them when the animator is gone.
 */
#include "board/visuals/animator_helpers/AnimatorExtensions.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Ref.h"

namespace Sollery::BoardEngine {

void AnimatorExtensions::PlayFromStart(Engine::Animator& animator, int hash, int layer) {
    animator.Play(hash, layer, 0.0f);
    // Undoes the zero speed that SetToStartOfAnimation leaves behind.
    animator.SetSpeed(1.0f);
}

void AnimatorExtensions::SetToStartOfAnimation(Engine::Animator& animator, int hash, int layer) {
    animator.Play(hash, layer, 0.0f);
    animator.SetSpeed(0.0f);
}

bool AnimatorExtensions::IsFinished(const Engine::Animator& animator, int hash, int layer) {
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(layer);
    // A normalized time of 1 is one full pass, so a looping state counts as finished after its
    // first.
    return info.shortNameHash == hash && info.normalizedTime >= 1.0f && !animator.IsInTransition(layer);
}

// Keeps the current speed, so an animator frozen at zero keeps this waiting.
Fibers::Routine AnimatorExtensions::PlayWithNoSpeedChange(Engine::Animator* animator, int hash, int layer) {
    const Engine::Ref<Engine::Animator> alive = animator;
    animator->Play(hash, layer, 0.0f);
    // An animator destroyed while waiting ends the wait.
    while (alive && !IsFinished(*animator, hash, layer))
        co_yield nullptr;
}

Fibers::Routine AnimatorExtensions::PlayUntilEnd(Engine::Animator* animator, int hash, int layer,
                                                 float animatorSpeedStart, float animatorSpeedEnd) {
    const Engine::Ref<Engine::Animator> alive = animator;
    animator->SetSpeed(animatorSpeedStart);
    animator->Play(hash, layer, 0.0f);
    while (alive && !IsFinished(*animator, hash, layer))
        co_yield nullptr;
    // The loop also ends when the animator is destroyed, hence the second check.
    if (alive) animator->SetSpeed(animatorSpeedEnd);
}

} // namespace Sollery::BoardEngine
