/*
 * Declares Bézier path data, routines that animate a transform along a path or through a scale,
 * and nine-slice geometry. A path object supplies points and an easing curve through its
 * interface; the interpolation functions turn these and a progress value into a position, and the
 * move routines apply that over time. For a QuadraticMidPointBezier, set the end points first and
 * then derive the control point from them. SliceInfo shares nothing with the motion code.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <map>
#include <memory>

namespace Sollery::BoardEngine {
class IScalingAnimatingGoal;
}

// A quadratic Bezier path with an easing curve.
class IQuadraticBezierCurveData {
public:
    virtual ~IQuadraticBezierCurveData() = default;
    virtual const Engine::AnimationCurve& AnimationCurve() const = 0;
    virtual Engine::Vector3 StartPoint() const = 0;
    virtual Engine::Vector3 IntermediatePoint() const = 0;
    virtual Engine::Vector3 EndPoint() const = 0;
};

// IntermediatePoint serves here as the first of two control points. Since this is also a quadratic
// path, passing it to the quadratic functions compiles but ignores the second control point.
class ICubicBezierCurveData : public IQuadraticBezierCurveData {
public:
    virtual Engine::Vector3 SecondIntermediatePoint() const = 0;
};

// A quadratic path whose control point stands beside the middle of the chord.
class QuadraticMidPointBezier final : public IQuadraticBezierCurveData {
public:
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Vector3 startPoint;
    // Stored, not computed on reading: after changing startPoint or endPoint, call one of the
    // methods below again, or the old bend remains.
    Engine::Vector3 intermediatePoint;
    Engine::Vector3 endPoint;

    const Engine::AnimationCurve& AnimationCurve() const override { return curve; }
    Engine::Vector3 StartPoint() const override { return startPoint; }
    Engine::Vector3 IntermediatePoint() const override { return intermediatePoint; }
    Engine::Vector3 EndPoint() const override { return endPoint; }

    // Averages z as well, and overwrites whatever control point was set before.
    void InitializeIntermediatePoint() { intermediatePoint = (startPoint + endPoint) * 0.5f; }
    // A positive weight bends the path to the right of the direction of travel.
    void SetIntermediateMidPoint(float distanceWeight);
    // The direction is used as given, so its length counts: with ends 4 apart and a weight of
    // 0.25, a direction of length 2 moves the control point by 2, not 1.
    void SetIntermediateMidPointWithDirection(float distanceWeight, Engine::Vector3 intermediateDirection);
};

namespace BoardEngine {

// Routines that move objects along paths; none writes the end point, callers set it themselves.
struct TransformMoveUtility {
    // `p` is progress through the easing curve, not distance along the path, so equal steps of p
    // need not cover equal lengths.
    static Engine::Vector3 QuadraticBezierInterpolation(float p, const IQuadraticBezierCurveData& data);
    static Engine::Vector3 CubicBezierInterpolation(float p, const ICubicBezierCurveData& data);
    // The routines share the paths, which must last as long as they run.
    static Fibers::Routine MoveOnQuadraticBezierCurve(Engine::Ref<Engine::Transform> object,
                                                      std::shared_ptr<const IQuadraticBezierCurveData> data,
                                                      float duration);
    static Fibers::Routine MoveOnCubicBezierCurve(Engine::Ref<Engine::Transform> object,
                                                  std::shared_ptr<const ICubicBezierCurveData> data,
                                                  float duration);
    // Both ends are world positions fixed at the call; a target that moves later is not followed.
    static Fibers::Routine MoveFromToWorld(Engine::Ref<Engine::Transform> object, Engine::Vector3 from,
                                           Engine::Vector3 to, Engine::AnimationCurve curve, float duration);
    // Both ends are in the parent's space, so the motion is carried along when the parent moves.
    static Fibers::Routine MoveFromToLocal(Engine::Ref<Engine::Transform> object, Engine::Vector3 from,
                                           Engine::Vector3 to, Engine::AnimationCurve curve, float duration);
};

struct ScaleAnimationUtility {
    // Ends exactly on the final scale.
    static Fibers::Routine
    ScaleWithData(Engine::Ref<Engine::Transform> object,
                  std::shared_ptr<const Sollery::BoardEngine::IScalingAnimatingGoal> scalingData,
                  float duration);
};

// The nine rectangles of a nine-slice layout.
class SliceInfo {
public:
    enum class Part {
        Left = 0,
        Top = 1,
        Bottom = 2,
        Center = 3,
        Right = 4,
        TopLeft = 5,
        TopRight = 6,
        BottomRight = 7,
        BottomLeft = 8
    };
    struct FloatRectOffset {
        float left = 0, right = 0, top = 0, bottom = 0;
        FloatRectOffset() = default;
        // Takes bottom before top, the reverse of the member order, to match the lowest-first
        // lines GetRect passes in.
        FloatRectOffset(float l, float r, float b, float t) : left(l), right(r), top(t), bottom(b) {}
        void Translate(float x, float y) {
            left += x;
            right += x;
            top += y;
            bottom += y;
        }
        // Corners go bottom left, bottom right, top left, top right. This is row by row, not
        // around the outline, so index triangles to suit.
        std::array<Engine::Vector2, 4> AsVectors() const {
            return {Engine::Vector2(left, bottom), Engine::Vector2(right, bottom), Engine::Vector2(left, top),
                    Engine::Vector2(right, top)};
        }
    };
    // Holds the positions of the edges in the image, not insets from its sides: the SliceInfo
    // constructor subtracts the edge size from right and top. Bottom is expected to be the smaller
    // y.
    struct IntRectOffset {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    // Uses the same four lines for x and y; they should ascend, as GetRect reads them from lowest
    // to highest.
    explicit SliceInfo(const std::array<float, 4>& values);
    SliceInfo(float total, float edge);
    SliceInfo(IntRectOffset area, int edgeSize, int totalImageX, int totalImageY);
    FloatRectOffset GetRect(Part part) const;
    const std::array<float, 4>& XValues() const { return xValues_; }
    const std::array<float, 4>& YValues() const { return yValues_; }

private:
    // The default is a unit square with borders a tenth wide.
    std::array<float, 4> xValues_{0.0f, 0.1f, 0.9f, 1.0f};
    std::array<float, 4> yValues_{0.0f, 0.1f, 0.9f, 1.0f};
};

} // namespace BoardEngine
