#pragma once
// A 4D vector of floats: homogeneous coordinates, matrix columns and packed shader parameters.

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <stdexcept>
#include <string>

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// The zero vector.
    constexpr Vector4() = default;
    /// (x, y, z, w).
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    /// (v.x, v.y, v.z, w): w = 1 makes a homogeneous point, w = 0 a direction.
    explicit constexpr Vector4(const Vector3& v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}
    /// (v.x, v.y, z, w).
    explicit constexpr Vector4(const Vector2& v, float zValue = 0.0f, float wValue = 0.0f)
        : x(v.x), y(v.y), z(zValue), w(wValue) {}
    /// (x, y, z): drops w without dividing by it.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    /// (x, y): drops z and w.
    explicit constexpr operator Vector2() const { return {x, y}; }

    /// All components zero.
    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// All components one.
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// Component by index: 0 x, 1 y, 2 z, 3 w. Throws std::out_of_range for any other index.
    constexpr float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        if (index == 3) return w;
        throw std::out_of_range("Vector4::operator[]: index " + std::to_string(index) + " is outside 0..3");
    }
    /// Component by index: 0 x, 1 y, 2 z, 3 w. Throws std::out_of_range for any other index.
    constexpr float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    /// Componentwise sum.
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    /// Componentwise difference.
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    /// Negation.
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    /// Scaled by s.
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    /// Divided by s.
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    /// Adds o in place.
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    /// Subtracts o in place.
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    /// Scales in place.
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    /// Divides in place.
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    /// Approximate equality: the vectors are less than 1e-5 apart (squared distance below 1e-10). Not transitive.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    /// Length squared.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// This vector scaled to length 1, or zero when its length is below 1e-5.
    Vector4 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    /// Scales this vector to length 1 in place (zero when too short, as Normalized).
    void Normalize() { *this = Normalized(); }
    /// Text such as "(1.00, 2.00, 3.00, 4.00)".
    std::string ToString() const;

    /// Sum of the componentwise products.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Distance between two points.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    /// a + (b - a) * t with t limited to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    /// a + (b - a) * t for any t.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    /// Componentwise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    /// Componentwise minimum.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    /// Componentwise maximum.
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    /// Moves current toward target by at most maxDistance, never past it.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistance);
    /// The part of v along onNormal; zero when onNormal is (nearly) zero.
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);
};

/// Scalar times vector.
constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

} // namespace engine
