/*
 * Turns a list of nodes into a smooth chain of cubic Bezier curves and moves a transform along it.
 * CalculateSpline rebuilds the curves when the dirty flag is set, and the Evaluate methods call it
 * before looking up a position, which is measured along the straight distances between nodes.
 * CalculateSegments samples the result into straight pieces, which GetLinearPosition reads by
 * their own lengths. TransformOnSplineAnimator builds a wobbling path around a quadratic Bezier
 * and drives position and scale along it in a fiber.
 */
#include "board/visuals/splines/Spline.h"

#include "base/random/EngineRandom.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

namespace {

constexpr float Epsilon = 0.00001f;

Engine::Vector2 Normalised(Engine::Vector2 v) {
    const float length = v.magnitude();
    return length > Epsilon ? v / length : Engine::Vector2(0.0f, 0.0f);
}

} // namespace

// Changing Nodes does not rebuild anything by itself, so this has to be called afterwards. The
// flag is set before the event, so a listener that evaluates the spline already gets the new
// curves.
void Spline::MakeDirty() {
    isDirty_ = true;
    WasMadeDirty.Raise(*this);
}

// Wraps around in both directions: with four nodes, -1 gives 3 and 5 gives 1. An empty list
// returns the index unchanged, which avoids a remainder by zero.
int Spline::GetIndex(int i) const {
    const int count = static_cast<int>(Nodes.size());
    if (count == 0) return i;
    while (i < 0)
        i += count;
    return i % count;
}

void Spline::CalculateSpline() {
    if (!isDirty_) return;
    // Cleared before the work starts, because CalculateRealLength calls Evaluate, which comes back
    // into this method and must return at once.
    isDirty_ = false;
    const int nodes = static_cast<int>(Nodes.size());
    // A closed spline has an extra curve from the last node back to the first. Four nodes give
    // four curves when cyclic and three otherwise; a single open node gives none.
    const int count = Cyclic ? nodes : std::max(0, nodes - 1);
    curves_.assign(static_cast<std::size_t>(count), Curve{});
    fullLength_ = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 previous = Nodes[static_cast<std::size_t>(GetIndex(i - 1))];
        const Engine::Vector2 p = Nodes[static_cast<std::size_t>(GetIndex(i))];
        const Engine::Vector2 next = Nodes[static_cast<std::size_t>(GetIndex(i + 1))];
        const Engine::Vector2 afterNext = Nodes[static_cast<std::size_t>(GetIndex(i + 2))];
        Curve& curve = curves_[static_cast<std::size_t>(i)];
        curve.Start = p;
        curve.End = next;
        curve.Length = (next - p).magnitude();
        fullLength_ += curve.Length;
        const Engine::Vector2 u =
            curve.Length > Epsilon ? (next - p) / curve.Length : Engine::Vector2(0.0f, 0.0f);
        // The tangents are control points, a third of the curve's length away from its ends. Their
        // direction averages those of the two curves meeting at the node, so the path passes
        // through without a corner. For nodes (0, 0), (3, 0), (3, 3) the first curve's end tangent
        // is about (2.29, -0.71).
        curve.StartTangent = p + Normalised(Normalised(p - previous) + u) * (curve.Length / 3.0f);
        curve.EndTangent = next + Normalised(Normalised(next - afterNext) - u) * (curve.Length / 3.0f);
    }
    // The neighbours of an open spline's ends were found by wrapping around, which would bend the
    // ends towards the far side. Both outer tangents are therefore put back on the straight line.
    if (!Cyclic && count > 0) {
        Curve& first = curves_.front();
        first.StartTangent = first.Start + (first.End - first.Start) / 3.0f;
        Curve& last = curves_.back();
        last.EndTangent = last.End - (last.End - last.Start) / 3.0f;
    }
    CalculateRealLength(60);
}

void Spline::CalculateRealLength(int samples) {
    realLength_ = 0.0f;
    Engine::Vector2 previous = Evaluate(0.0f);
    for (int k = 1; k <= samples; ++k) {
        const Engine::Vector2 point =
            Evaluate(static_cast<float>(k) * fullLength_ / static_cast<float>(samples - 1));
        realLength_ += (point - previous).magnitude();
        previous = point;
    }
}

// Positions outside the spline are held at its ends. With two curves of length 3, position 4 falls
// in the second with an amount of 1/3. The returned pointer refers into curves_ and is valid until
// the curves are rebuilt.
const Spline::Curve* Spline::FindCurve(float position, float& amount, int& curveIndex) const {
    amount = 0.0f;
    curveIndex = 0;
    if (curves_.empty()) return nullptr;
    if (position < 0.0f) return &curves_.front();
    if (position >= fullLength_) {
        amount = 1.0f;
        curveIndex = static_cast<int>(curves_.size()) - 1;
        return &curves_.back();
    }
    float start = 0.0f;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const float end = start + curves_[i].Length;
        // The strict comparison passes over a curve of zero length, so the division below never
        // meets one.
        if (end > position) {
            amount = (position - start) / curves_[i].Length;
            curveIndex = static_cast<int>(i);
            return &curves_[i];
        }
        start = end;
    }
    return &curves_.front();
}

