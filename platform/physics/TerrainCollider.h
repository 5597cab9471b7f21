#pragma once
// A height-field collider for terrain: a square grid of height samples. Always static.

#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class TerrainCollider : public Collider {
public:
    /// Replaces the height field. `resolution` samples per side (2 or more); `heights` holds resolution²
    /// values from 0 to 1, row by row along +X, rows following each other along +Z. `size` in metres: x and z
    /// are the grid's extent from the object's origin, y the height of a sample of 1. Scaled with the object.
    /// Bad data is refused with an error naming the field and the value; the previous field stays.
    bool SetHeights(int resolution, const Vector3& size, std::vector<float> heights);
    int GetResolution() const { return resolution_; }
    const Vector3& GetSize() const { return size_; }
    const std::vector<float>& GetHeights() const { return heights_; }

    /// The nearest point of the terrain's bounds (a height field has no inside).
    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override { return {{}, version_}; }
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override;
    bool IsAlwaysStatic() const override { return true; }

private:
    int resolution_ = 0;
    Vector3 size_;
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::uint64_t version_ = 0;
};

} // namespace engine
