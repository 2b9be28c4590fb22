#include "platform/engine/math/Vector3.h"

#include "platform/system/Exceptions.h"

namespace Engine {

float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw System::IndexOutOfRangeException("Invalid Vector3 index!");
    }
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqDistance = delta.sqrMagnitude();
    if (sqDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / Mathf::Sqrt(sqDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqLength = vector.sqrMagnitude();
    if (sqLength > maxLength * maxLength) return vector / Mathf::Sqrt(sqLength) * maxLength;
    return vector;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqLength = Dot(onNormal, onNormal);
    if (sqLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(vector, onNormal) / sqLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Overshot: stop on the target.
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

} // namespace Engine
