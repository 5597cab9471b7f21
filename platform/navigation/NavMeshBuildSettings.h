#pragma once
// What a navigation mesh is built for: the size and reach of the agents that walk it, and the voxel grid the
// walkable surface is measured on. Finer cells follow the geometry more closely and cost more to build.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NavMeshBuildSettings {
    /// Metres. The walkable surface keeps at least this far (and up to a cell more) from walls and ledges, so an
    /// agent's centre can go anywhere on it.
    float agentRadius = 0.5f;
    /// Metres of free space an agent needs above the floor; lower gaps are not walkable.
    float agentHeight = 2.0f;
    /// Metres: the tallest step an agent walks up or down.
    float agentClimb = 0.4f;
    /// Degrees from horizontal: steeper triangles are not walkable. Limit: [0, 90).
    float maxSlope = 45.0f;
    /// Metres: horizontal size of a voxel. A divisor of agentRadius wastes the least clearance.
    float cellSize = 0.25f;
    /// Metres: vertical size of a voxel. A divisor of agentClimb keeps the step height exact.
    float cellHeight = 0.1f;
    /// Square metres: isolated walkable patches smaller than this are dropped.
    float minRegionArea = 2.0f;
    /// Square metres: regions smaller than this are merged into a neighbour where possible.
    float mergeRegionArea = 20.0f;
    /// Metres: border edges longer than this are split; 0 leaves them whole.
    float edgeMaxLength = 12.0f;
    /// Metres: how far a simplified border may stray from the voxel outline.
    float edgeMaxError = 0.3f;
    /// Corners per polygon, 3 to 6.
    int maxVertsPerPolygon = 6;
    /// Metres between height samples of the detail surface; 0 keeps only the polygons' own corners.
    float detailSampleDistance = 1.5f;
    /// Metres: how far the detail surface may stray from the voxel heights.
    float detailSampleMaxError = 0.1f;
    /// Cells per tile side, at least 16; 0 builds the whole level as one tile. Tiles keep large levels within the
    /// per-tile vertex limit.
    int tileSize = 128;

    /// The first field with a value out of range, as a message naming `source`, the field and the value; nothing
    /// when every field is usable.
    std::optional<std::string> Validate(std::string_view source) const;

    /// Walkable clearance in voxels (agentHeight rounded up).
    int WalkableHeightCells() const;
    /// Step height in voxels (agentClimb rounded down).
    int WalkableClimbCells() const;
    /// Wall clearance in voxels (agentRadius rounded up).
    int WalkableRadiusCells() const;

    static void RegisterType();
};

} // namespace engine
