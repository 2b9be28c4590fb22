/*
 * Plays the reactions to a tap on a piece that cannot be used: squeezes, wobbles, skeleton
 * animations and the effects that go with them. Each RunCustomVisuals is a routine that whoever
 * started it steps frame by frame. Those that change a scale or rotation first yield an exit
 * handler that puts it back, and only then begin to animate. Transforms are held by reference and
 * looked up again when used, since the view may go while a routine waits.
 */
#include "board/visuals/invalid_tap/InvalidTapReactions.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/invalid_tap/LogCategory.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>

namespace BoardEngine {
namespace {

using TransformRef = Engine::Ref<Engine::Transform>;

// In front of every piece, whatever depth the point has.
Engine::Vector3 InFront(float x, float y, float z) {
    // Smaller z is nearer the viewer: a depth of 2 becomes -1, and -3 becomes -4.
    return {x, y, std::min(z - 1.0f, -1.0f)};
}

// Does nothing without an effect, a board or a pool, so callers may pass an unset effect.
void SpawnEffect(const Engine::GameObject* effect, Engine::Vector3 localPosition, int layer,
                 VisualBoard* visualBoard, EffectParameters parameters) {
    if (effect == nullptr || visualBoard == nullptr || visualBoard->EffectsPool() == nullptr) return;
    visualBoard->EffectsPool()->SpawnEffectInstance(*effect, localPosition, layer, nullptr,
                                                    std::move(parameters));
}

void SpawnClickEffect(const Engine::ScriptBehaviour& owner, const Engine::GameObject* effect,
                      VisualBoard* visualBoard) {
    // A local position, so the effect lands on the component only if the pool's effects share its
    // parent space.
    const Engine::Vector3 at = owner.transform()->localPosition();
    SpawnEffect(effect, InFront(at.x, at.y, at.z), owner.gameObject()->layer(), visualBoard, {});
}

// Sets the rotation to identity rather than to the one found at the start, so a transform that
// rests at another angle would lose it.
Fibers::FiberOnExit ResetRotationOnExit(TransformRef transform) {
    return Fibers::FiberOnExit{[transform] {
        if (Engine::Transform* t = transform.get()) t->SetLocalRotation(Engine::Quaternion::identity);
    }};
}

// The curve's values are the share of `maxAngle`; a duration of 0 or less plays the curve's length.
Fibers::Routine Wobble(TransformRef transform, float maxAngle, float duration, Engine::AnimationCurve curve) {
    // Turns about z only; a curve value of 0.5 with a maxAngle of 10 gives 5 degrees.
    return FiberAnimation::RotateTransform(std::move(transform), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, maxAngle},
                                           std::move(curve), duration);
}

TransformRef OrOwn(const TransformRef& transform, const Engine::ScriptBehaviour& owner) {
    return transform ? transform : TransformRef(owner.transform());
}

} // namespace

Fibers::Routine CustomInputSqueeze::RunCustomVisuals(VisualPiece* /*visualPiece*/,
                                                     VisualBoard* /*visualBoard*/) {
    const TransformRef target = OrOwn(pivot, *this);
    if (!target) co_return;
    const Engine::Vector3 scale = target->localScale();
    // Yielded before the first change, so that stopping the routine at any later frame still
    // restores the scale.
    co_yield Fibers::FiberOnExit{[target, scale] {
        if (Engine::Transform* t = target.get()) t->SetLocalScale(scale);
    }};
    // A duration of 0 or less never enters the loop, which also keeps the division below from
    // seeing zero.
    for (float timer = 0.0f; timer < duration;) {
        Engine::Transform* t = target.get();
        if (t == nullptr) co_return;
        const float share = timer / duration;
        // The curves multiply the scale found at the start: a width of 2 with a curve value of 0.8
        // shows 1.6. Working from the current scale instead would compound the squeeze every
        // frame.
        t->SetLocalScale({scale.x * xCurve.Evaluate(share), scale.y * yCurve.Evaluate(share), scale.z});
        co_yield nullptr;
        // Read after the yield, so it is the time of the frame that resumed the routine.
        timer += Fibers::FiberEnvironment::Current().deltaTime();
    }
}

Fibers::Routine CustomInputVisualsNoReaction::RunCustomVisuals(VisualPiece* /*visualPiece*/,
                                                               VisualBoard* /*visualBoard*/) {
    // Ends at once; the component matters by being present, since it is then run in place of the
    // default wobble.
    co_return;
}

