#pragma once

#include "board/visuals/motion_utilities/MotionUtilities.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace BoardEngine {

// A smooth 2D curve through its nodes, one cubic Bézier per pair of neighbours, open or closed.
// Positions along it are distances along the chords, from 0 to FullLength. The curves are rebuilt
// lazily after MakeDirty.
class Spline {
public:
    struct Curve {
        Engine::Vector2 Start;
        Engine::Vector2 StartTangent; // absolute positions of the inner control points
        Engine::Vector2 End;
        Engine::Vector2 EndTangent;
        float Length = 0.0f; // of the chord
    };
    struct Segment {
        Engine::Vector2 from;
        Engine::Vector2 to;
        float start = 0.0f;
        float end = 0.0f;
        float length = 0.0f;
    };
    struct SplineInfo {
        Engine::Vector2 position;
        const Curve* curve = nullptr;
        int curveIndex = 0;
        float alpha = 0.0f;
    };

    std::vector<Engine::Vector2> Nodes;
    bool Cyclic = false;
    Engine::Signal<Spline&> WasMadeDirty;

    void MakeDirty();
    void CalculateSpline();
    Engine::Vector2 Evaluate(float position);
    void EvaluateTwoPositions(float position, Engine::Vector2& pos1, Engine::Vector2& pos2);
    SplineInfo EvaluateWithInfo(float position);
    float FullLength() const { return fullLength_; }
    float RealLength() const { return realLength_; }
    float SegmentsLength() const { return segmentsLength_; }
    const std::vector<Curve>& Curves() const { return curves_; }

    // A polyline view of the spline.
    void CalculateSegments(int count);
    Engine::Vector2 GetLinearPosition(float position) const;
    const Segment* FindSegment(float position, float& amount) const;

    int GetIndex(int i) const;
    static Engine::Vector2 Inter(float mu, const Curve& curve);

private:
    const Curve* FindCurve(float position, float& amount, int& curveIndex) const;
    void CalculateRealLength(int samples);

    bool isDirty_ = true;
    std::vector<Curve> curves_;
    float fullLength_ = 0.0f;
    float realLength_ = 0.0f;
    std::vector<Segment> segments_;
    float segmentsLength_ = 0.0f;
};

// The base path of a flight, shaped between two points (a flying goal's Bézier).
class IFlightBasePath : public IQuadraticBezierCurveData {
public:
    virtual void SetControlPoints(Engine::Vector3 from, Engine::Vector3 to) = 0;
};

// The straight base path: its middle control point halfway.
class StraightFlightBasePath final : public IFlightBasePath {
public:
    const Engine::AnimationCurve& AnimationCurve() const override { return path_.curve; }
    Engine::Vector3 StartPoint() const override { return path_.startPoint; }
    Engine::Vector3 IntermediatePoint() const override { return path_.intermediatePoint; }
    Engine::Vector3 EndPoint() const override { return path_.endPoint; }
    void SetControlPoints(Engine::Vector3 from, Engine::Vector3 to) override;

private:
    QuadraticMidPointBezier path_;
};

struct TransformOnSplineAnimatorSettings {
    float distancePerNode = 1.0f;
    Engine::Vector2 minMaxWobbleOffset{0.0f, 0.0f};
    Engine::AnimationCurve movementCurve;
    Engine::AnimationCurve scaleCurve;
    Engine::Vector2 endOffset{0.0f, 0.0f};
    std::shared_ptr<IFlightBasePath> bezierPath = std::make_shared<StraightFlightBasePath>();
};

// Flies a transform along a generated, slightly wobbling spline while scaling it.
class TransformOnSplineAnimator {
public:
    TransformOnSplineAnimator(Engine::Ref<Engine::Transform> targetTransform,
                              std::shared_ptr<TransformOnSplineAnimatorSettings> settings);

    // `from` and `to` are world positions; their z is not used.
    Fibers::Routine Animate(Engine::Vector3 from, Engine::Vector3 to, float startScaleFactor,
                            float endScaleFactor, float delay);
    std::shared_ptr<Spline> GenerateSpline(Engine::Vector3 from, Engine::Vector3 to) const;
    // Both components are −d.y / |d|: goal pieces that wobble on their own offset the same way.
    static Engine::Vector2 GetMovementNormal(Engine::Vector2 start, Engine::Vector2 end);
    const std::shared_ptr<Spline>& CurrentSpline() const { return spline_; }

private:
    std::shared_ptr<Spline> spline_;
    Engine::Ref<Engine::Transform> targetTransform_;
    std::shared_ptr<TransformOnSplineAnimatorSettings> settings_;
};

} // namespace BoardEngine
