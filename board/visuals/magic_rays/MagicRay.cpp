/*
 * Draws a ray as a strip of quads and animates its growth. Animate only changes two normalised
 * values, the head's distance and the visible length, and LateUpdate calls Rebuild to turn them
 * into a mesh. A distance of zero hides the renderer. The component expects a mesh filter and a
 * renderer on its own object, and copes when either is missing.
 */
#include "board/visuals/magic_rays/MagicRay.h"

#include "board/visuals/rendering/MeshHelper.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

Fibers::Routine MagicRay::Animate(float delay) {
    // Both values drop to zero before the wait, so Rebuild keeps the ray hidden through the delay.
    currentLengthNormalised = 0.0f;
    currentDistanceNormalised = 0.0f;
    co_yield Fibers::FiberHelper::Wait(delay);
    co_yield FiberAnimation::Animate(animationDuration_, [this](float t) {
        currentLengthNormalised = LengthAnimation.Evaluate(t);
        currentDistanceNormalised = DistanceAnimation.Evaluate(t);
    });
}

// Lasts only until the next Rebuild with a distance above zero, which fills the mesh again.
void MagicRay::Clear() {
    if (auto* filter = gameObject()->GetComponent<Engine::MeshFilter>()) filter->mesh()->Clear();
}

void MagicRay::Rebuild() {
    auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
    if (currentDistanceNormalised <= 0.0f) {
        if (renderer != nullptr) renderer->SetEnabled(false);
        return;
    }
    if (renderer != nullptr) renderer->SetEnabled(true);
    auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
    if (filter == nullptr) return;
    std::shared_ptr<Engine::Mesh> mesh = filter->mesh();
    mesh->Clear();
    MeshHelper quads(mesh);
    // The limit is written back to the field; it keeps the division below away from zero.
    quadDist = std::max(quadDist, 0.01f);
    // The tail is measured back from the head towards the start. From (0, 0) to (10, 10) with both
    // values at 0.5, the head is at (5, 5) and the tail at (2.5, 2.5).
    const Engine::Vector2 head = startPos + (endPos_ - startPos) * Clamp01(currentDistanceNormalised);
    const Engine::Vector2 tail = head + (startPos - head) * Clamp01(currentLengthNormalised);
    if (currentLengthNormalised > 0.0f) {
        const Engine::Vector2 segment = head - tail;
        const float length = std::sqrt(segment.x * segment.x + segment.y * segment.y);
        // Between 5 and 100 quads. With quadDist 0.5, a length of 3.54 gives 8 quads and a step of
        // 0.125; a length of 1 would give 2 and is raised to 5; a length of 100 would give 200 and
        // is held to a step of 0.01.
        float step = 1.0f / std::max(std::ceil(length / quadDist), 5.0f);
        step = std::max(step, 0.01f);
        // Sideways from the object's origin to the head, a quarter turn counter-clockwise.
        const float headLength = std::sqrt(head.x * head.x + head.y * head.y);
        // A head at the origin has no direction, so the zero vector stands in and the strip gets
        // no width instead of dividing by zero.
        const Engine::Vector2 radial = headLength > 0.00001f
                                           ? Engine::Vector2{head.x / headLength, head.y / headLength}
                                           : Engine::Vector2{};
        const Engine::Vector3 side{-radial.y, radial.x, 0.0f};
        const auto at = [&](float share) {
            return Engine::Vector3{tail.x + segment.x * share, tail.y + segment.y * share, 0.0f};
        };
        Engine::Vector3 a = at(0.0f);
        float f = 0.0f;
        for (int i = 1; f < 1.0f; ++i) {
            // Counted from the start, with the end snapped, so no sliver of rounding follows the last quad.
            float g = step * static_cast<float>(i);
            if (g > 1.0f - 1e-5f) g = 1.0f;
            const Engine::Vector3 b = at(g);
            // Applied to both sides, so the strip is twice this wide. With the default curve and
            // maxWidth 1.5 it goes from 0.45 a side at the tail to 1.5 at the head, 3 across.
            const float wA = maxWidth * RayWidthOverLength.Evaluate(f);
            const float wB = maxWidth * RayWidthOverLength.Evaluate(g);
            quads.AddQuad(a + side * wA, b + side * wB, a - side * wA, b - side * wB,
                          {Engine::Vector2{0.0f, f}, Engine::Vector2{0.0f, g}, Engine::Vector2{1.0f, f},
                           Engine::Vector2{1.0f, g}},
                          std::nullopt);
            // The next quad starts exactly where this one ended, which leaves no gap in the strip.
            a = b;
            f = g;
        }
    }
    // Also reached when the visible length is zero, so the mesh emptied above is applied without
    // quads.
    quads.Apply();
    quads.SetColor(tint);
}

} // namespace BoardEngine