Fibers::Routine CustomPerHpInputShake::RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) {
    SpawnClickEffect(*this, clickEffect, visualBoard);
    std::int32_t hitPoints = 1;
    if (visualPiece != nullptr && visualPiece->Piece() != nullptr) {
        if (const auto* health = visualPiece->Piece()->GetState<HealthState>())
            hitPoints = health->HitPoints();
    }
    const TransformRef own(transform());
    co_yield ResetRotationOnExit(own);
    // Only an exact match counts: with entries for 1 and 3, a piece with 2 hit points does not
    // wobble. Of several entries for the same number the first is used.
    const auto shake = std::find_if(hpShakes.begin(), hpShakes.end(),
                                    [hitPoints](const HpShake& entry) { return entry.health == hitPoints; });
    if (shake == hpShakes.end()) co_return;
    co_yield Wobble(own, shake->maxAngle, shake->duration, shake->wobbleCurve);
}

Fibers::Routine LargePiecesInputShake::RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) {
    const TransformRef pivot = OrOwn(shakePivot, *this);
    if (!pivot) co_return;
    if (clickEffect != nullptr && visualPiece != nullptr) {
        // The pivot's position is relative, so it is added to the view's: a view at (4, 2, 0) with
        // a pivot at (0.5, 0.5, 0) puts the effect at (4.5, 2.5, -1).
        const Engine::Vector3 view = visualPiece->transform()->localPosition();
        const Engine::Vector3 offset = pivot->localPosition();
        SpawnEffect(clickEffect, InFront(view.x + offset.x, view.y + offset.y, view.z + offset.z),
                    gameObject()->layer(), visualBoard, {});
    }
    co_yield ResetRotationOnExit(pivot);
    co_yield Wobble(pivot, maxAngle, duration, wobbleCurve);
}

Fibers::Routine SmallPiecesInputShake::RunCustomVisuals(VisualPiece* /*visualPiece*/,
                                                        VisualBoard* visualBoard) {
    SpawnClickEffect(*this, clickEffect, visualBoard);
    const TransformRef own(transform());
    // Must come before the wobble, so that a stop in the middle does not leave the piece tilted.
    co_yield ResetRotationOnExit(own);
    co_yield Wobble(own, maxAngle, duration, wobbleCurve);
}

Fibers::Routine SpineAnimationInvalidInputVisual::RunCustomVisuals(VisualPiece* visualPiece,
                                                                   VisualBoard* visualBoard) {
    // Stays 0 when there is no skeleton or animation; the particles still play, and the routine
    // then ends without waiting.
    float wait = 0.0f;
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        skeleton->SetEnabled(true);
        // An unknown name plays (with the engine's warning) as an animation of no length.
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animation, false, false);
        if (entry != nullptr && entry->Animation() != nullptr) wait = entry->Animation()->Duration();
    } else {
        KorvaneModules::KorvaneLogging::Log::Error(InvalidTapLogging::LogCategory::Instance(), [&] {
            return "The invalid-tap skeleton of " + gameObject()->name() + " is not set";
        });
    }
    PlayTapParticles(visualPiece, visualBoard);
    // Keeps the routine alive for the animation's length, so that its owner can tell the reaction
    // is still going on.
    if (wait > 0.0f) co_yield Fibers::FiberWait(wait);
}

void SpineAnimationInvalidInputVisual::PlayTapParticles(VisualPiece* visualPiece, VisualBoard* visualBoard) {
    const IPiece* piece = visualPiece != nullptr ? visualPiece->Piece() : nullptr;
    // Looked up again for another piece, and at every tap for a piece that has no colour state.
    if (colorableState == nullptr || piece != colorablePiece_) {
        colorableState = piece != nullptr ? piece->GetState<ColorableState>() : nullptr;
        colorablePiece_ = piece;
    }
    // Read at each tap rather than stored, so a piece that changed colour gets particles of its
    // present one.
    const MatchColors colors = colorableState != nullptr ? colorableState->Colors : MatchColors::None;
    const Engine::Vector3 at = transform()->localPosition();
    for (const Engine::GameObject* particles : tapParticles)
        SpawnEffect(particles, InFront(at.x, at.y, at.z), gameObject()->layer(), visualBoard, {colors});
}

} // namespace BoardEngine
