#pragma once
// Rotations as unit quaternions (x, y, z, w).
//
// Convention (left-handed, +Y up, +Z forward, +X right): a positive angle about an axis turns clockwise as seen
// from the axis' positive end looking back at the origin (yaw seen from above), so yaw +90 (about +Y) turns +Z into
// +X, pitch +90 (about +X) turns +Z into -Y (looking down) and roll +90 (about +Z) turns +X into +Y.
// Euler angles are (x pitch, y yaw, z roll) in degrees, applied Z first, then X, then Y:
// Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// q * v rotates v; (a * b) * v = a * (b * v), i.e. b is applied first.

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

#include <string>

namespace engine {

/// A rotation split into an angle (degrees, in [0, 180]) about a unit axis.
struct AngleAxisRotation {
    float degrees = 0.0f;
    Vector3 axis = Vector3::Right();
};

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// Raw components; the caller keeps them normalised when the value is used as a rotation.
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    /// No rotation.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation from Euler angles in degrees: roll z about Forward, then pitch x about Right, then yaw y about Up.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    /// Euler(degrees.x, degrees.y, degrees.z).
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation of `degrees` about `axis` (any length; a zero axis gives Identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// The rotation whose +Z points along forward and whose +Y is as close to up as possible. A zero forward
    /// gives Identity; an up parallel to forward falls back to the shortest turn from +Z onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// The shortest rotation turning direction `from` onto direction `to` (neither need be unit length).
    /// Opposite directions turn 180 degrees about an arbitrary perpendicular axis; a zero vector gives Identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// Spherical interpolation along the shorter arc, t limited to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical interpolation along the shorter arc for any t (extrapolates outside [0, 1]).
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc, t limited to [0, 1]; cheaper than Slerp, not
    /// constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Lerp for any t.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from toward to by at most maxDegreesDelta (degrees), never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    /// The opposite rotation (for non-unit values, the true multiplicative inverse).
    static Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }
    /// The opposite rotation (for non-unit values, the true multiplicative inverse).
    Quaternion Inverse() const;
    /// Angle in degrees, in [0, 180], of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Four-component dot product; its magnitude is cos(half the angle between the rotations).
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// q scaled to unit length; Identity when q is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }
    /// This quaternion scaled to unit length; Identity when it is (nearly) zero.
    Quaternion Normalized() const;
    /// Scales to unit length in place.
    void Normalize() { *this = Normalized(); }

    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation. At pitch +-90
    /// (gimbal lock) roll is reported as 0 and the whole turn about the vertical goes into yaw.
    Vector3 EulerAngles() const;
    /// The angle (degrees, [0, 180]) and unit axis of this rotation; Identity gives 0 about Right.
    AngleAxisRotation ToAngleAxis() const;

    /// Composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates v by this (unit) quaternion.
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part: the sandwich product q v q* without building it.
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    /// Composes in place: *this = *this * o.
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }

    /// True when both describe the same rotation to within about 0.16 degrees (|Dot| > 1 - 1e-6). q and -q are the
    /// same rotation and compare equal.
    constexpr bool operator==(const Quaternion& o) const { return Mathf::Abs(Dot(*this, o)) > 1.0f - 1e-6f; }

    /// Text such as "(0.00, 0.71, 0.00, 0.71)".
    std::string ToString() const;
};

namespace detail {
/// The rotation whose local axes map to the given orthonormal, left-handed basis (the columns of its matrix).
Quaternion QuaternionFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
} // namespace detail

} // namespace engine
