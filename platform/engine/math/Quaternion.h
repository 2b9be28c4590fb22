#pragma once

#include "platform/engine/math/Vector3.h"

namespace Engine {

// A rotation. Euler angles are in degrees and apply about z, then x, then y (left-handed axes).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    float operator[](int index) const;
    float& operator[](int index);

    // Each angle in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 angles);
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // A zero axis gives the identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // A zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between the two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the shorter arc.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }

    // Exact component comparison (operator== compares the rotations approximately).
    constexpr bool Equals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Applies rhs first, then lhs.
    friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    // Equal when the rotations are the same within about 0.1 degree (q and -q are not).
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace Engine