Engine::Vector2 Spline::Inter(float mu, const Curve& curve) {
    const float c = 1.0f - mu;
    const auto at = [&](float a, float b, float t0, float t1) {
        return c * c * c * a + 3.0f * c * c * mu * t0 + 3.0f * c * mu * mu * t1 + mu * mu * mu * b;
    };
    return {at(curve.Start.x, curve.End.x, curve.StartTangent.x, curve.EndTangent.x),
            at(curve.Start.y, curve.End.y, curve.StartTangent.y, curve.EndTangent.y)};
}

Engine::Vector2 Spline::Evaluate(float position) {
    CalculateSpline();
    float amount = 0.0f;
    int index = 0;
    const Curve* curve = FindCurve(position, amount, index);
    return curve != nullptr ? Inter(amount, *curve) : Engine::Vector2(0.0f, 0.0f);
}

void Spline::EvaluateTwoPositions(float position, Engine::Vector2& pos1, Engine::Vector2& pos2) {
    CalculateSpline();
    float amount = 0.0f;
    int index = 0;
    const Curve* curve = FindCurve(position, amount, index);
    if (curve == nullptr) {
        pos1 = pos2 = Engine::Vector2(0.0f, 0.0f);
        return;
    }
    pos1 = Inter(amount, *curve);
    // Stays on the same curve even at its end, where the amount becomes 1.001 and runs slightly
    // past it. The two points therefore still differ there, unless the curve has no extent.
    pos2 = Inter(amount + 0.001f, *curve);
}

// Without curves the default info is returned. Its curve pointer refers into curves_, so it must
// not be kept across a rebuild.
Spline::SplineInfo Spline::EvaluateWithInfo(float position) {
    CalculateSpline();
    SplineInfo info;
    float amount = 0.0f;
    int index = 0;
    const Curve* curve = FindCurve(position, amount, index);
    if (curve == nullptr) return info;
    info.position = Inter(amount, *curve);
    info.curve = curve;
    info.curveIndex = index;
    info.alpha = amount;
    return info;
}

// The full length is read before the first Evaluate, so the curves have to be up to date on entry.
// A length of 12 in four steps samples at 0, 3, 6, 9 and 12. Zero or a negative count leaves no
// segments.
void Spline::CalculateSegments(int count) {
    const float length = fullLength_;
    segments_.clear();
    segmentsLength_ = 0.0f;
    float position = 0.0f;
    const float step = count > 0 ? length / static_cast<float>(count) : 0.0f;
    for (int k = 0; k < count; ++k) {
        Segment segment;
        segment.start = position;
        segment.end = position + step;
        segment.from = Evaluate(segment.start);
        segment.to = Evaluate(segment.end);
        segment.length = (segment.to - segment.from).magnitude();
        segmentsLength_ += segment.length;
        segments_.push_back(segment);
        position = segment.end;
    }
}

// Here the position runs up to segmentsLength_, the sum of the sampled chords, and not up to the
// full length used by FindCurve.
const Spline::Segment* Spline::FindSegment(float position, float& amount) const {
    amount = 0.0f;
    if (segments_.empty()) return nullptr;
    if (position < 0.0f) return &segments_.front();
    if (position >= segmentsLength_) {
        amount = 1.0f;
        return &segments_.back();
    }
    float start = 0.0f;
    for (const Segment& segment : segments_) {
        const float end = start + segment.length;
        if (end > position) {
            amount = (position - start) / segment.length;
            return &segment;
        }
        start = end;
    }
    return &segments_.front();
}

// Does not build the segments itself: CalculateSegments has to run first and again after the nodes
// change. With no segments the result is the origin.
Engine::Vector2 Spline::GetLinearPosition(float position) const {
    float amount = 0.0f;
    const Segment* segment = FindSegment(position, amount);
    if (segment == nullptr) return {0.0f, 0.0f};
    return Engine::Vector2::Lerp(segment->from, segment->to, std::clamp(amount, 0.0f, 1.0f));
}

// ---- flight paths -----------------------------------------------------------------------------

void StraightFlightBasePath::SetControlPoints(Engine::Vector3 from, Engine::Vector3 to) {
    path_.startPoint = from;
    path_.endPoint = to;
    path_.InitializeIntermediatePoint();
}

TransformOnSplineAnimator::TransformOnSplineAnimator(
    Engine::Ref<Engine::Transform> targetTransform,
    std::shared_ptr<TransformOnSplineAnimatorSettings> settings)
    : targetTransform_(std::move(targetTransform)), settings_(std::move(settings)) {}

