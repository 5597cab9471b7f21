/*
 * Computes 4x4 transform algebra: products, inverses, point and direction transforms,
 * decomposition into rotation and scale, and construction of transform, projection and view
 * matrices. Elements are column-major, so stepping by 1 walks down a column and stepping by 4
 * walks along a row. Inverse and Determinant share one set of double-precision minors, while the
 * products work in float. Bad indices and rejected projection arguments throw before an element is
 * touched, whereas a singular matrix inverts to zero without an exception.
 */
#include "platform/math/Matrix4x4.h"

#include <cstdio>

namespace engine {

namespace {

// Guards the row and column accessors, which offset into m by index: an index of 4 would reach
// past the 16 elements.
void CheckIndex(const char* function, int index) {
    if (index < 0 || index > 3)
        throw std::out_of_range(std::string("Matrix4x4::") + function + ": index " + std::to_string(index) +
                                " is outside 0..3");
}

[[noreturn]] void RejectArgument(const char* function, const char* field, float value, const char* rule) {
    throw std::invalid_argument(std::string("Matrix4x4::") + function + ": " + field + " is " + std::to_string(value) +
                                " (" + rule + ")");
}

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), from which both the determinant and the
// cofactors follow (Laplace expansion along the row pairs). Double so a badly scaled matrix keeps its precision.
struct RowPairMinors {
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    // Each s is paired with the c built from the two columns it leaves out, such as s0 (columns 0
    // and 1) with c5 (columns 2 and 3). For the identity only s0 * c5 is non-zero, giving 1.
    double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

double Element(const float* m, int row, int column) {
    return static_cast<double>(m[column * 4 + row]);
}

RowPairMinors ComputeMinors(const float* m) {
    auto a = [m](int row, int column) { return Element(m, row, column); };
    // Both halves list column pairs in the order 01, 02, 03, 12, 13, 23. The values fill s0..s5
    // and then c0..c5 by position, so reordering this list or the struct's fields alone would
    // corrupt determinants and inverses.
    return {a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0), a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0),
            a(0, 0) * a(1, 3) - a(0, 3) * a(1, 0), a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1),
            a(0, 1) * a(1, 3) - a(0, 3) * a(1, 1), a(0, 2) * a(1, 3) - a(0, 3) * a(1, 2),
            a(2, 0) * a(3, 1) - a(2, 1) * a(3, 0), a(2, 0) * a(3, 2) - a(2, 2) * a(3, 0),
            a(2, 0) * a(3, 3) - a(2, 3) * a(3, 0), a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1),
            a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1), a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2)};
}

} // namespace

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex("GetColumn", index);
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex("SetColumn", index);
    float* c = m + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex("GetRow", index);
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex("SetRow", index);
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // Column c of the result is this matrix applied to column c of o.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Compares with float !=, so 0 and -0 match, while a matrix holding NaN differs even from itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // For an affine matrix w stays 1 and the result equals MultiplyPoint3x4; under Perspective w
    // is the view-space z, and dividing by it makes distant things smaller.
    const Vector4 r = *this * Vector4(p, 1.0f);
    return Vector3{r.x, r.y, r.z} / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Acts as if w were 0, which drops column 3. The result is not renormalised, so scale in the
// matrix changes its length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const RowPairMinors n = ComputeMinors(m);
    const double det = n.Determinant();
    // Tested in double, before any narrowing: a uniform scale of 1e-16 has determinant 1e-48,
    // which becomes 0 as a float but is still inverted here. Only an exact 0 counts as singular,
    // so nearly singular matrices can return very large elements.
    if (det == 0.0) return Zero();
    const double k = 1.0 / det;
    auto a = [this](int row, int column) { return Element(m, row, column); };
    // The adjugate, written row by row: entry (row, column) is the cofactor of element (column,
    // row). That is why the c minors serve the first two columns and the s minors the last two.
    const double inv[4][4] = {
        {a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3, -a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3,
         a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3, -a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3},
        {-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1, a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1,
         -a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1, a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1},
        {a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0, -a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0,
         a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0, -a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0},
        {-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0, a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0,
         -a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0, a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0}};
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[column * 4 + row] = static_cast<float>(inv[row][column] * k);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row * 4 + column] = m[column * 4 + row];
    return r;
}

float Matrix4x4::Determinant() const {
    return static_cast<float>(ComputeMinors(m).Determinant());
}

Quaternion Matrix4x4::GetRotation() const {
    // Forward and up columns fix the rotation; the right column only contributes its sign, which is reported as
    // scale (see GetLossyScale), so mirroring matrices still decompose into rotation and scale.
    return Quaternion::LookRotation({m[8], m[9], m[10]}, {m[4], m[5], m[6]});
}

