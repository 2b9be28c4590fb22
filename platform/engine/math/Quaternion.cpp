/*
 * Builds, converts, blends and applies rotations stored as quaternions. Constructors from angles,
 * axes or directions lead to unit quaternions, which the product with a vector relies on. q and -q
 * are the same rotation, so the blends and Angle deal with the sign of the dot product before
 * using it. Degenerate input, such as a zero axis or direction, falls back to the identity.
 */
#include "platform/engine/math/Quaternion.h"

#include "platform/system/Exceptions.h"

#include <algorithm>

namespace Engine {

namespace {

float NormalizeAngle(double degrees) {
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0.0) angle += 360.0;
    const float result = static_cast<float>(angle);
    // A tiny negative angle plus 360 can round up to 360.0f in float; returning 0 keeps the range
    // [0, 360).
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

// Takes the elements row by row. Each branch solves first for a component that is large, so s,
// four times that component, stays well away from zero as a divisor. A half turn about x has
// diagonal (1, -1, -1) and trace -1, so the second branch runs with s = 4 and gives x = 1, w = 0.
Quaternion FromRotationMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                              float m21, float m22) {
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

} // namespace

float Quaternion::operator[](int index) const {
    // The cast only reuses the switch below; the value is copied out and nothing is written.
    return const_cast<Quaternion&>(*this)[index];
}

float& Quaternion::operator[](int index) {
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
        throw System::IndexOutOfRangeException("Invalid Quaternion index!");
    }
}

Quaternion Quaternion::normalized() const {
    const float length = Mathf::Sqrt(Dot(*this, *this));
    // Epsilon is the smallest positive float, so this catches just a zero length, including
    // components so small that their squares underflow.
    if (length < Mathf::Epsilon) return identity;
    return Scaled(*this, 1.0f / length);
}

// eulerAngles() inverts exactly this order, so the two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    // Read the angles back from the rotation matrix of Ry * Rx * Rz, in double so that round
    // trips through the angles stay exact to float precision.
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // For this rotation order, element m12 of the matrix is -sin(x).
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the sine just past 1, which would make asin return NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    const double angleX = std::asin(sinX);
    double angleY;
    double angleZ;
    // asin keeps x within 90 degrees of zero, so other inputs return as an equivalent triple:
    // Euler(100, 0, 0) reads back as about (80, 180, 180).
    if (std::fabs(sinX) < 0.9999995) {
        angleY = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        angleZ = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y.
        angleY = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        angleZ = 0.0;
    }
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    return {NormalizeAngle(angleX * kDegrees), NormalizeAngle(angleY * kDegrees),
            NormalizeAngle(angleZ * kDegrees)};
}

void Quaternion::SetEulerAngles(Vector3 angles) {
    *this = Euler(angles);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const float sqLength = axis.sqrMagnitude();
    if (sqLength == 0.0f) return identity;
    axis = axis / Mathf::Sqrt(sqLength);
    // A quaternion stores half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// The angle runs from 0 to 360, passing 180 when w is negative. Near 0 or 360 the sine of the half
// angle is too small to divide by, so the axis is set to right.
void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    const float s = Mathf::Sqrt(1.0f - cw * cw);
    axis = s > 0.0001f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // Forward and upwards are parallel, or upwards is nearly zero, so they fix no roll; use the
    // direct turn from the z axis.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // The axes r, u and f are the matrix columns, passed here row by row.
    return FromRotationMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 from = fromDirection.normalized();
    const Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(from, to);
    if (d >= 1.0f - kEpsilon) return identity;
    // Opposite directions have a cross product near zero, so any perpendicular axis serves for the
    // half turn. right is tried first; it fails when from lies along x, and up then works.
    if (d <= -1.0f + kEpsilon) {
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(from, to);
    // Cross product and 1 + cosine are in the ratio of the half angle's sine and cosine, so
    // normalising is enough. From x to y this is (0, 0, 1, 1), a 90 degree turn about z.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + d).normalized();
}

// Dividing the conjugate by the squared length also inverts quaternions that are not of unit
// length.
Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqLength = Dot(rotation, rotation);
    const Quaternion conjugate(-rotation.x, -rotation.y, -rotation.z, rotation.w);
    return sqLength > 0.0f ? Scaled(conjugate, 1.0f / sqLength) : conjugate;
}

// The absolute dot product treats q and -q as equal, so the result is at most 180. Rotations
// closer than about 0.16 degrees report 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // Negating b keeps its rotation but picks the shorter arc.
    if (cosine < 0.0f) {
        b = Scaled(b, -1.0f);
        cosine = -cosine;
    }
    // sinTheta approaches zero here, and over such a small arc the linear blend is nearly the
    // same.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(cosine, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // The straight blend cuts inside the unit sphere, hence the normalisation at the end.
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    const float s = 1.0f - t;
    return Quaternion(a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below. Otherwise the step is a fraction of the arc, capped at 1: 30
    // degrees out of 90 gives t = 1/3. A negative maxDegreesDelta turns away from to.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// Expands q into its 3x3 rotation matrix and multiplies. The formula holds for unit q only; other
// lengths distort the vector instead of just rotating it.
Vector3 operator*(Quaternion q, Vector3 p) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

} // namespace Engine
