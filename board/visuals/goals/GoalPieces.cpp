/*
 * Flies goal pieces to their slots and prepares their sprites. A sprite piece is set up by
 * Initialize, which may build a shadow, and then runs Animate, which hands the motion to its
 * animator and reports the landing through the parameters when the flight is over. The animator
 * runs path, scaling and an optional progress callback side by side for one common duration; the
 * callback moves the shadow. A small helper puts a resting piece back at its parent's origin after
 * a delay.
 */
#include "board/visuals/goals/GoalPieces.h"

#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

// Animate uses all three of these without a null check, so a default-built animator has to fill
// them.
FlyingCubicBezierGoalAnimator::FlyingCubicBezierGoalAnimator()
    : configuration(std::make_shared<AnimatingGoalPieceConfiguration>()),
      bezierData(std::make_shared<FlyingCubicBezierGoal>()),
      scalingAnimationData(
          std::make_shared<Sollery::BoardEngine::DefaultGoalScalingAnimation>(1.0f, 1.0f, true)) {}

// The path is cloned, not shared, because Animate writes each flight's ends into it: with one path
// for two pieces, the second take-off would bend the first one's course.
FlyingCubicBezierGoalAnimator::FlyingCubicBezierGoalAnimator(const FlyingCubicBezierGoalAnimator& other)
    : configuration(other.configuration),
      bezierData(other.bezierData ? std::make_shared<FlyingCubicBezierGoal>(*other.bezierData) : nullptr),
      scalingAnimationData(other.scalingAnimationData) {}

FlyingCubicBezierGoalAnimator&
FlyingCubicBezierGoalAnimator::operator=(const FlyingCubicBezierGoalAnimator& other) {
    if (this != &other) {
        configuration = other.configuration;
        bezierData = other.bezierData ? std::make_shared<FlyingCubicBezierGoal>(*other.bezierData) : nullptr;
        scalingAnimationData = other.scalingAnimationData;
    }
    return *this;
}

// The time grows with the flat distance, z left out, within the configured limits. With a base
// distance of 10, a flight of 15 has the factor 1.5, which is then clamped and multiplied by the
// move duration. The lower limit must not exceed the upper, as std::clamp is undefined otherwise.
float FlyingCubicBezierGoalAnimator::FlightDuration(Engine::Vector3 from, Engine::Vector3 to,
                                                    float speedUpMultiplier) const {
    const AnimatingGoalPieceConfiguration& c = *configuration;
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const float base = c.BaseDistanceForDurationCalculation();
    // A base of zero or less cannot be divided by, so the upper limit is taken instead.
    const float factor = base > 0.0f ? distance / base : c.MaxDurationMultiplier();
    return std::clamp(factor, c.MinDurationMultiplier(), c.MaxDurationMultiplier()) * c.MoveDuration() *
           speedUpMultiplier;
}

Fibers::Routine FlyingCubicBezierGoalAnimator::Animate(Engine::Ref<Engine::Transform> transform,
                                                       std::function<void(float)> onProgress,
                                                       Engine::Vector3 from, Engine::Vector3 to,
                                                       Engine::Vector2 goalSize, float delay,
                                                       float speedUpMultiplier) {
    if (!transform) co_return;
    const Engine::Vector3 scale = transform->localScale();
    const Engine::Vector3 startScale(scale.x, scale.y, 1.0f);
    bezierData->SetControlPoints(from, to);
    scalingAnimationData->SetControlPoints(startScale, {goalSize.x, goalSize.y, 1.0f});
    // The delay is added to the time handed to the parts, not waited out here: a flight time of
    // 0.5 with a delay of 0.2 gives each part 0.7.
    const float duration = FlightDuration(from, to, speedUpMultiplier) + delay;
    std::vector<Fibers::Routine> parts;
    parts.reserve(3);
    parts.push_back(TransformMoveUtility::MoveOnCubicBezierCurve(transform, bezierData, duration));
    parts.push_back(ScaleAnimationUtility::ScaleWithData(transform, scalingAnimationData, duration));
    if (onProgress) parts.push_back(FiberAnimation::Animate(duration, std::move(onProgress)));
    co_yield Fibers::FiberHelper::RunParallel(std::move(parts));
    // The piece gets its starting size back, with z set to 1. The reference is tested again
    // because the object can be destroyed while the flight runs.
    if (transform) transform->SetLocalScale(startScale);
}

SpriteAnimatingGoalPiece::SpriteAnimatingGoalPiece(const SpriteAnimatingGoalPiece& other)
    : VisualAnimatingGoalPiece(other), icon(other.icon), initialOffset(other.initialOffset),
      forcedDelay(other.forcedDelay), supportsRandomPositionOffset(other.supportsRandomPositionOffset),
      animator(other.animator), createShadow(other.createShadow), shadowOffsetCurve(other.shadowOffsetCurve),
      shadowOpacity(other.shadowOpacity), shadowLocalOffsetPosition(other.shadowLocalOffsetPosition) {}

