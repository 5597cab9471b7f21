#pragma once
// 4x4 float matrices for transforms and projections, stored column-major (m[column * 4 + row]) so that `m` can be
// handed to OpenGL as is (glUniformMatrix4fv with transpose = GL_FALSE). Matrices act on column vectors:
// p' = M * p, and (A * B) * p = A * (B * p).
//
// Clip-space convention. View space is the camera's own left-handed space (+X right, +Y up, +Z forward, the camera
// looking down +Z): the view matrix is the inverse of the camera's TRS. Perspective and Ortho map it to OpenGL clip
// space with w_clip = +z_view (perspective) and normalised device coordinates x, y, z in [-1, 1]; z_ndc = -1 on the
// near plane and +1 on the far plane (default glDepthRange(0, 1), glClearDepth(1), glDepthFunc(GL_LESS)).
// Nothing is mirrored, so a triangle that winds clockwise as seen by the camera also winds clockwise on screen;
// meshes authored clockwise-front in this left-handed world want glFrontFace(GL_CW).

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Matrix4x4 {
    /// Column-major elements: m[column * 4 + row]. Zero-initialised.
    float m[16] = {};

    /// The zero matrix.
    constexpr Matrix4x4() = default;
    /// The matrix with the given columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    /// The identity transform.
    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    /// All elements zero.
    static constexpr Matrix4x4 Zero() { return {}; }

    /// Element at (row, column), both 0..3. Throws std::out_of_range otherwise.
    constexpr float& operator()(int row, int column) {
        if (row < 0 || row > 3 || column < 0 || column > 3)
            throw std::out_of_range("Matrix4x4::operator(): element (" + std::to_string(row) + ", " +
                                    std::to_string(column) + ") is outside 0..3");
        return m[column * 4 + row];
    }
    /// Element at (row, column), both 0..3. Throws std::out_of_range otherwise.
    constexpr float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

    /// Column 0..3 (column 3 holds the translation of an affine transform). Throws std::out_of_range otherwise.
    Vector4 GetColumn(int index) const;
    /// Replaces column 0..3. Throws std::out_of_range otherwise.
    void SetColumn(int index, const Vector4& column);
    /// Row 0..3. Throws std::out_of_range otherwise.
    Vector4 GetRow(int index) const;
    /// Replaces row 0..3. Throws std::out_of_range otherwise.
    void SetRow(int index, const Vector4& row);

    /// Matrix product: (A * B) applies B first.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// Transforms a homogeneous vector.
    Vector4 operator*(const Vector4& v) const;
    /// Exact elementwise equality.
    bool operator==(const Matrix4x4& o) const;

    /// Transforms a point with the full matrix, dividing by the resulting w (for projections).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Transforms a point by the affine part only (rotation, scale, translation); faster, no divide.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Transforms a direction by the upper 3x3 (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    /// The inverse; the zero matrix when this matrix is singular (determinant 0).
    Matrix4x4 Inverse() const;
    /// Rows and columns swapped.
    Matrix4x4 Transpose() const;
    /// The determinant (negative when the transform mirrors).
    float Determinant() const;
    /// m.Inverse().
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    /// m.Transpose().
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }
    /// m.Determinant().
    static float Determinant(const Matrix4x4& m) { return m.Determinant(); }

    /// The translation of an affine transform (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    /// The rotation of a TRS matrix (scale removed). A mirroring matrix is read as a rotation with negative x scale.
    Quaternion GetRotation() const;
    /// Scale of a TRS matrix: the lengths of the three axis columns, x negated when the matrix mirrors. Shear from
    /// non-uniform scale under rotation cannot be represented and is lost.
    Vector3 GetLossyScale() const;

    /// Translation * Rotation * Scale: scales first, then rotates, then moves. Metres for position.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// Perspective projection from view space to OpenGL clip space (see the file comment). fieldOfView is the
    /// vertical angle in degrees, aspect is width / height, nearPlane and farPlane are distances in metres.
    /// Throws std::invalid_argument unless 0 < fieldOfView < 180, aspect > 0 and 0 < nearPlane < farPlane.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    /// Orthographic projection of the view-space box [left, right] x [bottom, top] x [nearPlane, farPlane]
    /// (metres) onto the OpenGL clip cube, z_ndc = -1 at nearPlane and +1 at farPlane. Throws
    /// std::invalid_argument when the box is empty along any axis.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// The view matrix (world to view space) of a camera at eye looking at target with +Y as close to up as
    /// possible: the inverse of TRS(eye, Quaternion::LookRotation(target - eye, up), One). eye == target keeps
    /// the identity orientation.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());

    /// Four rows of four values, two decimals each, separated by newlines.
    std::string ToString() const;
};

} // namespace engine
