#include "platform/engine/math/Vector2.h"

#include "platform/system/Exceptions.h"

namespace Engine {

float Vector2::operator[](int index) const {
    if (index == 0) return x;
    if (index == 1) return y;
    throw System::IndexOutOfRangeException("Invalid Vector2 index!");
}

float& Vector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw System::IndexOutOfRangeException("Invalid Vector2 index!");
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqDistance = delta.sqrMagnitude();
    if (sqDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / Mathf::Sqrt(sqDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqLength = vector.sqrMagnitude();
    if (sqLength > maxLength * maxLength) return vector / Mathf::Sqrt(sqLength) * maxLength;
    return vector;
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

} // namespace Engine
