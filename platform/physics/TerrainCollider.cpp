#include "platform/physics/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool TerrainCollider::SetHeights(int resolution, const Vector3& size, std::vector<float> heights) {
    const std::string& name = GetGameObject().GetName();
    if (resolution < 2) {
        Log::Error("TerrainCollider on '{0}': resolution {1} is below 2; the terrain is unchanged.", name, resolution);
        return false;
    }
    if (!(size.x > 0.0f && size.z > 0.0f && size.y >= 0.0f)) {
        Log::Error(
            "TerrainCollider on '{0}': size {1} needs x and z above 0 and y 0 or more; the terrain is unchanged.", name,
            size);
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected) {
        Log::Error("TerrainCollider on '{0}': heights has {1} values, resolution {2} needs {3}; the terrain is "
                   "unchanged.",
                   name, heights.size(), resolution, expected);
        return false;
    }
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (!std::isfinite(heights[i])) {
            Log::Error("TerrainCollider on '{0}': heights[{1}] is not a number; the terrain is unchanged.", name, i);
            return false;
        }
    }
    resolution_ = resolution;
    size_ = size;
    heights_ = std::move(heights);
    const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = *lo;
    maxHeight_ = *hi;
    ++version_;
    return true;
}

Vector3 TerrainCollider::GetShapeCenter() const {
    // Bullet centres a height field on its bounds; the grid's corner sits at the object's origin.
    return {size_.x * 0.5f, (minHeight_ + maxHeight_) * 0.5f * size_.y, size_.z * 0.5f};
}

void TerrainCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    if (resolution_ < 2) {
        state.shape = std::make_unique<btEmptyShape>();
        return;
    }
    state.heightData = heights_;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(resolution_, resolution_, state.heightData.data(),
                                                             minHeight_, maxHeight_, 1, false);
    const float cells = static_cast<float>(resolution_ - 1);
    shape->setLocalScaling(btVector3(size_.x / cells * scale.x, size_.y * scale.y, size_.z / cells * scale.z));
    state.shape = std::move(shape);
}

Vector3 TerrainCollider::ClosestPoint(const Vector3& position) const {
    return GetBounds().ClosestPoint(position);
}

} // namespace engine
