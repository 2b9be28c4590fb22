#pragma once

#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/goals/GoalPieces.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <memory>

class VisualSprite;

namespace BoardEngine {

// The mailbox's item: it pops up out of the box, growing from nothing with its shadow darkening,
// then flies to its slot on the goal panel.
class MailboxVisualAnimatingGoalPiece final : public VisualAnimatingGoalPiece {
public:
    MailboxVisualAnimatingGoalPiece();
    MailboxVisualAnimatingGoalPiece(const MailboxVisualAnimatingGoalPiece& other);

    // In piece heights above the start point.
    float outOfBoxStartTargetOffset = 0.0f;
    float outOfBoxEndTargetOffset = 1.0f;
    // Its last key's time is the pop-up's length.
    Engine::AnimationCurve outOfBoxMovementCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f);
    Engine::Vector3 shadowStartPosition{0.75f, -0.75f, 0.01f};
    Engine::Color shadowStartColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    Engine::Color shadowFinalColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    Engine::AnimationCurve shadowColorCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<VisualSprite> shadow;
    std::shared_ptr<AnimatingGoalPieceConfiguration> configuration;
    std::shared_ptr<FlyingCubicBezierGoal> bezierData;
    std::shared_ptr<Sollery::BoardEngine::IScalingAnimatingGoal> scalingAnimationData;

    void Initialize(MatchColors) override {}
    bool SupportsRandomPositionOffset() const override { return false; }
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
    // The shadow's drawn height, or the piece's own world height when the shadow has none.
    float GetPieceWorldHeight() const;
    float FlightDuration(Engine::Vector3 from, Engine::Vector3 to) const;

private:
    Fibers::Routine AnimateOutOfBox(Engine::Vector3 startPoint, Engine::Vector3 outOfBoxTarget,
                                    Engine::Vector3 targetScale);
    Fibers::Routine AnimateToGoalUI(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 startScale,
                                    Engine::Vector3 endScale);
    void SetShadowColor(Engine::Color color);
};

} // namespace BoardEngine
