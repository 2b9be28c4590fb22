/*
 * Places a quadratic path's control point at or beside the middle of its chord.
 */
#include "board/visuals/motion_utilities/QuadraticMidPointBezier.h"

#include <cmath>

void QuadraticMidPointBezier::InitializeIntermediatePoint() {
    intermediate_ = (start_ + end_) * 0.5f;
}

void QuadraticMidPointBezier::SetIntermediateMidPointWithDirection(float distanceWeight,
                                                                   Engine::Vector3 direction) {
    // Starting from the midpoint again keeps repeated calls from adding up their offsets.
    InitializeIntermediatePoint();
    const float dx = start_.x - end_.x;
    const float dy = start_.y - end_.y;
    intermediate_ += direction * (std::sqrt(dx * dx + dy * dy) * distanceWeight);
}
