/*
 * Element access, products, inversion and transform building for 4x4 matrices that act on column
 * vectors. Checked access by row and column goes through the flat column-major index, and the
 * general product, transpose and inverse are written on top of it. TRS packs a scale, a rotation
 * and a translation into the columns; lossyScale and rotation read them back from the same
 * columns, so both sides must agree on that layout. The point and vector transforms read the
 * fields directly and differ in how they treat translation and the bottom row.
 */
#include "platform/engine/math/Matrix4x4.h"

#include "platform/system/Exceptions.h"

namespace Engine {

namespace {

[[noreturn]] void ThrowBadIndex() {
    throw System::IndexOutOfRangeException("Invalid matrix index!");
}

// The elements in column-major order, reached by member so that indexing never walks a pointer
// across separate fields.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

} // namespace

float Matrix4x4::operator[](int index) const {
    if (index < 0 || index >= 16) ThrowBadIndex();
    return this->*kElements[index];
}

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) ThrowBadIndex();
    return this->*kElements[index];
}

float Matrix4x4::operator()(int row, int column) const {
    // Row and column are checked separately because a bad pair can still form a valid flat index:
    // (4, 0) would reach element 4, which is m01.
    if (row < 0 || row >= 4 || column < 0 || column >= 4) ThrowBadIndex();
    return (*this)[row + column * 4];
}

float& Matrix4x4::operator()(int row, int column) {
    if (row < 0 || row >= 4 || column < 0 || column >= 4) ThrowBadIndex();
    return (*this)[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

// A bad index throws on the first element, before anything is written.
void Matrix4x4::SetColumn(int index, Vector4 column) {
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = row[column];
}

// Entry (row, column) is the dot product of a row of lhs and a column of rhs, so the product
// applied to a vector applies rhs first, then lhs.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += lhs(row, k) * rhs(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Full projective transform: p gets w = 1 and the result is divided by the w that comes out.
// Needed for matrices whose bottom row is not (0, 0, 0, 1).
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // A point sent to infinity by a projection keeps the undivided value rather than NaN.
    const float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
}

// Skips the bottom row and the divide, so it agrees with MultiplyPoint only when that row is (0,
// 0, 0, 1), as TRS builds it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation column, as for directions: under Translate({1, 2, 3}) a vector is
// unchanged, while a point moves.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = (*this)(column, row);
    return result;
}

// Exact comparison, so a product that has picked up rounding error is not reported as identity.
bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

// Expands along row pairs: s0..s5 are the 2x2 determinants of rows 0 and 1, c0..c5 those of rows 2
// and 3, and each s is paired with the c of the other two columns. For Scale({2, 3, 4}), s0 = 6
// and c5 = 4 give 24 and the other terms vanish. Double keeps cancellation between large products
// from swamping the result.
float Matrix4x4::determinant() const {
    const Matrix4x4& m = *this;
    const double s0 = double(m(0, 0)) * m(1, 1) - double(m(1, 0)) * m(0, 1);
    const double s1 = double(m(0, 0)) * m(1, 2) - double(m(1, 0)) * m(0, 2);
    const double s2 = double(m(0, 0)) * m(1, 3) - double(m(1, 0)) * m(0, 3);
    const double s3 = double(m(0, 1)) * m(1, 2) - double(m(1, 1)) * m(0, 2);
    const double s4 = double(m(0, 1)) * m(1, 3) - double(m(1, 1)) * m(0, 3);
    const double s5 = double(m(0, 2)) * m(1, 3) - double(m(1, 2)) * m(0, 3);
    const double c5 = double(m(2, 2)) * m(3, 3) - double(m(3, 2)) * m(2, 3);
    const double c4 = double(m(2, 1)) * m(3, 3) - double(m(3, 1)) * m(2, 3);
    const double c3 = double(m(2, 1)) * m(3, 2) - double(m(3, 1)) * m(2, 2);
    const double c2 = double(m(2, 0)) * m(3, 3) - double(m(3, 0)) * m(2, 3);
    const double c1 = double(m(2, 0)) * m(3, 2) - double(m(3, 0)) * m(2, 2);
    const double c0 = double(m(2, 0)) * m(3, 1) - double(m(3, 0)) * m(2, 1);
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double by 2x2 sub-determinants.
    const Matrix4x4& m = *this;
    auto a = [&m](int r, int c) { return static_cast<double>(m(r, c)); };
    // Same sub-determinants and numbering as determinant(); the signs below depend on that order.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular, so a nearly singular matrix yields very large
    // elements. The test is on the double: a uniform scale of 1e-16 has a determinant near 1e-48,
    // which determinant() returns as 0 in float, yet it is still inverted here. Infinite or NaN
    // elements that spoil the determinant also end here.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    const double k = 1.0 / det;
    Matrix4x4 r;
    auto set = [&r, k](int row, int column, double v) { r(row, column) = static_cast<float>(v * k); };
    set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
    set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
    set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
    set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
    set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
    set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
    set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
    set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
    set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
    set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
    set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
    set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
    set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
    set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
    set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
    set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
    return r;
}

// Column lengths carry no sign, so mirroring is lost: Scale({-2, 1, 1}) reads back as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
            Vector3(m02, m12, m22).magnitude()};
}

// Uses only the z and y columns. LookRotation normalises them, which removes positive scale, and
// rebuilds the x axis itself, so a mirrored x column has no effect. A zero z column gives the
// identity.
Quaternion Matrix4x4::rotation() const {
    const Vector3 forward(m02, m12, m22);
    const Vector3 upwards(m01, m11, m21);
    return Quaternion::LookRotation(forward, upwards);
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero, q, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m = identity;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    return m;
}

// Each of the first three columns is where a scaled unit axis lands after rotation, so a point is
// scaled, then rotated, then moved. With position (1, 0, 0), no rotation and scale 2, the point
// (1, 0, 0) goes to (3, 0, 0). q must have unit length, since it is not normalised here.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    const Vector3 right = q * Vector3(scale.x, 0.0f, 0.0f);
    const Vector3 up = q * Vector3(0.0f, scale.y, 0.0f);
    const Vector3 forward = q * Vector3(0.0f, 0.0f, scale.z);
    return {Vector4(right.x, right.y, right.z, 0.0f), Vector4(up.x, up.y, up.z, 0.0f),
            Vector4(forward.x, forward.y, forward.z, 0.0f),
            Vector4(position.x, position.y, position.z, 1.0f)};
}

} // namespace Engine