Vector3 Matrix4x4::GetLossyScale() const {
    const Vector3 right{m[0], m[1], m[2]};
    const Vector3 up{m[4], m[5], m[6]};
    const Vector3 forward{m[8], m[9], m[10]};
    // The triple product is negative when an odd number of axes is flipped. Which axis it was
    // cannot be recovered, so x takes the sign: a scale of (2, -3, 4) reads back as (-2, 3, 4),
    // and GetRotation absorbs the difference.
    const float mirror = Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f ? -1.0f : 1.0f;
    return {mirror * right.Magnitude(), up.Magnitude(), forward.Magnitude()};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The formulas below hold for unit quaternions only; another length would leak into the scale.
    // A near-zero quaternion normalises to the identity.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column is a rotated axis times its own scale factor, which is what makes scale apply
    // before rotation. A 90 degree turn about +Y gives right = (0, 0, -scale.x).
    const Vector4 right{(1.0f - 2.0f * (yy + zz)) * scale.x, 2.0f * (xy + wz) * scale.x, 2.0f * (xz - wy) * scale.x,
                        0.0f};
    const Vector4 up{2.0f * (xy - wz) * scale.y, (1.0f - 2.0f * (xx + zz)) * scale.y, 2.0f * (yz + wx) * scale.y, 0.0f};
    const Vector4 forward{2.0f * (xz + wy) * scale.z, 2.0f * (yz - wx) * scale.z, (1.0f - 2.0f * (xx + yy)) * scale.z,
                          0.0f};
    return {right, up, forward, Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // The negated comparisons also reject NaN, which fails every ordered comparison.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f))
        RejectArgument("Perspective", "fieldOfView", fieldOfView, "must be in (0, 180) degrees");
    if (!(aspect > 0.0f)) RejectArgument("Perspective", "aspect", aspect, "must be positive");
    if (!(nearPlane > 0.0f)) RejectArgument("Perspective", "nearPlane", nearPlane, "must be positive");
    if (!(farPlane > nearPlane)) RejectArgument("Perspective", "farPlane", farPlane, "must exceed nearPlane");
    // At 90 degrees the half angle is 45 and focal is 1, so a point as high as it is deep lands on
    // the top edge.
    const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    Matrix4x4 r;
    r.m[0] = focal / aspect;
    r.m[5] = focal;
    // The camera looks down +Z, so w_clip = +z and depth maps near -> -1, far -> +1 without a sign flip.
    r.m[10] = (farPlane + nearPlane) / depth;
    r.m[11] = 1.0f;
    // With near 1 and far 3, m[10] is 2 and this is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
    // / 3 = 1.
    r.m[14] = -2.0f * farPlane * nearPlane / depth;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    if (!(right != left)) RejectArgument("Ortho", "right", right, "must differ from left");
    if (!(top != bottom)) RejectArgument("Ortho", "top", top, "must differ from bottom");
    if (!(farPlane != nearPlane)) RejectArgument("Ortho", "farPlane", farPlane, "must differ from nearPlane");
    Matrix4x4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = 2.0f / (farPlane - nearPlane);
    // Recentres the box after scaling: for left 0 and right 10 the scale is 0.2 and the offset -1,
    // so x = 0 maps to -1 and x = 10 to 1.
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // The inverse of a rotation-translation is the transposed rotation followed by the negated, rotated
    // translation; building it directly avoids a general inverse.
    const Quaternion q = Quaternion::LookRotation(target - eye, up);
    const Vector3 r = q * Vector3::Right();
    const Vector3 u = q * Vector3::Up();
    const Vector3 f = q * Vector3::Forward();
    Matrix4x4 view = Identity();
    // The dot products move eye to the view-space origin. With eye (0, 0, -10) looking at the
    // world origin, f is +Z and its offset is 10, so the target sits at view z = 10.
    view.SetRow(0, {r.x, r.y, r.z, -Vector3::Dot(r, eye)});
    view.SetRow(1, {u.x, u.y, u.z, -Vector3::Dot(u, eye)});
    view.SetRow(2, {f.x, f.y, f.z, -Vector3::Dot(f, eye)});
    return view;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    char line[128];
    for (int row = 0; row < 4; ++row) {
        std::snprintf(line, sizeof line, "%.2f\t%.2f\t%.2f\t%.2f\n", static_cast<double>(m[row]),
                      static_cast<double>(m[4 + row]), static_cast<double>(m[8 + row]),
                      static_cast<double>(m[12 + row]));
        text += line;
    }
    return text;
}

} // namespace engine
