/*
 * Prepares collected goal pieces for display and runs their flights to the goal. Initialize sets
 * skin, pose or visible object for a colour, and Animate is a routine that moves the piece step by
 * step. Every Animate here ends by calling TriggerOnAnimatingGoalPieceDone, which must stay behind
 * the last yield so that the landing is reported only after the visuals are through. Most setup is
 * written to put a piece back into its starting state, since an object may fly more than once.
 * Empty references and empty animation names skip their step instead of stopping the flight.
 */
#include "board/visuals/goals/AnimatedGoalPieces.h"

#include "base/random/EngineRandom.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

namespace {

// An empty skin name leaves the current skin in place, so a colour without a skin keeps whatever
// the skeleton wore before.
void SetSkin(Engine::Skeletal::SkeletonAnimation* spine, const std::string& skinName) {
    if (spine == nullptr || !spine->IsValid() || skinName.empty()) return;
    spine->Skeleton().SetSkin(skinName);
}

// Shifts x and y only; the depth of the start point is kept.
Engine::Vector3 WithOffset(Engine::Vector3 from, Engine::Vector2 offset) {
    return {from.x + offset.x, from.y + offset.y, from.z};
}

} // namespace

// ---- skeleton goal pieces -----------------------------------------------------------------------

void SpineAnimatingGoalPiece::Initialize(MatchColors) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        skeleton != nullptr && !initialAnimation.empty())
        SpineExtensions::PlayAnimation(*skeleton, 0, initialAnimation, initialAnimationLoops, false);
}

Fibers::Routine SpineAnimatingGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    // The animation is started, not awaited, so it plays alongside the flight yielded next. It
    // starts before the delay handed to the goal animator.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        skeleton != nullptr && !animationName.empty())
        SpineExtensions::PlayAnimation(*skeleton, 0, animationName, animationLoops, false);
    co_yield goalAnimator.Animate(transform(), nullptr, WithOffset(parameters.From, initialOffset),
                                  parameters.To, parameters.GoalSize, parameters.Delay, 1.0f);
    parameters.TriggerOnAnimatingGoalPieceDone();
}

void ColorableSpineAnimatingGoalPiece::Initialize(MatchColors colors) {
    SetSpriteColor(colors);
}

// Used by Initialize and open to later callers as well, so a recolouring touches the skin and
// leaves the running animation alone.
void ColorableSpineAnimatingGoalPiece::SetSpriteColor(MatchColors colors) {
    SetSkin(spine.get(), skinsData.GetSkinName(colors));
}

void ColorableSpineStaticGoalPiece::Initialize(MatchColors colors) {
    SetSkin(spine.get(), skinsData.GetSkinName(colors));
}

// ---- the coloured blocker with gravity ----------------------------------------------------------

void ColoredBlockerWithGravityCollectAnimatingGoal::Initialize(MatchColors colors) {
    // Exactly one of the two looks is shown: the sprite for None, the skeleton for a colour. Both
    // are set on each call, so a piece that changes from one kind to the other doesn't keep the
    // old look.
    const bool coloured = colors != MatchColors::None;
    if (Engine::GameObject* sprite = multiColoredSpriteObject.get()) sprite->SetActive(!coloured);
    if (Engine::GameObject* spineLook = spineObject.get()) spineLook->SetActive(coloured);
    if (!coloured) return;
    Engine::Skeletal::SkeletonAnimation* look = skeleton.get();
    SetSkin(look, skinsData.GetSkinName(colors));
    // Jumps straight to the end pose of the animation, so the piece shows a still pose and nothing
    // has to play.
    if (look != nullptr && !defaultAnimationState.empty())
        SpineExtensions::SetToAnimationEndTimeInstantly(*look, 0, defaultAnimationState);
}

Fibers::Routine
ColoredBlockerWithGravityCollectAnimatingGoal::Animate(VisualAnimatingGoalPieceParams parameters) {
    co_yield goalAnimator.Animate(transform(), nullptr, parameters.From, parameters.To, parameters.GoalSize,
                                  parameters.Delay, 1.0f);
    parameters.TriggerOnAnimatingGoalPieceDone();
}

// ---- particles ----------------------------------------------------------------------------------

Fibers::Routine ParticleSystemAnimatingGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    co_yield goalAnimator.Animate(transform(), nullptr, parameters.From, parameters.To, parameters.GoalSize,
                                  parameters.Delay, 1.0f);
    // Stopping comes after the flight, so particles are emitted all the way to the goal. The true
    // flag takes in child systems, as it does in the IsAlive test below; both must agree, or the
    // wait would end on a different set of particles than the one stopped.
    if (Engine::ParticleSystem* particles = particleSystem.get())
        particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    // The live particles go on to the end of their lives; the piece lands with the last of them.
    while (particleSystem && particleSystem->IsAlive(true))
        co_yield nullptr;
    parameters.TriggerOnAnimatingGoalPieceDone();
}

// ---- parts on splines ---------------------------------------------------------------------------

void SpineAnimatingAndMoveTransformsGoalPiece::Initialize(MatchColors) {
    if (spineGoalAnim.empty()) return;
    // A part that flew last time follows the skeleton again: it no longer moves its bone, and it
    // goes back to the bone's place rather than start the next flight where the last one ended.
    for (const Engine::Ref<Engine::Transform>& target : targetTransforms)
        if (Engine::Transform* part = target.get())
            if (auto* bone = part->gameObject()->GetComponent<Engine::Skeletal::BoneComponent>()) {
                bone->overrideAlpha = 0.0f;
                bone->SetMode(Engine::Skeletal::BoneComponent::Mode::Follow);
            }
    // Posed after the parts were set to follow again, so that they take their places from this
    // pose.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, spineGoalAnim);
}

Fibers::Routine SpineAnimatingAndMoveTransformsGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    transform()->SetLocalScale(transform()->localScale() * startScaleFactor);
    // The start factor is already applied here, so the piece waits out its delay at its starting
    // size.
    co_yield Fibers::FiberHelper::Wait(parameters.Delay);
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        skeleton != nullptr && !spineAnim.empty())
        co_yield SpineExtensions::PlayUntilEnd(skeleton, spineAnim);
    // The animators live in this frame for as long as their routines run.
    std::vector<std::unique_ptr<TransformOnSplineAnimator>> animators;
    std::vector<Fibers::Routine> flights;
    for (std::size_t i = 0; i < targetTransforms.size(); ++i) {
        // The position is read after the animation has played to its end, so each part takes off
        // from where the animation left it.
        Engine::Transform* part = targetTransforms[i].get();
        if (part == nullptr) continue;
        // Each animator sits on the heap, so growing the vector moves only the pointers and a
        // routine already created keeps a valid animator.
        animators.push_back(std::make_unique<TransformOnSplineAnimator>(targetTransforms[i], settings));
        // The delay counts list slots, not flying parts: with 0.1 between movements and slot 1
        // empty, slots 0 and 2 start at 0 and 0.2.
        flights.push_back(animators.back()->Animate(part->position(), parameters.To, 1.0f, endScaleFactor,
                                                    delayBetweenSplineMovements * static_cast<float>(i)));
    }
    // Runs the flights side by side and goes on when they are done, so the landing is reported
    // once for the whole piece and not once per part.
    co_yield Fibers::FiberHelper::RunParallel(std::move(flights));
    parameters.TriggerOnAnimatingGoalPieceDone();
}

// ---- the wobbling flight ------------------------------------------------------------------------

void WobbleAnimatingGoalPiece::SetSortingOrder(int order) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    if (auto* renderer = skeleton->gameObject()->GetComponent<Engine::MeshRenderer>())
        renderer->SetSortingOrder(order);
}

void WobbleAnimatingGoalPiece::Initialize(MatchColors colors) {
    currentColor = colors;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // Animate leaves a looping animation on track 0 and may have changed the sorting order; both
    // are reset before the piece is dressed again.
    if (skeleton != nullptr && skeleton->IsValid()) skeleton->AnimationState().ClearTrack(0);
    SetSortingOrder(0);
    if (skinsData) {
        std::string skinName = skinsData->GetSkinName(currentColor);
        // The fallback applies only when there is skin data but no skin for this colour. Without
        // skin data the skin isn't touched.
        if (skinName.empty()) skinName = fallbackSkinName;
        SetSkin(skeleton, skinName);
    }
    if (skeleton != nullptr && !initialSpineAnimationName.empty())
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, initialSpineAnimationName);
}

