#pragma once
// A 2D vector of floats: screen positions, UVs, stick input and planar maths. +X right, +Y up.

#include "platform/math/Mathf.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// The zero vector.
    constexpr Vector2() = default;
    /// (x, y).
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    /// All components zero.
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    /// All components one.
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    /// Unit +Y.
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    /// Unit -Y.
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    /// Unit -X.
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    /// Unit +X.
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    /// Component by index: 0 is x, 1 is y. Throws std::out_of_range for any other index.
    constexpr float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        throw std::out_of_range("Vector2::operator[]: index " + std::to_string(index) + " is outside 0..1");
    }
    /// Component by index: 0 is x, 1 is y. Throws std::out_of_range for any other index.
    constexpr float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    /// Componentwise sum.
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    /// Componentwise difference.
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    /// Negation.
    constexpr Vector2 operator-() const { return {-x, -y}; }
    /// Scaled by s.
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    /// Divided by s.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    /// Adds o in place.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    /// Subtracts o in place.
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    /// Scales in place.
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    /// Divides in place.
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    /// Approximate equality: the vectors are less than 1e-5 apart (squared distance below 1e-10). Not transitive.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    /// Length squared; cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// This vector scaled to length 1, or zero when its length is below 1e-5 (no meaningful direction).
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    /// Scales this vector to length 1 in place (zero when too short, as Normalized).
    void Normalize() { *this = Normalized(); }
    /// Text such as "(1.00, 2.00)".
    std::string ToString() const;

    /// Sum of the componentwise products.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    /// a + (b - a) * t with t limited to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    /// a + (b - a) * t for any t.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    /// Componentwise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Componentwise minimum.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    /// Componentwise maximum.
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    /// Moves current toward target by at most maxDistance, never past it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
    /// v shortened to at most maxLength; shorter vectors are returned unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees in [-180, 180] from `from` to `to`; positive when turning from +X toward +Y.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    /// The direction mirrored off a surface with the given unit normal.
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    /// Spring toward target that never overshoots; as Mathf::SmoothDamp, with maxSpeed capping the speed
    /// (units per second) and velocity (units per second) kept between calls by the caller.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

/// Scalar times vector.
constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

} // namespace engine
