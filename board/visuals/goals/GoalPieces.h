#pragma once

#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/Fiber.h"
#include "foundation/pooling/PersistentObject.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sollery::BoardEngine {
class IScalingAnimatingGoal;
}

namespace BoardEngine {

class VisualNormalPieceSettings;

// How long a goal flight takes: `moveDuration` at the base distance, scaled by distance within
// the multipliers.
struct AnimatingGoalPieceConfiguration {
    float moveDuration = 0.6f;
    float minDurationMultiplier = 0.7f;
    float maxDurationMultiplier = 1.3f;
    float baseDistanceForDurationCalculation = 6.0f;
    float MoveDuration() const { return moveDuration; }
    float MinDurationMultiplier() const { return minDurationMultiplier; }
    float MaxDurationMultiplier() const { return maxDurationMultiplier; }
    float BaseDistanceForDurationCalculation() const { return baseDistanceForDurationCalculation; }
};

// Moves and scales a goal piece along its cubic path to the slot.
class FlyingCubicBezierGoalAnimator {
public:
    FlyingCubicBezierGoalAnimator();
    // Each copy flies its own path.
    FlyingCubicBezierGoalAnimator(const FlyingCubicBezierGoalAnimator& other);
    FlyingCubicBezierGoalAnimator& operator=(const FlyingCubicBezierGoalAnimator& other);

    std::shared_ptr<const AnimatingGoalPieceConfiguration> configuration;
    std::shared_ptr<FlyingCubicBezierGoal> bezierData;
    std::shared_ptr<Sollery::BoardEngine::IScalingAnimatingGoal> scalingAnimationData;

    // `delay` lengthens the flight rather than holding it back; the start scale is restored at
    // the end.
    Fibers::Routine Animate(Engine::Ref<Engine::Transform> transform, std::function<void(float)> onProgress,
                            Engine::Vector3 from, Engine::Vector3 to, Engine::Vector2 goalSize, float delay,
                            float speedUpMultiplier);
    float FlightDuration(Engine::Vector3 from, Engine::Vector3 to, float speedUpMultiplier) const;
};

// A goal piece drawn with a sprite, optionally casting a shadow while it flies.
class SpriteAnimatingGoalPiece : public VisualAnimatingGoalPiece {
public:
    SpriteAnimatingGoalPiece() = default;
    SpriteAnimatingGoalPiece(const SpriteAnimatingGoalPiece& other);

    // Template settings.
    Engine::Ref<VisualSprite> icon;
    Engine::Vector2 initialOffset;
    float forcedDelay = 0.0f;
    bool supportsRandomPositionOffset = true;
    FlyingCubicBezierGoalAnimator animator;
    bool createShadow = false;
    Engine::AnimationCurve shadowOffsetCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float shadowOpacity = 0.5f;
    Engine::Vector3 shadowLocalOffsetPosition;

    bool IsAnimating() const { return isAnimating_; }
    VisualSprite* Shadow() const { return shadow_.get(); }

    void Initialize(MatchColors colors) override;
    bool SupportsRandomPositionOffset() const override { return supportsRandomPositionOffset; }
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;

protected:
    void OnDisable() override;

private:
    void ShadowStep(float progress);

    Engine::Ref<VisualSprite> shadow_;
    bool isAnimating_ = false;
};

struct ColorableSprite {
    MatchColors colors = MatchColors::None;
    std::string spriteName;
};

// Takes the picture of the first entry whose colours equal the piece's exactly.
class ColorableAnimatingGoalPiece final : public SpriteAnimatingGoalPiece {
public:
    ColorableAnimatingGoalPiece() = default;
    ColorableAnimatingGoalPiece(const ColorableAnimatingGoalPiece&) = default;

    std::vector<ColorableSprite> colorSprites;
    std::shared_ptr<const SpriteCollection> spriteCollection;

    void Initialize(MatchColors colors) override;
    void SetSpriteColor(MatchColors colors);
};

// The normal piece's sprite of the collected colour.
class VisualNormalGoalPiece final : public SpriteAnimatingGoalPiece {
public:
    VisualNormalGoalPiece() = default;
    VisualNormalGoalPiece(const VisualNormalGoalPiece&) = default;

    Engine::Ref<VisualSprite> mainSprite;
    std::shared_ptr<const VisualNormalPieceSettings> settings;

    void Initialize(MatchColors colors) override;
};

// Bursts particles where the hidden compartment opened.
class HiddenCompartmentAnimatingGoalPiece final : public SpriteAnimatingGoalPiece {
public:
    HiddenCompartmentAnimatingGoalPiece() = default;
    HiddenCompartmentAnimatingGoalPiece(const HiddenCompartmentAnimatingGoalPiece&) = default;

    const Engine::GameObject* particlesTemplate = nullptr;

    void SetupPreAnimationEffects(IVisualBoardPool& effectPool, Engine::Vector3 effectPosition, int layer,
                                  Engine::Vector3 endPoint) override;
};

// Shows its icon and does not move; its flight ends at once without reporting.
class SimpleSpriteGoalPiece final : public VisualAnimatingGoalPiece {
public:
    SimpleSpriteGoalPiece() = default;
    SimpleSpriteGoalPiece(const SimpleSpriteGoalPiece& other)
        : VisualAnimatingGoalPiece(other), icon(other.icon) {}

    Engine::Ref<Engine::GameObject> icon;

    void Initialize(MatchColors colors) override;
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override;
};

// Puts a reused flying piece back on its pivot's origin once it has come to rest.
class CameraGoalPieceReseter final
    : public Engine::ScriptBehaviour,
      public KorvaneModules::PersistentObjectPooling::IPersistentGameObjectReset {
public:
    static constexpr const char* GoalPivotName = "GoalPivot";

    CameraGoalPieceReseter() = default;
    CameraGoalPieceReseter(const CameraGoalPieceReseter& other)
        : ScriptBehaviour(other), animatingGoalPiece(other.animatingGoalPiece), resetDelay(other.resetDelay) {
    }

    Engine::Ref<SpriteAnimatingGoalPiece> animatingGoalPiece;
    float resetDelay = 0.1f;

    void Reset() override;

protected:
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine ResetAfterADelay();

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
