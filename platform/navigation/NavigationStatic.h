#pragma once
// Marks an object's colliders as level geometry for navigation: when a NavMeshSource builds from the scene, every
// enabled collider on an active object carrying this component adds its shape, walkable or blocking by `area`.

#include "platform/core/Component.h"

#include <cstdint>

namespace engine {

class NavigationStatic : public Component {
public:
    /// Area id of the object's triangles: 1 to 63 walkable (where flat enough), 0 blocks without being walked on.
    int area = 1;

    /// `area` as the id the builder takes; out-of-range values give 0 (blocking) with an error naming the object.
    std::uint8_t AreaId() const;

    static void RegisterType();
};

} // namespace engine
