/*
 * Provides the geometry behind goal flights: the control points of a cubic Bezier path, and the
 * conversion of screen points and projected sizes into the local space of UI objects. The path is
 * worked out once from its two ends, and its points are stored in the object. The UI helpers keep
 * no state; they read the transforms given to them and write to their output parameter or to the
 * visual.
 */
#include "board/visuals/goals/GoalFlights.h"

#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

namespace BoardEngine {

namespace {

// Short vectors give zero, so coinciding ends put both control points on them.
Engine::Vector3 NormalizedOrZero(Engine::Vector3 v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Engine::Vector3();
}

// Depth is left out, so a difference in z doesn't push the control points further away.
float FlatDistance(Engine::Vector3 a, Engine::Vector3 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

void FlyingCubicBezierGoal::SetControlPoints(Engine::Vector3 from, Engine::Vector3 to) {
    startPoint = from;
    // The offset goes in first, so distance and directions below refer to the shifted end.
    endPoint = to + endPositionOffset;
    const float d = FlatDistance(startPoint, endPoint);
    Engine::Vector3 direction = directionToFirstIntermediatePoint;
    if (usePerpendicularDirection) {
        const Engine::Vector3 n = NormalizedOrZero(startPoint - endPoint);
        // The sideways direction turns with the flight. From (0,0,0) to (10,0,0), n is (-1,0,0)
        // and the cross product (0,-1,0); with a from weight of 0.5 the first control point is
        // (0,-5,0). The opposite flight bends towards +y.
        direction = Engine::Vector3::Cross(Engine::Vector3(0, 0, 1), n);
    }
    direction = NormalizedOrZero(direction);
    intermediatePoint = startPoint + direction * (d * fromPercentageWeight);
    const Engine::Vector3 m = NormalizedOrZero(endPoint - startPoint);
    // m points along the flight, so a positive weight puts this point beyond the end and a
    // negative one before it.
    secondIntermediatePoint = endPoint + m * (d * toPercentageWeight);
}

// Casts a ray through the screen point onto the canvas plane and expresses the hit in the pivot's
// local space. On failure the output is zero, so callers must check the result to tell that from a
// real hit at the pivot.
bool GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(const Engine::UI::RectTransform& canvasRect,
                                                              const Engine::Transform& animatingPivot,
                                                              Engine::Vector2 screenPoint,
                                                              const Engine::Camera* canvasCamera,
                                                              Engine::Vector3& pivotLocalPosition) {
    pivotLocalPosition = Engine::Vector3();
    const Engine::Transform& plane = *canvasRect.transform();
    const Engine::Vector3 normal = plane.TransformDirection({0, 0, 1});
    // An overlay canvas lies in screen space itself; a camera looks along its forward axis.
    Engine::Vector3 origin(screenPoint.x, screenPoint.y, plane.position().z);
    Engine::Vector3 direction(0, 0, 1);
    if (canvasCamera != nullptr) {
        origin = canvasCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        direction = canvasCamera->transform()->TransformDirection({0, 0, 1});
    }
    const float denominator = Engine::Vector3::Dot(direction, normal);
    // The ray runs almost parallel to the plane, and the division below would blow up.
    if (std::fabs(denominator) < 1e-6f) return false;
    const float distance = Engine::Vector3::Dot(plane.position() - origin, normal) / denominator;
    const Engine::Vector3 hit = origin + direction * distance;
    Engine::Vector3 rectLocal = plane.InverseTransformPoint(hit);
    // Removes the rounding left in depth, so the point lies exactly on the plane.
    rectLocal.z = 0.0f;
    pivotLocalPosition = animatingPivot.InverseTransformPoint(plane.TransformPoint(rectLocal));
    return true;
}

void GoalFlyUiSpaceUtility::ApplyProjectedUiScale(Engine::Transform& visual, Engine::Vector3 origin,
                                                  Engine::Vector3 right, Engine::Vector3 up) {
    const Engine::Vector3 scale = visual.localScale();
    // Lengths are measured from origin: right at distance 3 and up at distance 2 give sizes 3 and
    // 2, with the signs taken from the old scale. Depth scale stays as it was.
    visual.SetLocalScale({(right - origin).magnitude() * PreserveSign(scale.x),
                          (up - origin).magnitude() * PreserveSign(scale.y), scale.z});
}

void TempHelper::SetLayerRecursively(Engine::GameObject& object, int layer) {
    GameObjectExtensions::SetLayerRecursively(&object, layer);
}

} // namespace BoardEngine
