#pragma once

#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Renderer.h"

#include <vector>

namespace Engine {

// A strip through its points, widening from startWidth to endWidth (or along its width curve,
// when it has one) and shading from startColor to endColor along its length.
class LineRenderer final : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin, or drops the last ones.
    void SetPositionCount(int count);
    // Indices outside [0, positionCount) are refused with a logged error.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    // Width along the line, from 0 at the first point to 1 at the last; a curve without keys
    // leaves the width to startWidth and endWidth.
    const AnimationCurve& widthCurve() const { return widthCurve_; }
    void SetWidthCurve(AnimationCurve curve) { widthCurve_ = std::move(curve); }
    // The drawn width at t along the line, the multiplier included.
    float WidthAt(float t) const;
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    AnimationCurve widthCurve_;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
};

} // namespace Engine
