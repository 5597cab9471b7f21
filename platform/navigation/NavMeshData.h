#pragma once
// A built navigation mesh: the walkable surface as convex polygons in square tiles, ready for path queries and
// crowds. Immutable once made; share it through std::shared_ptr (the navigation service, queries and crowds keep
// it alive while they use it).
//
// A baked blob keeps a built mesh for loading at run time without building. Blobs hold the tiles in this
// machine's byte order and the engine's polygon-reference width, so they are read back on machines like the one
// that baked them; a damaged or foreign blob is refused with an error, never half-loaded.

#include "platform/math/Bounds.h"
#include "platform/navigation/NavDebugLine.h"
#include "platform/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class dtNavMesh;

namespace engine {

class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// The settings the mesh was built with (agent size, cell size, ...).
    const NavMeshBuildSettings& GetSettings() const { return settings_; }
    /// The box around the geometry the mesh was built from, metres.
    const Bounds& GetBounds() const { return bounds_; }
    /// Tiles that hold polygons.
    int TileCount() const;
    /// Walkable polygons over all tiles.
    int PolygonCount() const;

    /// The mesh as a baked blob for FromBlob.
    std::vector<std::uint8_t> ToBlob() const;
    /// A mesh read back from a blob made by ToBlob; nullptr, after an error naming `source` and the damaged field,
    /// when the blob is truncated, damaged, of another format version or from an unlike machine.
    static std::shared_ptr<NavMeshData> FromBlob(std::span<const std::uint8_t> blob, std::string_view source);

    /// Every polygon edge once: the surface's boundary and the edges between polygons.
    std::vector<NavDebugLine> DebugEdges() const;

    /// The Detour mesh, for the query and crowd code of this facility. The mesh is never changed through it.
    dtNavMesh& Detour() const { return *mesh_; }

    /// Takes ownership of a filled Detour mesh (used by the builder and by FromBlob).
    static std::shared_ptr<NavMeshData> Adopt(dtNavMesh* mesh, const NavMeshBuildSettings& settings,
                                              const Bounds& bounds);

private:
    NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, const Bounds& bounds);
    struct FreeMesh {
        void operator()(dtNavMesh* mesh) const;
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    NavMeshBuildSettings settings_;
    Bounds bounds_;
};

} // namespace engine
