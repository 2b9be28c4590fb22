/*
 * Draws a jagged line between two points, holds it, then plays it out and destroys its own game
 * object. Play stores the end points and draws the first shape at once; Update redraws the jags on
 * a timer and, after the hold, runs the width and alpha curves over the lifetime. Without a line
 * renderer nothing is drawn, but the timing still runs and the object is still destroyed.
 */
#include "board/visuals/boosters/StormLightningBolt.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine::Lightning {

void StormLightningBolt::Play(Engine::Vector3 start, Engine::Vector3 end, float holdDuration,
                              std::int32_t jagSeed) {
    jags_.Seed(jagSeed);
    if (lineRenderer.get() == nullptr) lineRenderer = gameObject()->GetComponent<Engine::LineRenderer>();
    startPoint_ = start;
    endPoint_ = end;
    elapsed_ = 0.0f;
    regenerateTimer_ = 0.0f;
    isPlaying_ = true;
    holdDuration_ = std::max(0.0f, holdDuration);
    if (Engine::LineRenderer* line = lineRenderer.get()) {
        // The start and end given to Play are therefore read in this object's local space.
        line->SetUseWorldSpace(false);
        line->SetWidthCurve(taperCurve);
    }
    GenerateBolt();
    ApplyLifeVisuals(0.0f);
}

void StormLightningBolt::GenerateBolt() {
    Engine::LineRenderer* line = lineRenderer.get();
    if (line == nullptr) return;
    // At least two points, or the division by count - 1 below would be by zero.
    const int count = segmentCount > 2 ? segmentCount : 2;
    line->SetPositionCount(count);
    const Engine::Vector3 d = endPoint_ - startPoint_;
    const float length = d.magnitude();
    Engine::Vector3 side(-d.y, d.x, 0.0f);
    const float planar = d.x * d.x + d.y * d.y;
    // Two points apart only in depth have no sideways direction: the bolt stays almost straight.
    if (planar > 0.0001f) side = side * (1.0f / std::sqrt(planar));
    for (int i = 0; i < count; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0f, 1.0f);
        Engine::Vector3 p = startPoint_ + d * t;
        // The two ends stay exactly on their points; with length 4 and jaggedness 0.1, an inner
        // point moves at most 0.4 sideways.
        if (i != 0 && i != count - 1) {
            const float r = jags_.RangeFloat(-1.0f, 1.0f);
            p = p + side * (length * r * jaggedness);
        }
        line->SetPosition(i, p);
    }
}

void StormLightningBolt::ApplyLifeVisuals(float life) {
    Engine::LineRenderer* line = lineRenderer.get();
    if (line == nullptr) return;
    line->SetWidthMultiplier(baseWidth * widthOverLife.Evaluate(life));
    const float alpha = alphaOverLife.Evaluate(life);
    // Only alpha is replaced, so the renderer keeps its own colours.
    Engine::Color start = line->startColor();
    Engine::Color end = line->endColor();
    start.a = alpha;
    end.a = alpha;
    line->SetStartColor(start);
    line->SetEndColor(end);
}

void StormLightningBolt::Update() {
    if (!isPlaying_) return;
    const float dt = Engine::Time::deltaTime();
    elapsed_ += dt;
    regenerateTimer_ += dt;
    if (regenerateTimer_ >= regenerateInterval) {
        regenerateTimer_ = 0.0f;
        GenerateBolt();
    }
    if (elapsed_ < holdDuration_) {
        ApplyLifeVisuals(0.0f);
        return;
    }
    const float t = elapsed_ - holdDuration_;
    // With a hold of 0.2 and a lifetime of 0.5, an elapsed time of 0.45 gives life 0.5; a zero
    // lifetime jumps to the curves' end.
    ApplyLifeVisuals(lifetime > 0.0f ? std::clamp(t / lifetime, 0.0f, 1.0f) : 1.0f);
    if (t >= lifetime) {
        isPlaying_ = false;
        Engine::Object::Destroy(gameObject());
    }
}

} // namespace BoardEngine::Lightning
