#include "platform/engine/math/Vector4.h"

#include "platform/system/Exceptions.h"

namespace Engine {

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

float& Vector4::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        throw System::IndexOutOfRangeException("Invalid Vector4 index!");
    }
}

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero;
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqDistance = delta.sqrMagnitude();
    if (sqDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / Mathf::Sqrt(sqDistance) * maxDistanceDelta;
}

} // namespace Engine
