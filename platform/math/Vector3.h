#pragma once
// A 3D vector of floats: positions (metres), directions, velocities and scales.
//
// Left-handed coordinates: +X right, +Y up, +Z forward. Cross follows the same handedness:
// Cross(Right, Up) = Forward, and SignedAngle uses the rotation sense of Quaternion::AngleAxis (positive is
// clockwise seen from the axis' positive end, e.g. yaw seen from above).

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// The zero vector.
    constexpr Vector3() = default;
    /// (x, y, z).
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    /// (v.x, v.y, z): lifts a 2D vector into the XY plane.
    explicit constexpr Vector3(const Vector2& v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}
    /// (x, y): drops z.
    explicit constexpr operator Vector2() const { return {x, y}; }

    /// All components zero.
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    /// All components one.
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    /// Unit +Y.
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    /// Unit -Y.
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    /// Unit -X.
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    /// Unit +X.
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    /// Unit +Z.
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    /// Unit -Z.
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    /// Component by index: 0 x, 1 y, 2 z. Throws std::out_of_range for any other index.
    constexpr float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        throw std::out_of_range("Vector3::operator[]: index " + std::to_string(index) + " is outside 0..2");
    }
    /// Component by index: 0 x, 1 y, 2 z. Throws std::out_of_range for any other index.
    constexpr float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    /// Componentwise sum.
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    /// Componentwise difference.
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    /// Negation.
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    /// Scaled by s.
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    /// Divided by s.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    /// Adds o in place.
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    /// Subtracts o in place.
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    /// Scales in place.
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    /// Divides in place.
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    /// Approximate equality: the vectors are less than 1e-5 apart (squared distance below 1e-10). Not transitive.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    /// Length squared; cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// This vector scaled to length 1, or zero when its length is below 1e-5 (no meaningful direction).
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    /// Scales this vector to length 1 in place (zero when too short, as Normalized).
    void Normalize() { *this = Normalized(); }
    /// Text such as "(1.00, 2.00, 3.00)".
    std::string ToString() const;

    /// Sum of the componentwise products.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Left-handed cross product: Cross(Right, Up) = Forward, Cross(Up, Forward) = Right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    /// a + (b - a) * t with t limited to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    /// a + (b - a) * t for any t.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    /// Componentwise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Componentwise minimum.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Componentwise maximum.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// The direction mirrored off a surface with the given unit normal.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    /// The part of v along onNormal (which need not be unit length); zero when onNormal is (nearly) zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    /// The part of v lying in the plane with the given normal (v minus its projection on the normal).
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    /// Moves current toward target by at most maxDistance, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    /// v shortened to at most maxLength; shorter vectors are returned unchanged.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle(from, to) in degrees, signed as the rotation about axis that turns from toward to:
    /// SignedAngle(Forward, Right, Up) = +90, since AngleAxis(90, Up) turns Forward into Right.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// Turns the direction of current toward target by at most maxDegreesDelta (degrees) and moves its length
    /// toward target's by at most maxMagnitudeDelta. Never turns past target.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                                 float maxMagnitudeDelta);
    /// Spherical interpolation of directions: the direction turns at constant angular speed from a to b while
    /// the length goes linearly from |a| to |b|. t limited to [0, 1]. Opposite directions turn about an arbitrary
    /// perpendicular axis.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    /// Spring toward target that never overshoots; as Mathf::SmoothDamp, with maxSpeed capping the speed
    /// (units per second) and velocity (units per second) kept between calls by the caller.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

/// Scalar times vector.
constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

} // namespace engine
