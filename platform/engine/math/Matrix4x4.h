/*
 * A 4x4 float matrix value type for transforms and projections. Sixteen named fields hold the
 * elements, and the indexers give checked access to the same storage. Transforms are usually built
 * with TRS or its single-purpose relatives, combined with operator*, and applied through the
 * Multiply functions, which differ in how they handle translation and perspective.
 */
#pragma once

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector4.h"

namespace Engine {

// A 4x4 matrix acting on column vectors; mRC is row R, column C, stored column by column.
struct Matrix4x4 {
    // One line per column; this order matches the flat index, so element 12 is m03.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    // Gives the zero matrix, not the identity.
    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w), m01(column1.x), m11(column1.y),
          m21(column1.z), m31(column1.w), m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    // Element by row and column (0..3); out of range throws IndexOutOfRangeException.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    // Element by column-major index 0..15.
    float operator[](int index) const;
    float& operator[](int index);

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);

    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;
    Vector3 GetPosition() const { return {m03, m13, m23}; }
    // Lengths of the first three columns; exact only while those columns are perpendicular, which
    // a rotated parent with uneven scale can break.
    Vector3 lossyScale() const;
    Quaternion rotation() const;

    Vector3 MultiplyPoint(Vector3 point) const;
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    Vector3 MultiplyVector(Vector3 vector) const;

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Replaces all sixteen elements; nothing of the old matrix is kept.
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        *this = TRS(position, rotation, scale);
    }
    static Matrix4x4 Translate(Vector3 vector);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 vector);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }

    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
    friend Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
    // Compares elements exactly, unlike the approximate operator== of Quaternion.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

} // namespace Engine
