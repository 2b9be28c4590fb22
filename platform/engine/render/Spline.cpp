/*
 * Evaluates a path of cubic segments and converts distances along it to curve parameters. Each
 * change of knots or closure goes through Rebuild, which samples the curve into a table of
 * cumulative lengths that DistanceToNormalized later searches. Evaluation reads only the knots:
 * Locate picks the segment, and its two end knots supply the four control points. To move at even
 * speed, pass a distance through DistanceToNormalized before evaluating.
 */
#include "platform/engine/render/Spline.h"

#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int kSamplesPerSegment = 32;

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

} // namespace

Spline::Spline(std::vector<BezierKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {
    Rebuild();
}

void Spline::SetKnots(std::vector<BezierKnot> knots) {
    knots_ = std::move(knots);
    Rebuild();
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Rebuild();
}

Spline Spline::Linear(const std::vector<Vector3>& points, bool closed) {
    std::vector<BezierKnot> knots;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasNext = closed || i + 1 < n;
        const bool hasPrevious = closed || i > 0;
        const Vector3 next = hasNext ? points[(i + 1) % n] : points[i];
        const Vector3 previous = hasPrevious ? points[(i + n - 1) % n] : points[i];
        // A third of the way puts the control points evenly along the line, so the speed is
        // constant: from 0 to 3 they are 0, 1, 2, 3. At an open end the missing neighbour is the
        // point itself, giving a zero tangent.
        knots.push_back({points[i], (previous - points[i]) / 3.0f, (next - points[i]) / 3.0f});
    }
    return Spline(std::move(knots), closed);
}

int Spline::SegmentCount() const {
    const int n = Count();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

// Needs at least one segment, which callers check first. With four segments, t = 0.6 scales to
// 2.4: segment 2, local 0.4. At t = 1 the segment is capped at 3, so local becomes 1 and the path
// ends exactly on its last knot.
void Spline::Locate(float t, int& segment, float& local) const {
    const int segments = SegmentCount();
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    segment = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
    local = scaled - static_cast<float>(segment);
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (Count() == 0) return {};
    if (SegmentCount() == 0) return knots_.front().Position;
    int s = 0;
    float u = 0.0f;
    Locate(t, s, u);
    const auto& a = knots_[static_cast<std::size_t>(s)];
    // The modulo wraps the closing segment back to the first knot.
    const auto& b = knots_[static_cast<std::size_t>((s + 1) % Count())];
    return Bezier(a.Position, a.Position + a.TangentOut, b.Position + b.TangentIn, b.Position, u);
}

// The derivative is taken over the segment's local parameter, not the whole path's, so its length
// depends on the segment.
Vector3 Spline::EvaluateTangent(float t) const {
    if (SegmentCount() == 0) return {};
    int s = 0;
    float u = 0.0f;
    Locate(t, s, u);
    const auto& a = knots_[static_cast<std::size_t>(s)];
    const auto& b = knots_[static_cast<std::size_t>((s + 1) % Count())];
    return BezierDerivative(a.Position, a.Position + a.TangentOut, b.Position + b.TangentIn, b.Position, u);
}

void Spline::Rebuild() {
    arcTable_.clear();
    length_ = 0.0f;
    const int samples = SegmentCount() * kSamplesPerSegment;
    if (samples == 0) return;
    arcTable_.reserve(static_cast<std::size_t>(samples) + 1);
    arcTable_.push_back(0.0f);
    Vector3 previous = EvaluatePosition(0.0f);
    for (int i = 1; i <= samples; ++i) {
        const Vector3 p = EvaluatePosition(static_cast<float>(i) / static_cast<float>(samples));
        // Sums straight chords between samples, so the length is a close approximation that
        // slightly undercuts a curved path.
        length_ += Vector3::Distance(previous, p);
        arcTable_.push_back(length_);
        previous = p;
    }
}

float Spline::DistanceToNormalized(float distance) const {
    if (arcTable_.size() < 2 || length_ <= 0.0f) return 0.0f;
    distance = std::clamp(distance, 0.0f, length_);
    const auto it = std::lower_bound(arcTable_.begin(), arcTable_.end(), distance);
    // The search finds the first entry not below the distance. Distance 0 finds entry 0, which has
    // no predecessor, so the index starts at 1.
    const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - arcTable_.begin()));
    const std::size_t j = std::min(i, arcTable_.size() - 1);
    const float a = arcTable_[j - 1];
    const float b = arcTable_[j];
    const float f = b > a ? (distance - a) / (b - a) : 0.0f;
    // Interpolates between the two samples: in a table of 0, 2, 6, distance 4 lies halfway between
    // entries 1 and 2, giving (1 + 0.5) / 2 = 0.75.
    return (static_cast<float>(j - 1) + f) / static_cast<float>(arcTable_.size() - 1);
}

bool SplineContainer::Evaluate(float t, Vector3& position, Vector3& tangent) const {
    // On failure both outputs are left untouched.
    if (spline_.Count() == 0) return false;
    const Transform* tr = transform();
    const Vector3 p = spline_.EvaluatePosition(t);
    const Vector3 d = spline_.EvaluateTangent(t);
    position = tr ? tr->TransformPoint(p) : p;
    tangent = tr ? tr->TransformVector(d) : d;
    return true;
}

} // namespace Engine
