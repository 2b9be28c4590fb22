#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <string>

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace BoardEngine {

class IPiece;
struct HitInfo;

// Dims the board behind a dark sprite that fades in and out; chosen objects can stand in front.
class VisualBoardDarkening final : public VisualSystem {
public:
    VisualBoardDarkening() = default;
    VisualBoardDarkening(const VisualBoardDarkening& other)
        : VisualSystem(other), darknessSprite(other.darknessSprite), fadeDuration(other.fadeDuration),
          darknessAmount(other.darknessAmount) {}

    // Template settings.
    Engine::Ref<Engine::SpriteRenderer> darknessSprite;
    float fadeDuration = 0.2f;
    float darknessAmount = 0.7f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { fadeFiber_.Terminate(); }
    void EnableDarkness() { fadeFiber_.Start(FadeTo(darknessAmount)); }
    void DisableDarkness() { fadeFiber_.Start(FadeTo(0.0f)); }
    // Nine units nearer the camera than the overlay.
    void PlaceGameObjectInFront(Engine::GameObject& object) const;
    Fibers::Routine FadeTo(float value);

protected:
    void Update() override { fadeFiber_.Step(); }

private:
    Fibers::Fiber fadeFiber_{Fibers::FiberBucket::Manual};
};

// Shakes a node of the board when a bomb goes off, at most once per shake and its pause.
class VisualBombShake final : public VisualSystem {
public:
    VisualBombShake() = default;
    VisualBombShake(const VisualBombShake& other)
        : VisualSystem(other), pivot(other.pivot), curve(other.curve), amount(other.amount),
          tremor(other.tremor), duration(other.duration), minDelayBetweenShakes(other.minDelayBetweenShakes) {
    }

    // Template settings.
    Engine::Ref<Engine::Transform> pivot;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    float amount = 0.15f;
    float tremor = 40.0f;
    float duration = 0.3f;
    float minDelayBetweenShakes = 0.2f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { fiberRunner_.Terminate(); }
    void CheckIfBombIsTriggered(const HitInfo& hitInfo);
    void CheckIfBombIsTriggered(IPiece* piece);
    bool IsShaking() const { return !fiberRunner_.IsDone(); }

protected:
    void Update() override {
        if (!fiberRunner_.IsDone()) fiberRunner_.Step();
    }

private:
    Fibers::Routine Shake();

    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    Engine::Subscription pieceHit_;
};

// Labels one goal with its name and count.
class VisualCollectGoal final : public Engine::ScriptBehaviour {
public:
    VisualCollectGoal() = default;
    VisualCollectGoal(const VisualCollectGoal&) = default;

    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::UI::Text> countLabel;

    void UpdateLabels(const std::string& nameText, std::int32_t goalAmount);
};

} // namespace BoardEngine