Engine::Vector2 TransformOnSplineAnimator::GetMovementNormal(Engine::Vector2 start, Engine::Vector2 end) {
    const Engine::Vector2 d = end - start;
    const float length = d.magnitude();
    // Ends that coincide have no direction. The zero vector avoids the division and cancels the
    // wobble.
    if (length <= Epsilon) return {0.0f, 0.0f};
    const float component = -d.y / length;
    return {component, component};
}

std::shared_ptr<Spline> TransformOnSplineAnimator::GenerateSpline(Engine::Vector3 from,
                                                                  Engine::Vector3 to) const {
    const TransformOnSplineAnimatorSettings& s = *settings_;
    const Engine::Vector2 start(from.x, from.y);
    const Engine::Vector2 end = Engine::Vector2(to.x, to.y) + s.endOffset;
    const Engine::Vector2 normal = GetMovementNormal(start, end);
    // The path object belongs to the settings and is overwritten on each call, so its points are
    // used up before this method returns.
    s.bezierPath->SetControlPoints({start.x, start.y, 0.0f}, {end.x, end.y, 0.0f});

    const float quotient = std::ceil((end - start).magnitude() / s.distancePerNode);
    // A distance of 10 with 3 per node gives 4 steps and so 5 points on the base path. A zero node
    // distance makes the quotient infinite or not a number, and then 2 steps are used.
    const int count = std::isfinite(quotient) ? std::max(2, static_cast<int>(quotient)) : 2;
    auto spline = std::make_shared<Spline>();
    KorvaneModules::Random::EngineRandom random;
    for (int i = 0; i <= count; ++i) {
        const Engine::Vector3 base = TransformMoveUtility::QuadraticBezierInterpolation(
            static_cast<float>(i) / static_cast<float>(count), *s.bezierPath);
        Engine::Vector2 point(base.x, base.y);
        // The first and last points stay on the base path. For the others the first number picks
        // the size and the second the side: a range of 0.2 to 0.6 with 0.5 and 0.3 gives -0.4.
        if (i > 0 && i < count) {
            const float r1 = random.GetNextFloat();
            const float r2 = random.GetNextFloat();
            float offset = s.minMaxWobbleOffset.x +
                           (s.minMaxWobbleOffset.y - s.minMaxWobbleOffset.x) * std::clamp(r1, 0.0f, 1.0f);
            if (r2 < 0.5f) offset = -offset;
            point += normal * offset;
        }
        spline->Nodes.push_back(point);
    }
    // The base path ends at the target plus endOffset, so the real target is added as one more
    // node.
    spline->Nodes.emplace_back(to.x, to.y);
    return spline;
}

Fibers::Routine TransformOnSplineAnimator::Animate(Engine::Vector3 from, Engine::Vector3 to,
                                                   float startScaleFactor, float endScaleFactor,
                                                   float delay) {
    // Members are read after this wait, so the animator has to outlive the delay.
    co_yield Fibers::FiberHelper::Wait(delay);
    spline_ = GenerateSpline(from, to);
    spline_->MakeDirty();
    spline_->CalculateSpline();
    // The local copy, captured by the step function below, keeps this path alive if another call
    // replaces spline_.
    std::shared_ptr<Spline> spline = spline_;
    const float length = spline->FullLength();
    Engine::Transform* target = targetTransform_.get();
    if (target == nullptr) co_return;
    // Both factors apply to the scale found after the delay, not to the one at the time of the
    // call.
    const Engine::Vector3 scale = target->localScale();
    const Engine::Vector2 startScale = Engine::Vector2(scale.x, scale.y) * startScaleFactor;
    const Engine::Vector2 endScale = Engine::Vector2(scale.x, scale.y) * endScaleFactor;
    if (auto* bone = target->gameObject()->GetComponent<Engine::Skeletal::BoneComponent>())
        bone->SetMode(Engine::Skeletal::BoneComponent::Mode::Override);
    Engine::Ref<Engine::Transform> moved = targetTransform_;
    const Engine::AnimationCurve scaleCurve = settings_->scaleCurve;
    co_yield FiberAnimation::Animate(
        0.0f, settings_->movementCurve,
        [spline, length, moved, startScale, endScale, scaleCurve](float t) {
            // The target can be destroyed during the flight, so it is checked at each step.
            if (!moved) return;
            // With a length of 12, t at 0.25 looks up position 3. Values of t outside 0 to 1 stay
            // at the ends of the path.
            const Engine::Vector2 point = spline->Evaluate(length * t);
            moved->SetPosition({point.x, point.y, 0.0f});
            const Engine::Vector2 blended = startScale + (endScale - startScale) * scaleCurve.Evaluate(t);
            moved->SetLocalScale({blended.x, blended.y, 0.0f});
        },
        false);
}

} // namespace BoardEngine
