#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"

#include <deque>

namespace BoardEngine {

// Marks a view that radial pushes leave alone.
class RadialForceBlocker final : public Engine::Component {
public:
    RadialForceBlocker() = default;
    RadialForceBlocker(const RadialForceBlocker&) = default;
};

// Pushes the piece views away from every piece collected for a goal and lets them spring back.
class ForceSystem final : public VisualSystem {
public:
    class AverageDeltaTime {
    public:
        static constexpr std::size_t MAX_SAMPLES = 5;
        float CalculateAverage(float dt);

    private:
        std::deque<float> averagedDeltaTime_;
    };

    ForceSystem() = default;
    ForceSystem(const ForceSystem& other)
        : VisualSystem(other), damping(other.damping), restForce(other.restForce),
          strengthPower(other.strengthPower), strengthWhenPieceCleared(other.strengthWhenPieceCleared),
          radialForceMaxDistance(other.radialForceMaxDistance), minDistance(other.minDistance) {}

    float damping = 0.9f;
    float restForce = 10.9f;
    float strengthPower = 1.0f;
    float strengthWhenPieceCleared = 1.0f;
    float radialForceMaxDistance = 0.0f;
    float minDistance = 0.5f;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override { collectedSubscription_.Reset(); }
    void AddRadialForce(Engine::Vector2 center, float strength, float maxDistance);
    // One spring step of `fixedDeltaTime`; the engine runs it every fixed step.
    void Step(float fixedDeltaTime);

protected:
    void FixedUpdate() override;

private:
    VisualBoard* visualBoard_ = nullptr;
    AverageDeltaTime averageDeltaTime_;
    Engine::Subscription collectedSubscription_;
};

} // namespace BoardEngine
