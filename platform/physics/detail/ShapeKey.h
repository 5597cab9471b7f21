#pragma once
// A collider's shape parameters in a comparable form, so the world can tell when a shape must be rebuilt.

#include <array>
#include <cstdint>

namespace engine::detail {

struct ShapeKey {
    /// The shape's numbers (centre, sizes, axis); unused entries stay 0.
    std::array<float, 7> values{};
    /// Bumped by colliders whose data is too large to compare (meshes, height fields).
    std::uint64_t version = 0;

    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

} // namespace engine::detail