// Cuts the straight way into equal steps and pushes the inner nodes sideways by a random amount. A
// way of length 4.5 with one node per 1.0 gives a count of 5, hence six nodes, four of them
// wobbled.
std::shared_ptr<Spline> WobbleAnimatingGoalPiece::MakeSpline(Engine::Vector3 from, Engine::Vector3 to) const {
    const Engine::Vector2 start(from.x, from.y);
    const Engine::Vector2 way(to.x - from.x, to.y - from.y);
    const float length = way.magnitude();
    const float quotient = std::ceil(length / distancePerNode);
    // At least two steps, so there is always an inner node to wobble. A zero node distance makes
    // the quotient infinite or NaN, which must not be cast to int; it also falls back to 2.
    const int count = std::isfinite(quotient) ? std::max(2, static_cast<int>(quotient)) : 2;
    // Offsets the nodes the same way as the part flights do.
    const Engine::Vector2 normal =
        TransformOnSplineAnimator::GetMovementNormal(start, Engine::Vector2(to.x, to.y));
    KorvaneModules::Random::EngineRandom random;
    auto spline = std::make_shared<Spline>();
    for (int i = 0; i <= count; ++i) {
        const float share = std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.0f, 1.0f);
        Engine::Vector2 point = start + way * share;
        // The first and last node stay exact, so the flight begins at the start and lands on the
        // goal.
        if (i > 0 && i < count) {
            const float r1 = random.GetNextFloat();
            const float r2 = random.GetNextFloat();
            // One draw picks the size, the other the side. For a range of 0.2 to 0.6, r1 = 0.5
            // gives 0.4, and r2 = 0.3 turns it into -0.4.
            float offset = minMaxWobbleOffset.x + (minMaxWobbleOffset.y - minMaxWobbleOffset.x) * r1;
            if (r2 < 0.5f) offset = -offset;
            point += normal * offset;
        }
        spline->Nodes.push_back(point);
    }
    spline->MakeDirty();
    spline->CalculateSpline();
    return spline;
}

Fibers::Routine WobbleAnimatingGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    const Engine::Vector3 from = parameters.From;
    const Engine::Vector3 to = parameters.To;
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        skeleton != nullptr && !spineAnim.empty()) {
        SpineExtensions::PlayAnimation(*skeleton, 0, spineAnim, true, false);
        // The order changes only together with a started flight animation; Initialize puts it back
        // to 0.
        if (shouldSetSpineSortingOrder) SetSortingOrder(spineSortingOrder);
    }
    const Engine::Vector3 scale = transform()->localScale();
    // Both factors are relative to the scale found here, and x and y are restored to it after the
    // flight, so the factors don't build up over repeated flights.
    const Engine::Vector2 saved(scale.x, scale.y);
    const Engine::Vector2 startScale = saved * startScaleFactor;
    const Engine::Vector2 endScale = saved * endScaleFactor;
    spline_ = MakeSpline(from, to);
    transform()->SetPosition(from);
    co_yield Fibers::FiberHelper::Wait(parameters.Delay);
    // The local pointer, also captured by the lambda, keeps this flight on its own spline even if
    // spline_ is replaced meanwhile.
    const std::shared_ptr<Spline> spline = spline_;
    const float splineLength = spline->FullLength();
    const float distance = Engine::Vector2(to.x - from.x, to.y - from.y).magnitude();
    // Time follows the straight distance, not the spline length, so random wobble doesn't change
    // it. With a base distance of 4, multipliers limited to 0.5 and 1.2 and a move duration of
    // 0.5, a distance of 6 gives 1.5, clamped to 1.2, and so 0.6.
    const float duration =
        std::clamp(distance / configuration.BaseDistanceForDurationCalculation(),
                   configuration.MinDurationMultiplier(), configuration.MaxDurationMultiplier()) *
        configuration.MoveDuration();
    const auto z = static_cast<float>(forcedPositionZ);
    co_yield FiberAnimation::Animate(
        duration, movementCurve,
        [this, spline, splineLength, startScale, endScale, z](float t) {
            Engine::Vector2 p;
            Engine::Vector2 q;
            spline->EvaluateTwoPositions(splineLength * t, p, q);
            transform()->SetPosition({p.x, p.y, z});
            // Only the size clamps t; the position above takes it as it comes, so a movement curve
            // that overshoots 1 doesn't overshoot the end size.
            const Engine::Vector2 size = startScale + (endScale - startScale) * std::clamp(t, 0.0f, 1.0f);
            transform()->SetLocalScale({size.x, size.y, 0.0f});
            // The angle of the direction from q to p in degrees. A difference of (1, 1) gives 45,
            // and the default forward offset of 35 turns the piece to 80.
            const float heading = std::atan2(p.y - q.y, p.x - q.x) * 180.0f / std::numbers::pi_v<float>;
            transform()->SetLocalEulerAngles({0.0f, 0.0f, heading + forwardAngleOffset});
        },
        false);
    transform()->SetLocalScale({saved.x, saved.y, 0.0f});
    parameters.TriggerOnAnimatingGoalPieceDone();
}

} // namespace BoardEngine
