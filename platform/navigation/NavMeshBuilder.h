#pragma once
// Builds navigation meshes from triangles: voxelises the geometry tile by tile, keeps the surface an agent of the
// settings' size can stand on, and turns it into the polygons of a Detour mesh.

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"

#include <memory>
#include <string_view>

namespace engine {

class NavMeshBuilder {
public:
    /// Builds a mesh from `geometry`. `source` names the level or asset in messages. Returns nullptr after an
    /// error when the settings or the geometry are malformed, the geometry is empty, or a tile overflows Detour's
    /// limits (make tileSize smaller then). A level with no walkable surface gives a mesh without polygons and a
    /// warning.
    static std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              std::string_view source = "navigation mesh");
};

} // namespace engine
