#pragma once
// A pose offset: a local position (metres) and Euler angles (degrees), added, scaled and blended as a pair.

#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules {

struct Displacement {
    engine::Vector3 position;    ///< metres
    engine::Vector3 eulerAngles; ///< degrees

    Displacement() = default;
    Displacement(const engine::Vector3& position, const engine::Vector3& eulerAngles)
        : position(position), eulerAngles(eulerAngles) {}

    /// Both vectors zero.
    static Displacement zero() { return {}; }

    /// Component-wise product of both vectors.
    static Displacement Scale(const Displacement& a, const Displacement& b);
    /// Linear blend; `t` is clamped to [0, 1] first.
    static Displacement Lerp(const Displacement& a, const Displacement& b, float t);
    /// Two independent random points inside the unit sphere.
    static Displacement InsideUnitSpheres();

    /// Position times `posScale`, angles times `rotScale`.
    Displacement ScaledBy(float posScale, float rotScale) const;
    /// Each vector scaled to length 1; a zero vector stays zero.
    Displacement Normalized() const;

    Displacement operator+(const Displacement& o) const { return {position + o.position, eulerAngles + o.eulerAngles}; }
    Displacement& operator+=(const Displacement& o) { return *this = *this + o; }
    Displacement operator-() const { return {-position, -eulerAngles}; }
    Displacement operator*(float s) const { return {position * s, eulerAngles * s}; }
    friend Displacement operator*(float s, const Displacement& d) { return d * s; }
    Displacement operator/(float s) const { return {position / s, eulerAngles / s}; }

    const engine::Vector3& GetPosition() const { return position; }
    void SetPosition(const engine::Vector3& value) { position = value; }
    void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    const engine::Vector3& GetEulerAngles() const { return eulerAngles; }
    void SetEulerAngles(const engine::Vector3& value) { eulerAngles = value; }
    void SetEulerAngles(float x, float y, float z) { eulerAngles = {x, y, z}; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules
