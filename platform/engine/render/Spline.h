#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace Engine {

// A knot of a spline: its position and the tangents (relative to it) of the curve coming in and
// going out.
struct BezierKnot {
    Vector3 Position;
    Vector3 TangentIn;
    Vector3 TangentOut;
};

// A path of cubic Bézier segments through its knots (open, or closed back to the first). Lengths
// come from an arc-length table built once per change, so evaluating allocates nothing.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<BezierKnot> knots, bool closed = false);

    int Count() const { return static_cast<int>(knots_.size()); }
    const std::vector<BezierKnot>& Knots() const { return knots_; }
    void SetKnots(std::vector<BezierKnot> knots);
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);
    // Knots joined by straight segments (tangents a third of the way to the neighbours).
    static Spline Linear(const std::vector<Vector3>& points, bool closed = false);

    float GetLength() const { return length_; }
    // At normalized parameter t in [0, 1] (by segment, each segment an equal share).
    Vector3 EvaluatePosition(float t) const;
    Vector3 EvaluateTangent(float t) const;
    // The normalized parameter at arc length `distance` (clamped to the path).
    float DistanceToNormalized(float distance) const;

private:
    int SegmentCount() const;
    void Locate(float t, int& segment, float& local) const;
    void Rebuild();

    std::vector<BezierKnot> knots_;
    bool closed_ = false;
    // Cumulative arc length at evenly spaced normalized parameters.
    std::vector<float> arcTable_;
    float length_ = 0.0f;
};

// A scene component holding a spline in its object's local space; it evaluates in world space.
class SplineContainer final : public Behaviour {
public:
    SplineContainer() = default;
    SplineContainer(const SplineContainer&) = default;

    Spline& spline() { return spline_; }
    const Spline& spline() const { return spline_; }
    void SetSpline(Spline spline) { spline_ = std::move(spline); }

    // World-space position and tangent at normalized parameter t; false without a spline.
    bool Evaluate(float t, Vector3& position, Vector3& tangent) const;

private:
    Spline spline_;
};

} // namespace Engine
