#pragma once

#include "base/random/SeededRandom.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class LineRenderer;
}

namespace BoardEngine::Lightning {

// One bolt of the lightning booster's view: a jagged line between two points, redrawn at a short
// interval while held at full strength, then fading and thinning out; at the end it destroys its
// own object. Its jags come from a stream of its own, seeded when it is played.
class StormLightningBolt final : public Engine::ScriptBehaviour {
public:
    StormLightningBolt() = default;
    StormLightningBolt(const StormLightningBolt& other) = default;

    // None: the renderer of the bolt's own object, taken at `Play`.
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    // Points of the line; below 3 the line is straight with 2.
    int segmentCount = 14;
    // The largest sideways shift of an inner point, as a share of the bolt's length.
    float jaggedness = 0.12f;
    // Width multiplier as the fade begins.
    float baseWidth = 0.45f;
    // Width along the line, from the start point to the end point.
    Engine::AnimationCurve taperCurve{{0.0f, 1.0f}, {1.0f, 0.15f}};
    // Seconds of fading after the hold.
    float lifetime = 0.28f;
    // Seconds between two jagged shapes.
    float regenerateInterval = 0.05f;
    Engine::AnimationCurve widthOverLife = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    Engine::AnimationCurve alphaOverLife = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);

    void Play(Engine::Vector3 start, Engine::Vector3 end) { Play(start, end, 0.0f); }
    // Held at full strength for `holdDuration` seconds (none when negative), then fading.
    // The seed fixes its jags: the booster view draws it from its board's view stream.
    void Play(Engine::Vector3 start, Engine::Vector3 end, float holdDuration, std::int32_t jagSeed = 0);

    bool IsPlaying() const { return isPlaying_; }
    float Elapsed() const { return elapsed_; }

    void Update() override;

private:
    void GenerateBolt();
    void ApplyLifeVisuals(float life);

    Engine::Vector3 startPoint_;
    Engine::Vector3 endPoint_;
    float elapsed_ = 0.0f;
    float regenerateTimer_ = 0.0f;
    float holdDuration_ = 0.0f;
    bool isPlaying_ = false;
    KorvaneModules::Random::SeededRandom jags_{0};
};

} // namespace BoardEngine::Lightning
