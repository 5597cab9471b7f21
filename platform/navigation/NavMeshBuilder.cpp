/*
 * Turns triangle geometry into a Detour tile mesh by way of Recast's voxel steps. Build checks its
 * input, flattens the geometry, lays square tiles over its footprint and sorts the triangles into
 * the tiles they may reach. Each tile then goes from voxels through regions, contours and polygons
 * to Detour data, which is handed to the mesh. Bucketing, voxelising and the Detour parameters
 * must agree on origin, tile size and border width, or neighbouring tiles would not meet at their
 * seams. A tile without walkable surface is skipped, while a failing tile ends the whole build
 * with nullptr.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace engine {

namespace {
/// Sends Recast's own warnings and errors to the engine log, prefixed with the source.
class BuildContext final : public rcContext {
public:
    // Passing false turns off both logging and timers in rcContext; enableLog then brings back the
    // logging alone.
    explicit BuildContext(std::string_view source) : rcContext(false), source_(source) { enableLog(true); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // A negative length counts as empty, because the cast to size_t would otherwise make it
        // huge. Progress messages fall through both tests below and are dropped.
        const std::string text(message, static_cast<std::size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error("{0}: {1}", source_, text);
        else if (category == RC_LOG_WARNING)
            Log::Warning("{0}: {1}", source_, text);
    }

private:
    // Only a view: the text passed to the constructor must outlive the context.
    std::string_view source_;
};

// The free function is a template argument, so the deleter has no state and a pointer type cannot
// be paired with the wrong release call at run time.
template <class T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

/// The geometry in the flat arrays Recast reads, with each triangle's area already cleared where it is too steep.
struct FlatGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    /// Triangles given area 0: they must stay unwalkable even where a low one could be stepped onto.
    std::vector<bool> blockers;
    float bmin[3] = {};
    float bmax[3] = {};
};

FlatGeometry Flatten(const NavMeshGeometry& g, float maxSlope) {
    FlatGeometry f;
    f.verts.reserve(g.vertices.size() * 3);
    for (const Vector3& v : g.vertices)
        f.verts.insert(f.verts.end(), {v.x, v.y, v.z});
    f.tris = g.indices;
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.TriangleCount());
    // rcMarkWalkableTriangles writes only the triangles it finds flat enough, so the rest keep the
    // null area set here. It judges by the upward part of the normal, which makes winding matter:
    // a floor wound to face down counts as unwalkable.
    std::vector<unsigned char> flat(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(nullptr, maxSlope, f.verts.data(), nv, f.tris.data(), nt, flat.data());
    f.areas.resize(static_cast<std::size_t>(nt));
    f.blockers.resize(static_cast<std::size_t>(nt));
    for (int i = 0; i < nt; ++i) {
        // The slope test can only take walkability away; a triangle that passes keeps the area its
        // geometry gave it.
        f.areas[i] = flat[i] != RC_NULL_AREA ? g.areas[i] : RC_NULL_AREA;
        // Reads the geometry's own area, not the slope result, so a merely steep triangle is no
        // blocker and VoxelizeTile may still let agents step onto it.
        f.blockers[i] = g.areas[i] == kNavAreaNotWalkable;
    }
    rcCalcBounds(f.verts.data(), nv, f.bmin, f.bmax);
    return f;
}

/// The tile layout over the geometry's footprint.
struct TileGrid {
    int tileCells = 0;
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorld = 0.0f;
};

TileGrid LayOutTiles(const FlatGeometry& f, const NavMeshBuildSettings& s) {
    int gw = 0;
    int gh = 0;
    rcCalcGridSize(f.bmin, f.bmax, s.cellSize, &gw, &gh);
    TileGrid grid;
    // With tileSize 0 the longer side becomes the tile size, so both counts below come out as 1.
    // The 1 in the list keeps the divisor above zero for a footprint that rounds to no cells.
    grid.tileCells = s.tileSize > 0 ? s.tileSize : std::max({gw, gh, 1});
    // Rounds up: 300 cells at 128 per tile give (300 + 127) / 128 = 3 tiles. The last tile may
    // reach past the geometry.
    grid.tilesX = std::max(1, (gw + grid.tileCells - 1) / grid.tileCells);
    grid.tilesZ = std::max(1, (gh + grid.tileCells - 1) / grid.tileCells);
    grid.tileWorld = static_cast<float>(grid.tileCells) * s.cellSize;
    return grid;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const TileGrid& grid) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = s.WalkableHeightCells();
    c.walkableClimb = s.WalkableClimbCells();
    c.walkableRadius = s.WalkableRadiusCells();
    // Recast takes these limits in cells, or in square cells for areas. With the defaults, 12 m
    // becomes 48 cells, 0.3 m becomes 1.2, and 2 and 20 square metres become 32 and 320 cells.
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    c.maxSimplificationError = s.edgeMaxError / s.cellSize;
    c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    c.maxVertsPerPoly = s.maxVertsPerPolygon;
    c.tileSize = grid.tileCells;
    // The defaults give a radius of 2 cells, a border of 5 and a grid of 128 + 2 * 5 = 138 cells a
    // side.
    c.borderSize = c.walkableRadius + 3; // room for erosion and for the neighbours' voxels at the seams
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    // Recast takes a sample distance of either 0 or at least 0.9, a limit applied here in
    // proportion to the cell size. Unlike the edge limits, both detail values stay in metres.
    c.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
    c.detailSampleMaxError = s.detailSampleMaxError;
    return c;
}

/// The triangles whose footprint reaches each tile (with its border), so each tile rasterises only its own.
std::vector<std::vector<int>> BucketTriangles(const FlatGeometry& f, const TileGrid& grid, float border) {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.tilesX) * grid.tilesZ);
    const std::size_t nt = f.tris.size() / 3;
    for (std::size_t t = 0; t < nt; ++t) {
        // Index 0 holds x and index 1 holds z; height plays no part, since tiles divide only the
        // ground plane.
        float lo[2] = {f.verts[f.tris[t * 3] * 3], f.verts[f.tris[t * 3] * 3 + 2]};
        float hi[2] = {lo[0], lo[1]};
        for (int k = 1; k < 3; ++k) {
            const float* v = &f.verts[f.tris[t * 3 + k] * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        auto cell = [&](float v, float origin, int count) {
            // Clamping keeps the border's overhang in the outermost tiles: a triangle at the
            // origin less 1.25 m would fall in tile -1 and goes to tile 0.
            return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0, count - 1);
        };
        // Widening by the border puts a triangle near a seam into both tiles. With 32 m tiles and
        // a 1.25 m border, one spanning x 30 to 31 from the origin reaches 32.25 and lands in
        // tiles 0 and 1. The test uses the bounding rectangle, so a slanted triangle may be listed
        // for a tile it never touches; Recast clips it there.
        const int x0 = cell(lo[0] - border, f.bmin[0], grid.tilesX);
        const int x1 = cell(hi[0] + border, f.bmin[0], grid.tilesX);
        const int z0 = cell(lo[1] - border, f.bmin[2], grid.tilesZ);
        const int z1 = cell(hi[1] + border, f.bmin[2], grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<std::size_t>(z) * grid.tilesX + x].push_back(static_cast<int>(t));
    }
    return buckets;
}

struct TileBlob {
    // Owned by whoever holds the blob: it has no destructor, so the data must go to a mesh or to
    // dtFree.
    unsigned char* data = nullptr; ///< Detour tile data (dtAlloc'd), or nullptr for a tile without polygons
    int size = 0;
};

/// The tile's walkable voxels, eroded and split into regions; nullptr after an error (Recast has logged it).
CompactPtr VoxelizeTile(BuildContext& ctx, const FlatGeometry& f, const std::vector<int>& triangles,
                        const rcConfig& cfg) {
    // Walkable-kind triangles first (steep ones among them); blockers after the filter that lets agents step onto
    // low unwalkable spans such as kerbs, so a low blocker stays blocked.
    std::vector<int> tris[2];
    // Runs parallel to tris: one area for every three indices in the same list.
    std::vector<unsigned char> areas[2];
    for (int t : triangles) {
        const int list = f.blockers[t] ? 1 : 0;
        tris[list].insert(tris[list].end(), {f.tris[t * 3], f.tris[t * 3 + 1], f.tris[t * 3 + 2]});
        areas[list].push_back(f.areas[t]);
    }
    const int nv = static_cast<int>(f.verts.size() / 3);
    HeightfieldPtr hf(rcAllocHeightfield());
    auto rasterize = [&](int list) {
        return rcRasterizeTriangles(&ctx, f.verts.data(), nv, tris[list].data(), areas[list].data(),
                                    static_cast<int>(areas[list].size()), *hf, cfg.walkableClimb);
    };
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rasterize(0))
        return nullptr;
    // Makes an unwalkable span walkable when its top is at most walkableClimb above a walkable
    // span below it; the defaults allow 4 cells, so the steep side of a 0.3 m kerb can be stepped
    // on.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    if (!rasterize(1)) return nullptr;
    // This filter clears spans beside a drop deeper than the climb, and the next clears those with
    // too little headroom. Both must run before the compact heightfield is built, as it takes in
    // only spans that are still walkable.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return nullptr;
    // The compact heightfield holds its own copy of the open space, so the solid one is freed
    // before the steps below allocate more.
    hf.reset();
    // The order matters: erosion first pulls the surface back from walls, the distance field then
    // measures from those new edges, and the regions grow from the distances. The border size
    // marks the outer cells so that contours leave them out.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    return chf;
}

/// Detour tile data for a built polygon mesh; nothing after an error.
std::optional<TileBlob> MakeTileData(BuildContext& ctx, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                                     const rcConfig& cfg, const NavMeshBuildSettings& s, int tx, int tz) {
    // Detour indexes a tile's vertices with 16 bits, so the count has to stay below 65535.
    if (pmesh.nverts >= 0xffff) {
        ctx.log(RC_LOG_ERROR, "tile (%d, %d) has %d vertices, more than a tile holds; lower tileSize", tx, tz,
                pmesh.nverts);
        return std::nullopt;
    }
    // Detour's query filters skip a polygon without flags, so each walkable one needs the walk
    // flag to be found at all.
    for (int i = 0; i < pmesh.npolys; ++i)
        pmesh.flags[i] = pmesh.areas[i] != RC_NULL_AREA ? kNavPolyFlagWalk : 0;
    dtNavMeshCreateParams p{};
    p.verts = pmesh.verts;
    p.vertCount = pmesh.nverts;
    p.polys = pmesh.polys;
    p.polyAreas = pmesh.areas;
    p.polyFlags = pmesh.flags;
    p.polyCount = pmesh.npolys;
    p.nvp = pmesh.nvp;
    p.detailMeshes = dmesh.meshes;
    p.detailVerts = dmesh.verts;
    p.detailVertsCount = dmesh.nverts;
    p.detailTris = dmesh.tris;
    p.detailTriCount = dmesh.ntris;
    // These three are in metres, taken from the settings, whereas the fields of the same names in
    // cfg count cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tx;
    p.tileY = tz;
    // rcBuildContours has already taken the border off these bounds, so they match the tile itself
    // and its edges line up with the neighbours'.
    rcVcopy(p.bmin, pmesh.bmin);
    rcVcopy(p.bmax, pmesh.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    TileBlob blob;
    if (!dtCreateNavMeshData(&p, &blob.data, &blob.size)) {
        ctx.log(RC_LOG_ERROR, "tile (%d, %d): Detour could not lay out its %d polygons", tx, tz, pmesh.npolys);
        return std::nullopt;
    }
    return blob;
}

/// Builds tile (tx, tz) from the triangles that reach it: an empty blob when it holds no walkable surface,
/// nothing after an error.
std::optional<TileBlob> BuildTile(BuildContext& ctx, const FlatGeometry& f, const std::vector<int>& triangles,
                                  rcConfig cfg, const NavMeshBuildSettings& s, int tx, int tz) {
    // An empty blob means there is nothing to add and lets the build go on; nullopt would stop it.
    if (triangles.empty()) return TileBlob{};
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    rcVcopy(cfg.bmin, f.bmin);
    rcVcopy(cfg.bmax, f.bmax);
    // Only x and z change, on this call's own copy of cfg; the height range stays that of the
    // whole geometry, so voxel layers line up between tiles. With the defaults, tile 1 covers 32
    // to 64 m from the origin and is voxelised from 30.75 to 65.25, which is the 138 cells of the
    // grid.
    cfg.bmin[0] = f.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = f.bmin[2] + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = f.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = f.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

    // Has to live until the detail mesh is built, which reads its heights from these voxels.
    const CompactPtr chf = VoxelizeTile(ctx, f, triangles, cfg);
    if (!chf) return std::nullopt;
    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return std::nullopt;
    if (cset->nconts == 0) return TileBlob{};
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return std::nullopt;
    if (pmesh->npolys == 0) return TileBlob{};
    return MakeTileData(ctx, *pmesh, *dmesh, cfg, s, tx, tz);
}

// Finds the smallest number of bits whose power of two is at least v: 1 gives 0, 6 gives 3 because
// 8 is the first power that reaches it.
int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v)
        ++bits;
    return bits;
}
} // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                                   const NavMeshBuildSettings& settings, std::string_view source) {
    if (auto problem = settings.Validate(source)) {
        // The message is passed as an argument, so braces in a source name are not read as
        // placeholders.
        Log::Error("{0}", *problem);
        return nullptr;
    }
    if (auto problem = geometry.Validate(source)) {
        Log::Error("{0}", *problem);
        return nullptr;
    }
    if (geometry.Empty()) {
        Log::Error("{0}: NavMeshGeometry has no triangles to build a navigation mesh from", source);
        return nullptr;
    }
    BuildContext ctx(source);
    const FlatGeometry flat = Flatten(geometry, settings.maxSlope);
    const TileGrid grid = LayOutTiles(flat, settings);
    const int tileBits = Log2(grid.tilesX * grid.tilesZ);
    if (tileBits > 14) {
        Log::Error("{0}: {1} x {2} tiles are more than a mesh holds; raise NavMeshBuildSettings.tileSize (now {3})",
                   source, grid.tilesX, grid.tilesZ, settings.tileSize);
        return nullptr;
    }
    dtNavMeshParams params{};
    // The same origin BuildTile counts from, so Detour's place for tile (tx, tz) is where its
    // voxels were taken.
    rcVcopy(params.orig, flat.bmin);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = 1 << tileBits;
    // Tile and polygon numbers share 22 bits, which leaves 10 for the salt in Detour's default
    // 32-bit reference. A grid of 3 x 2 tiles takes 3 bits, giving 8 tiles of up to 524288
    // polygons; at the limit of 14 tile bits, 256 polygons remain per tile.
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    // Taken over before the mesh is set up: the early returns below release nothing but a refused
    // blob and leave the mesh to data.
    auto data = NavMeshData::Adopt(mesh, settings, geometry.GetBounds());
    if (dtStatusFailed(mesh->init(&params))) {
        Log::Error("{0}: Detour could not set up a mesh of {1} x {2} tiles", source, grid.tilesX, grid.tilesZ);
        return nullptr;
    }
    const rcConfig cfg = MakeConfig(settings, grid);
    // Must be the same width BuildTile adds around a tile, or its border would lack triangles and
    // the seams would differ.
    const auto buckets = BucketTriangles(flat, grid, static_cast<float>(cfg.borderSize) * cfg.cs);
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            const auto& tris = buckets[static_cast<std::size_t>(tz) * grid.tilesX + tx];
            const std::optional<TileBlob> blob = BuildTile(ctx, flat, tris, cfg, settings, tx, tz);
            if (!blob) return nullptr;
            if (!blob->data) continue;
            // DT_TILE_FREE_DATA makes the mesh free the blob later, but only once the tile is
            // accepted; a refused blob is still ours, hence the dtFree.
            if (dtStatusFailed(mesh->addTile(blob->data, blob->size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(blob->data);
                Log::Error("{0}: Detour refused tile ({1}, {2})", source, tx, tz);
                return nullptr;
            }
        }
    // A mesh without polygons is a warning, not a failure, and is still returned.
    if (data->PolygonCount() == 0)
        Log::Warning("{0}: the geometry has no surface an agent of radius {1} m and height {2} m can walk on", source,
                     settings.agentRadius, settings.agentHeight);
    return data;
}

} // namespace engine
