/*
 * Turns the component's editable area number into the byte id used for its triangles, and
 * registers that field by name.
 */
#include "platform/navigation/NavigationStatic.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace engine {

std::uint8_t NavigationStatic::AreaId() const {
    // Tested before the cast, because 257 would otherwise wrap to 1 and count as walkable.
    if (area >= 0 && area <= kNavAreaMax) return static_cast<std::uint8_t>(area);
    Log::Error("NavigationStatic on '{0}': area is {1}; it must be 0 to {2}, using 0 (not walkable)",
               GetGameObject().GetName(), area, static_cast<int>(kNavAreaMax));
    return kNavAreaNotWalkable;
}

void NavigationStatic::RegisterType() {
    auto t = TESS_REGISTER_TYPE(NavigationStatic, Component, engine);
    TESS_FIELD(t, area);
}

} // namespace engine
