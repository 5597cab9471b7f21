#pragma once
// A half-line from an origin along a unit direction, for picking, line of sight and hit scans.

#include "platform/math/Vector3.h"

#include <string>

namespace engine {

struct Ray {
    /// Start point, metres.
    Vector3 origin = Vector3::Zero();
    /// Unit direction. The constructor normalises it; assigning the field directly must keep it unit length.
    Vector3 direction = Vector3::Forward();

    /// From the origin along +Z.
    constexpr Ray() = default;
    /// From `from` along `dir` (normalised here; a zero dir leaves a zero direction, which hits nothing).
    Ray(const Vector3& from, const Vector3& dir) : origin(from), direction(dir.Normalized()) {}

    /// The point `distance` metres along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    /// Text such as "Origin: (0.00, 1.00, 0.00), Dir: (0.00, 0.00, 1.00)".
    std::string ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }
};

} // namespace engine
