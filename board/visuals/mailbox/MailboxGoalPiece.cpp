/*
 * Plays a collected item's trip as one coroutine with two stages: a pop-up above the start point,
 * then a curved flight to the goal slot. Animate measures the piece first, runs AnimateOutOfBox
 * and AnimateToGoalUI in turn, and then restores the scale and reports that it is done. The
 * shadow's colour runs in opposite directions in the two stages, from final to start and back
 * again. The flight's path and scale data are members that are refilled for each flight, so an
 * instance can run only one flight at a time.
 */
#include "board/visuals/mailbox/MailboxGoalPiece.h"

#include "board/visuals/motion_utilities/MotionUtilities.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

// The path and scale objects belong to one instance, because AnimateToGoalUI writes its control
// points into them. The copy constructor clones the configuration and path, which must not be null
// in the source, but builds fresh scale data instead of taking over the source's.
MailboxVisualAnimatingGoalPiece::MailboxVisualAnimatingGoalPiece()
    : configuration(std::make_shared<AnimatingGoalPieceConfiguration>()),
      bezierData(std::make_shared<FlyingCubicBezierGoal>()),
      scalingAnimationData(
          std::make_shared<Sollery::BoardEngine::DefaultGoalScalingAnimation>(1.0f, 1.0f, true)) {}

// Each copy flies its own path.
MailboxVisualAnimatingGoalPiece::MailboxVisualAnimatingGoalPiece(const MailboxVisualAnimatingGoalPiece& other)
    : VisualAnimatingGoalPiece(other), outOfBoxStartTargetOffset(other.outOfBoxStartTargetOffset),
      outOfBoxEndTargetOffset(other.outOfBoxEndTargetOffset),
      outOfBoxMovementCurve(other.outOfBoxMovementCurve), shadowStartPosition(other.shadowStartPosition),
      shadowStartColor(other.shadowStartColor), shadowFinalColor(other.shadowFinalColor),
      shadowColorCurve(other.shadowColorCurve), shadow(other.shadow),
      configuration(std::make_shared<AnimatingGoalPieceConfiguration>(*other.configuration)),
      bezierData(std::make_shared<FlyingCubicBezierGoal>(*other.bezierData)),
      scalingAnimationData(
          std::make_shared<Sollery::BoardEngine::DefaultGoalScalingAnimation>(1.0f, 1.0f, true)) {}

float MailboxVisualAnimatingGoalPiece::GetPieceWorldHeight() const {
    if (const VisualSprite* drawn = shadow.get())
        if (const Engine::SpriteRenderer* renderer = drawn->Renderer()) {
            // extents is half the size, hence the doubling: 0.4 gives a height of 0.8. Without a
            // positive height the world scale is used, as an absolute value so that a mirrored
            // piece still pops upwards.
            const float height = renderer->bounds().extents.y;
            if (height > 0.0f) return height * 2.0f;
        }
    return std::abs(transform()->lossyScale().y);
}

float MailboxVisualAnimatingGoalPiece::FlightDuration(Engine::Vector3 from, Engine::Vector3 to) const {
    const AnimatingGoalPieceConfiguration& c = *configuration;
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // The duration grows with the distance in x and y: half the base distance gives half of
    // MoveDuration, unless the minimum multiplier is higher. A base of zero or less counts as 1,
    // which avoids dividing by zero. The minimum multiplier must not exceed the maximum, as
    // std::clamp requires.
    const float base =
        c.BaseDistanceForDurationCalculation() > 0.0f ? c.BaseDistanceForDurationCalculation() : 1.0f;
    return c.MoveDuration() *
           std::clamp(distance / base, c.MinDurationMultiplier(), c.MaxDurationMultiplier());
}

Fibers::Routine MailboxVisualAnimatingGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    // Height and scale are read before the pop-up starts, since it shrinks the piece to almost
    // nothing. With the default offsets 0 and 1 and a height of 0.8, the piece rises from From to
    // 0.8 above it.
    const float height = GetPieceWorldHeight();
    const Engine::Vector3 restScale = transform()->localScale();
    const Engine::Vector3 popStart =
        parameters.From + Engine::Vector3{0.0f, height * outOfBoxStartTargetOffset, 0.0f};
    const Engine::Vector3 popEnd =
        parameters.From + Engine::Vector3{0.0f, height * outOfBoxEndTargetOffset, 0.0f};
    const Engine::Vector3 endScale{parameters.GoalSize.x, parameters.GoalSize.y, restScale.z};
    co_yield AnimateOutOfBox(popStart, popEnd, restScale);
    co_yield AnimateToGoalUI(popEnd, parameters.To, restScale, endScale);
    // The flight leaves the piece at the goal's size, so its own scale is put back before
    // listeners hear that it is done.
    transform()->SetLocalScale(restScale);
    parameters.TriggerOnAnimatingGoalPieceDone();
}

Fibers::Routine MailboxVisualAnimatingGoalPiece::AnimateOutOfBox(Engine::Vector3 startPoint,
                                                                 Engine::Vector3 outOfBoxTarget,
                                                                 Engine::Vector3 targetScale) {
    if (VisualSprite* drawn = shadow.get()) drawn->transform()->SetLocalPosition(shadowStartPosition);
    const auto& keys = outOfBoxMovementCurve.keys();
    // A curve without keys gives a duration of 0: the loop then runs once, sets the pose and
    // leaves without yielding.
    const float duration = keys.empty() ? 0.0f : keys.back().time;
    Engine::Transform* t = transform();
    // Both tweens share the pop-up's clock.
    for (float elapsed = 0.0f;;) {
        elapsed = std::min(elapsed + Engine::Time::deltaTime(), duration);
        const float v = outOfBoxMovementCurve.Evaluate(elapsed);
        // Only the scale is clamped. A curve value of 1.1 carries the piece a tenth past its
        // target while its size stays at full.
        const float c = std::clamp(v, 0.0f, 1.0f);
        t->SetPosition(startPoint + (outOfBoxTarget - startPoint) * v);
        t->SetLocalScale({targetScale.x * c, targetScale.y * c, 0.0f});
        const float linear = duration > 0.0f ? elapsed / duration : 1.0f;
        // The shadow follows plain time, not the movement curve. With the default colours its
        // alpha rises from 0 to 0.5 and is 0.25 halfway.
        SetShadowColor(Engine::Color::Lerp(shadowFinalColor, shadowStartColor, linear));
        if (elapsed >= duration) break;
        co_yield nullptr;
    }
}

Fibers::Routine MailboxVisualAnimatingGoalPiece::AnimateToGoalUI(Engine::Vector3 from, Engine::Vector3 to,
                                                                 Engine::Vector3 startScale,
                                                                 Engine::Vector3 endScale) {
    const float duration = FlightDuration(from, to);
    // The control points have to be in place before the movement and scaling below start to use
    // them.
    bezierData->SetControlPoints(from, to);
    scalingAnimationData->SetControlPoints(startScale, endScale);
    Engine::Ref<Engine::Transform> self = transform();
    // The piece is passed as a parameter because parameters are copied into the coroutine's frame,
    // whereas captures would live in the lambda object and depend on its lifetime.
    auto shadowFade = [](MailboxVisualAnimatingGoalPiece* piece, float seconds) -> Fibers::Routine {
        for (float elapsed = 0.0f; elapsed < seconds;) {
            elapsed = std::min(elapsed + Engine::Time::deltaTime(), seconds);
            const float v = std::clamp(piece->shadowColorCurve.Evaluate(elapsed / seconds), 0.0f, 1.0f);
            piece->SetShadowColor(Engine::Color::Lerp(piece->shadowStartColor, piece->shadowFinalColor, v));
            co_yield nullptr;
        }
        // This sets the exact end colour even if the curve does not finish at 1, or if a duration
        // of zero skipped the loop and its division.
        piece->SetShadowColor(piece->shadowFinalColor);
    };
    // The three routines share one duration, so path, size and shadow are timed to end together.
    co_yield Fibers::FiberHelper::RunParallel(
        TransformMoveUtility::MoveOnCubicBezierCurve(self, bezierData, duration),
        ScaleAnimationUtility::ScaleWithData(self, scalingAnimationData, duration),
        shadowFade(this, duration));
}

// The shadow is optional: without one, colour changes do nothing and the piece still flies.
void MailboxVisualAnimatingGoalPiece::SetShadowColor(Engine::Color color) {
    if (VisualSprite* drawn = shadow.get()) drawn->SetColor(color);
}

} // namespace BoardEngine
