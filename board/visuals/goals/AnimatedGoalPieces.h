#pragma once

#include "board/visuals/goals/GoalPieces.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "board/visuals/splines/Spline.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

// A goal piece drawn by a skeleton, flying the goal path while it plays its flight animation.
class SpineAnimatingGoalPiece : public VisualAnimatingGoalPiece {
public:
    SpineAnimatingGoalPiece() = default;
    SpineAnimatingGoalPiece(const SpineAnimatingGoalPiece& other) = default;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string animationName;
    std::string initialAnimation;
    bool initialAnimationLoops = true;
    bool animationLoops = false;
    FlyingCubicBezierGoalAnimator goalAnimator;
    Engine::Vector2 initialOffset{0.0f, 0.0f};
    bool supportsRandomPositionOffset = true;

    void Initialize(MatchColors colors) override;
    bool SupportsRandomPositionOffset() const override { return supportsRandomPositionOffset; }
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
};

// A skeleton goal piece whose skin follows the collected piece's colours; a customizer may
// recolour it after `Initialize`.
class ColorableSpineAnimatingGoalPiece final : public SpineAnimatingGoalPiece {
public:
    ColorableSpineAnimatingGoalPiece() = default;
    ColorableSpineAnimatingGoalPiece(const ColorableSpineAnimatingGoalPiece& other) = default;

    ColorableSpineHelper skinsData;

    // Sets the skin only: no initial animation.
    void Initialize(MatchColors colors) override;
    virtual void SetSpriteColor(MatchColors colors);
};

// A skeleton goal piece that stays where it is, skinned by colour.
class ColorableSpineStaticGoalPiece final : public VisualGoalPiece {
public:
    ColorableSpineStaticGoalPiece() = default;
    ColorableSpineStaticGoalPiece(const ColorableSpineStaticGoalPiece& other) = default;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    ColorableSpineHelper skinsData;

    void Initialize(MatchColors colors) override;
};

// The coloured blocker with gravity: its coloured pose, or the many-coloured sprite for a blocker
// without a colour.
class ColoredBlockerWithGravityCollectAnimatingGoal final : public VisualAnimatingGoalPiece {
public:
    ColoredBlockerWithGravityCollectAnimatingGoal() = default;
    ColoredBlockerWithGravityCollectAnimatingGoal(
        const ColoredBlockerWithGravityCollectAnimatingGoal& other) = default;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeleton;
    std::string defaultAnimationState;
    FlyingCubicBezierGoalAnimator goalAnimator;
    ColorableSpineHelper skinsData;
    Engine::Ref<Engine::GameObject> multiColoredSpriteObject;
    Engine::Ref<Engine::GameObject> spineObject;

    void Initialize(MatchColors colors) override;
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
};

// A goal piece drawn by particles: it lands once its last particle has died out.
class ParticleSystemAnimatingGoalPiece final : public VisualAnimatingGoalPiece {
public:
    ParticleSystemAnimatingGoalPiece() = default;
    ParticleSystemAnimatingGoalPiece(const ParticleSystemAnimatingGoalPiece& other) = default;

    Engine::Ref<Engine::ParticleSystem> particleSystem;
    FlyingCubicBezierGoalAnimator goalAnimator;

    void Initialize(MatchColors) override {}
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
};

// A skeleton goal piece that plays its animation in place and then sends its parts along
// splines to the goal, one after another.
class SpineAnimatingAndMoveTransformsGoalPiece final : public VisualAnimatingGoalPiece {
public:
    SpineAnimatingAndMoveTransformsGoalPiece() = default;
    SpineAnimatingAndMoveTransformsGoalPiece(const SpineAnimatingAndMoveTransformsGoalPiece& other) = default;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    float startScaleFactor = 1.0f;
    float endScaleFactor = 1.0f;
    std::string spineGoalAnim;
    std::string spineAnim;
    std::vector<Engine::Ref<Engine::Transform>> targetTransforms;
    float delayBetweenSplineMovements = 0.1f;
    std::shared_ptr<TransformOnSplineAnimatorSettings> settings =
        std::make_shared<TransformOnSplineAnimatorSettings>();

    void Initialize(MatchColors colors) override;
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
};

// A skeleton goal piece that flies a freshly wobbled spline, turned along its heading.
class WobbleAnimatingGoalPiece final : public VisualAnimatingGoalPiece {
public:
    WobbleAnimatingGoalPiece() = default;
    WobbleAnimatingGoalPiece(const WobbleAnimatingGoalPiece& other) = default;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string spineAnim;
    std::string initialSpineAnimationName;
    float distancePerNode = 1.0f;
    Engine::Vector2 minMaxWobbleOffset{0.0f, 0.0f};
    Engine::AnimationCurve movementCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float forwardAngleOffset = 35.0f;
    float startScaleFactor = 1.0f;
    float endScaleFactor = 1.0f;
    std::optional<ColorableSpineHelper> skinsData;
    std::string fallbackSkinName;
    bool shouldSetSpineSortingOrder = false;
    std::int32_t spineSortingOrder = 0;
    std::int32_t forcedPositionZ = 0;
    AnimatingGoalPieceConfiguration configuration;
    MatchColors currentColor = MatchColors::None;

    void Initialize(MatchColors colors) override;
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;

    // The flight's spline from `from` to `to` (x and y), its inner nodes wobbled.
    std::shared_ptr<Spline> MakeSpline(Engine::Vector3 from, Engine::Vector3 to) const;
    // The spline of the last flight.
    const std::shared_ptr<Spline>& CurrentSpline() const { return spline_; }

private:
    void SetSortingOrder(int order);

    std::shared_ptr<Spline> spline_;
};

} // namespace BoardEngine