void SpriteAnimatingGoalPiece::Initialize(MatchColors /*colors*/) {
    // An existing shadow is kept, so a piece initialized again does not gather a second one.
    if (!createShadow || shadow_ || !icon) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(*icon->gameObject(), icon->transform());
    copy->SetName("Shadow");
    auto* sprite = copy->GetComponent<VisualSprite>();
    if (sprite != nullptr) sprite->SetColor(Engine::Color(0, 0, 0, shadowOpacity));
    copy->SetActive(false);
    shadow_ = sprite;
}

// Clears what an interrupted flight leaves behind, so a piece enabled again has no visible shadow
// until Animate shows it.
void SpriteAnimatingGoalPiece::OnDisable() {
    isAnimating_ = false;
    if (shadow_) shadow_->gameObject()->SetActive(false);
}

void SpriteAnimatingGoalPiece::ShadowStep(float progress) {
    if (!shadow_) return;
    // The curve scales only x and y; z stays full, so the shadow's depth does not change. For an
    // offset of (4, -6) and a curve value of 0.5 the shadow sits at (2, -3).
    const float c = std::clamp(shadowOffsetCurve.Evaluate(progress), 0.0f, 1.0f);
    shadow_->transform()->SetLocalPosition(
        {c * shadowLocalOffsetPosition.x, c * shadowLocalOffsetPosition.y, shadowLocalOffsetPosition.z});
}

Fibers::Routine SpriteAnimatingGoalPiece::Animate(VisualAnimatingGoalPieceParams parameters) {
    isAnimating_ = true;
    Engine::Vector3 from = parameters.From;
    from.x += initialOffset.x;
    from.y += initialOffset.y;
    if (forcedDelay > 0.0f) {
        // Hiding the piece ends IsAnimating: the flight after a forced delay reads as at rest.
        gameObject()->SetActive(false);
        co_yield Fibers::FiberHelper::Wait(forcedDelay);
        gameObject()->SetActive(true);
    }
    std::function<void(float)> onProgress;
    if (createShadow && shadow_) {
        shadow_->gameObject()->SetActive(true);
        onProgress = [this](float p) { ShadowStep(p); };
    }
    co_yield animator.Animate(transform(), std::move(onProgress), from, parameters.To, parameters.GoalSize,
                              parameters.Delay, 1.0f);
    // Reached only when the flight has run through. The routine holds parameters by value, so the
    // callback still exists here even if the caller's copy is gone.
    parameters.TriggerOnAnimatingGoalPieceDone();
    isAnimating_ = false;
}

void ColorableAnimatingGoalPiece::Initialize(MatchColors colors) {
    SpriteAnimatingGoalPiece::Initialize(colors);
    SetSpriteColor(colors);
}

void ColorableAnimatingGoalPiece::SetSpriteColor(MatchColors colors) {
    if (!icon) return;
    const auto entry = std::find_if(colorSprites.begin(), colorSprites.end(),
                                    [colors](const ColorableSprite& s) { return s.colors == colors; });
    if (entry == colorSprites.end()) return;
    icon->SetCollection(spriteCollection);
    icon->SetSpriteName(entry->spriteName);
}

void VisualNormalGoalPiece::Initialize(MatchColors colors) {
    if (mainSprite && settings) {
        if (const std::optional<std::string> name = settings->GetSpriteName(colors))
            mainSprite->SetSpriteName(*name);
    }
    SpriteAnimatingGoalPiece::Initialize(colors);
}

void HiddenCompartmentAnimatingGoalPiece::SetupPreAnimationEffects(IVisualBoardPool& effectPool,
                                                                   Engine::Vector3 effectPosition, int layer,
                                                                   Engine::Vector3 endPoint) {
    if (particlesTemplate == nullptr) return;
    effectPool.SpawnEffectInstance(*particlesTemplate, effectPosition, layer, nullptr,
                                   {transform(), endPoint});
}

void SimpleSpriteGoalPiece::Initialize(MatchColors /*colors*/) {
    if (icon) icon->SetActive(true);
}

Fibers::Routine SimpleSpriteGoalPiece::Animate(VisualAnimatingGoalPieceParams /*parameters*/) {
    co_return;
}

void CameraGoalPieceReseter::Reset() {
    fiber_.Start(ResetAfterADelay());
    fiber_.Step();
}

Fibers::Routine CameraGoalPieceReseter::ResetAfterADelay() {
    co_yield Fibers::FiberHelper::Wait(resetDelay);
    // A piece that is flying when the wait ends is left alone, since resetting it would pull it
    // off its path.
    if (animatingGoalPiece && animatingGoalPiece->IsAnimating()) co_return;
    transform()->SetLocalPosition({0, 0, 0});
    // The scale is reset only under the goal pivot; under another parent the piece keeps the size
    // it has there.
    if (Engine::Transform* parent = transform()->parent();
        parent != nullptr && parent->gameObject()->name() == GoalPivotName)
        transform()->SetLocalScale({1, 1, 1});
}

} // namespace BoardEngine
