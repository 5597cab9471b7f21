/*
 * Turns a built Detour mesh into a flat byte blob and back, and answers counts and debug lines
 * from it. A blob runs magic, version, reference width, settings, bounds, Detour parameters, tile
 * count, then per tile its reference, size and raw bytes, and last a checksum over all before it.
 * Reading checks the envelope first, then walks the fields in order with one BlobReader, and
 * ReadTile has TileProblem vet each tile before Detour gets it. Writer and reader share no schema,
 * so a field changed on one side must change at the same place on the other.
 */
#include "platform/navigation/NavMeshData.h"

#include "platform/log/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

namespace engine {

namespace {
constexpr char kMagic[4] = {'T', 'N', 'A', 'V'};
// Raise this whenever the order, type or number of the written fields changes: an older blob still
// has a matching checksum, so only the version keeps it from being misread.
constexpr std::uint32_t kFormatVersion = 1;
/// Most tiles a mesh has (the builder refuses more), and the tile grid's extent along each axis.
constexpr int kMaxTiles = 1 << 14;
/// Narrowest tile a mesh may have, metres: far below what a build makes, yet enough to keep queries quick.
constexpr float kMinTileWidth = 0.1f;
/// Widest tile a mesh may have, metres.
constexpr float kMaxTileWidth = 1.0e5f;
/// Widest an agent may be, in tiles.
constexpr float kMaxAgentTiles = 64.0f;
/// Highest and lowest a tile may reach, metres.
constexpr float kMaxHeight = 1.0e6f;

// 64-bit FNV-1a: each byte is mixed in by xor before the multiplication, which wraps modulo 2^64
// by design. Another hash or another order of the two steps would make every existing blob fail
// its checksum.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

class BlobWriter {
public:
    // Appends the value's bytes as they lie in memory, without padding between fields, so T must
    // be plain data without pointers.
    template <class T> void Put(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }
    std::vector<std::uint8_t> bytes;
};

// Walks the blob front to back. pos_ moves only after a length check, so it never passes the end
// and the subtraction bytes_.size() - pos_ cannot wrap.
class BlobReader {
public:
    BlobReader(std::span<const std::uint8_t> bytes, std::string_view source) : bytes_(bytes), source_(source) {}

    /// The next value, or nothing (after an error naming the field) when the blob ends first.
    template <class T> std::optional<T> Get(const char* field) {
        if (bytes_.size() - pos_ < sizeof(T)) {
            Fail(field, "is cut off at byte " + std::to_string(bytes_.size()));
            return std::nullopt;
        }
        T value;
        // Copied rather than read through a cast pointer, since fields are packed and pos_ need
        // not be aligned for T.
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }
    // Gives a view into the blob, not a copy, so it lives only as long as the caller's bytes. An
    // empty result can also mean that size was 0; Failed() tells the two apart.
    std::span<const std::uint8_t> Take(std::size_t size, const char* field) {
        if (bytes_.size() - pos_ < size) {
            Fail(field,
                 "needs " + std::to_string(size) + " bytes but " + std::to_string(bytes_.size() - pos_) + " are left");
            return {};
        }
        auto s = bytes_.subspan(pos_, size);
        pos_ += size;
        return s;
    }
    void Fail(std::string_view field, const std::string& what) {
        // Only the first failure is logged. Callers may therefore read several fields in a row and
        // test once, without one cut-off blob causing a string of messages.
        if (failed_) return;
        failed_ = true;
        Log::Error("{0}: baked navigation mesh: {1} {2}", source_, field, what);
    }
    bool Failed() const { return failed_; }
    std::size_t Position() const { return pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::string_view source_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Rounds up to a multiple of four, as Detour pads each section of a tile: 5 becomes 8, and 8 stays
// 8.
constexpr std::size_t Align4(std::size_t n) {
    return (n + 3) & ~static_cast<std::size_t>(3);
}

/// The byte size Detour's tile layout gives for the counts in a tile header; nothing for negative counts.
std::optional<std::size_t> TileLayoutSize(const dtMeshHeader& h) {
    // A negative count must be caught before the cast to size_t below, which would turn it into a
    // huge positive number.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (count < 0) return std::nullopt;
    auto n = [](int count) { return static_cast<std::size_t>(count); };
    return Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount)) +
           Align4(sizeof(dtPoly) * n(h.polyCount)) + Align4(sizeof(dtLink) * n(h.maxLinkCount)) +
           Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) + Align4(sizeof(float) * 3 * n(h.detailVertCount)) +
           Align4(4 * n(h.detailTriCount)) + Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
           Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
}

/// The sections of a tile's data, laid out as Detour lays them out.
struct TileView {
    const dtMeshHeader* header = nullptr;
    const float* verts = nullptr;
    const dtPoly* polys = nullptr;
    const dtPolyDetail* detailMeshes = nullptr;
    const float* detailVerts = nullptr;
    const unsigned char* detailTris = nullptr;
    const dtBVNode* bvTree = nullptr;
    const dtOffMeshConnection* offMeshCons = nullptr;
};

// Finds each section by stepping over those before it, so the order of the next() calls is the
// layout itself. The counts are taken on trust: call this only once TileLayoutSize has matched the
// size of the data. The view points into `data` and owns nothing.
TileView ViewTile(const unsigned char* data) {
    TileView v;
    v.header = reinterpret_cast<const dtMeshHeader*>(data);
    const dtMeshHeader& h = *v.header;
    auto n = [](int count) { return static_cast<std::size_t>(count); };
    std::size_t at = Align4(sizeof(dtMeshHeader));
    auto next = [&](std::size_t bytes) {
        const unsigned char* p = data + at;
        at += Align4(bytes);
        return p;
    };
    v.verts = reinterpret_cast<const float*>(next(sizeof(float) * 3 * n(h.vertCount)));
    v.polys = reinterpret_cast<const dtPoly*>(next(sizeof(dtPoly) * n(h.polyCount)));
    // The result is dropped, but the call must stay: it moves `at` past the links, and every later
    // section would otherwise start too early.
    next(sizeof(dtLink) * n(h.maxLinkCount)); // rebuilt by Detour when the tile is added
    v.detailMeshes = reinterpret_cast<const dtPolyDetail*>(next(sizeof(dtPolyDetail) * n(h.detailMeshCount)));
    v.detailVerts = reinterpret_cast<const float*>(next(sizeof(float) * 3 * n(h.detailVertCount)));
    v.detailTris = next(4 * n(h.detailTriCount));
    v.bvTree = reinterpret_cast<const dtBVNode*>(next(sizeof(dtBVNode) * n(h.bvNodeCount)));
    v.offMeshCons =
        reinterpret_cast<const dtOffMeshConnection*>(next(sizeof(dtOffMeshConnection) * n(h.offMeshConCount)));
    return v;
}

bool AllFinite(const float* values, std::size_t count) {
    return std::all_of(values, values + count, [](float f) { return std::isfinite(f); });
}

/// Why Detour must not be given the tile (whose layout size matches its header), or "". Detour trusts every
/// index in a tile, in adding it and in every query, so each one is checked here.
std::string TileProblem(const TileView& t, const dtNavMeshParams& params) {
    const dtMeshHeader& h = *t.header;
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return "is not a Detour tile of version " + std::to_string(DT_NAVMESH_VERSION);
    if (h.x < 0 || h.y < 0 || h.x >= kMaxTiles || h.y >= kMaxTiles || h.layer < 0 || h.layer > 255)
        return "sits at tile (" + std::to_string(h.x) + ", " + std::to_string(h.y) + ", " + std::to_string(h.layer) +
               "), outside the tile grid";
    if (h.polyCount > params.maxPolys) return "has more polygons than the mesh allows in a tile";
    if (h.maxLinkCount < 1) return "has no room for links";
    // Off-mesh connections take the last polygons of a tile. With 10 polygons and 2 connections,
    // ground is 8: polygons 0 to 7 are surface with a detail mesh each, and 8 and 9 are the
    // connections.
    const int ground = h.polyCount - h.offMeshConCount;
    if (ground < 0 || h.offMeshBase != ground) return "counts its off-mesh connections inconsistently";
    if (h.detailMeshCount != ground) return "has a detail mesh count unlike its polygon count";
    const float heights[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    if (!AllFinite(h.bmin, 3) || !AllFinite(h.bmax, 3) || !AllFinite(heights, 4) || !(h.bvQuantFactor > 0.0f))
        return "has a bounding box or agent measure that is not a finite number";
    // Tree nodes hold their boxes as 16-bit steps from bmin, bvQuantFactor steps to the metre. At
    // 10 steps per metre a side may thus measure 6553.5 m at most.
    for (int a = 0; a < 3; ++a)
        if (!(h.bmin[a] <= h.bmax[a]) || (h.bmax[a] - h.bmin[a]) * h.bvQuantFactor > 65535.0f)
            return "has a bounding box its volume tree cannot quantise";
    // The tile's box lies on its cell of the grid (a tile's width of slack around it), and everything in the tile
    // within its box: far points make Detour's areas and heights infinite.
    const float w = params.tileWidth;
    // A tile's y counts along world z. For tile (2, 1) of a 32 m grid with its origin at 0, the
    // cell starts at x 64, z 32, so the box must stay within x 32 to 128 and z 0 to 96.
    const float cell[2] = {params.orig[0] + static_cast<float>(h.x) * w, params.orig[2] + static_cast<float>(h.y) * w};
    if (h.bmin[0] < cell[0] - w || h.bmax[0] > cell[0] + 2 * w || h.bmin[2] < cell[1] - w ||
        h.bmax[2] > cell[1] + 2 * w || h.bmin[1] < -kMaxHeight || h.bmax[1] > kMaxHeight)
        return "has a bounding box away from its place in the tile grid";
    // The comparison is negated so that NaN, which fails every comparison, counts as outside. This
    // is the only finiteness check the vertices get.
    auto inBox = [&](const float* v, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            for (int a = 0; a < 3; ++a)
                if (!(v[3 * i + a] >= h.bmin[a] - w && v[3 * i + a] <= h.bmax[a] + w)) return false;
        return true;
    };
    if (!inBox(t.verts, static_cast<std::size_t>(h.vertCount)) ||
        !inBox(t.detailVerts, static_cast<std::size_t>(h.detailVertCount)))
        return "has a vertex outside its bounding box";
    // This pass proves types, vertex counts and neighbour indices for all polygons. The neighbour
    // pass below indexes other polygons with them, so it must come second.
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = t.polys[p];
        const std::string name = "polygon " + std::to_string(p);
        const bool offMesh = p >= ground;
        if (poly.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return name + " has the wrong type";
        if (offMesh ? poly.vertCount != 2 : (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON))
            return name + " has " + std::to_string(poly.vertCount) + " vertices";
        for (int e = 0; e < poly.vertCount; ++e) {
            if (poly.verts[e] >= h.vertCount) return name + " names vertex " + std::to_string(poly.verts[e]);
            // Neighbours are stored plus one: 0 is an edge without a neighbour, 5 names polygon 4.
            // With DT_EXT_LINK set the value marks a portal to another tile and is no polygon
            // index.
            const unsigned short nei = poly.neis[e];
            if (nei != 0 && (nei & DT_EXT_LINK) == 0 && nei - 1 >= ground)
                return name + " names neighbour " + std::to_string(nei - 1);
        }
        if (offMesh) continue;
        // The sums are made in 64 bits because a large base plus a count could wrap in 32 bits and
        // pass as small.
        const dtPolyDetail& d = t.detailMeshes[p];
        if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
            return name + "'s detail mesh runs past the tile's detail data";
        if (d.triCount == 0) return name + " has no detail triangles"; // Detour's height queries need one
        // Detour's nearest-point search takes an edge of the polygon's outline from its detail triangles.
        bool outline = false;
        for (unsigned k = 0; k < d.triCount; ++k) {
            // Four bytes per triangle: three corners, then the edge flags. A corner below
            // poly.vertCount is one of the polygon's own vertices; higher ones count on into its
            // detail vertices. A quad with 2 detail vertices may thus name 0 to 5.
            const unsigned char* tri = t.detailTris + 4 * (std::size_t{d.triBase} + k);
            for (int c = 0; c < 3; ++c) {
                if (tri[c] >= poly.vertCount + d.vertCount)
                    return name + "'s detail triangle names vertex " + std::to_string(tri[c]);
                outline = outline || (dtGetDetailTriEdgeFlags(tri[3], c) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
                return name + "'s detail triangle repeats a vertex";
        }
        if (!outline) return name + "'s detail triangles mark none of its outline";
    }
    // Neighbours share the edge from both sides: a polygon its own neighbour, or one that does not know its
    // neighbour, sends Detour's raycast round in circles.
    for (int p = 0; p < ground; ++p) {
        const dtPoly& poly = t.polys[p];
        for (int e = 0; e < poly.vertCount; ++e) {
            const unsigned short nei = poly.neis[e];
            if (nei == 0 || (nei & DT_EXT_LINK) != 0) continue;
            const dtPoly& other = t.polys[nei - 1];
            bool shared = nei - 1 != p;
            if (shared) {
                shared = false;
                // Both polygons wind the same way, so a shared edge runs backwards in the other
                // one. If polygon 3 has edge 7 to 9, the neighbour needs an edge 9 to 7 whose
                // neighbour value is 4, that is 3 plus one.
                for (int f = 0; f < other.vertCount && !shared; ++f)
                    shared = other.neis[f] == p + 1 && other.verts[f] == poly.verts[(e + 1) % poly.vertCount] &&
                             other.verts[(f + 1) % other.vertCount] == poly.verts[e];
            }
            if (!shared)
                return "polygon " + std::to_string(p) + " and its neighbour " + std::to_string(nei - 1) +
                       " do not share edge " + std::to_string(e);
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // A leaf holds a polygon index; an inner node holds, negated, how many nodes to skip when
        // its box is missed. Node 3 of 10 may skip 7 at most, which lands exactly on the end of
        // the tree.
        const int index = t.bvTree[i].i;
        if (index >= 0 ? index >= h.polyCount : (index < -(h.bvNodeCount - i)))
            return "volume tree node " + std::to_string(i) + " points outside the tree";
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        // Connection c belongs to polygon ground + c, so the two lists must run in step. The
        // radius test is written to refuse NaN as well.
        const dtOffMeshConnection& con = t.offMeshCons[c];
        if (con.poly != ground + c || !inBox(con.pos, 2) || !(con.rad >= 0.0f && con.rad <= w))
            return "off-mesh connection " + std::to_string(c) + " is damaged";
    }
    return {};
}

// ReadSettings lists the same fields in the same order. Two floats swapped in only one of the
// lists would still load, with wrong values and no error from the checksum.
void WriteSettings(BlobWriter& w, const NavMeshBuildSettings& s) {
    for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope, s.cellSize, s.cellHeight, s.minRegionArea,
                    s.mergeRegionArea, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        w.Put(f);
    w.Put(static_cast<std::int32_t>(s.maxVertsPerPolygon));
    w.Put(static_cast<std::int32_t>(s.tileSize));
}

std::optional<NavMeshBuildSettings> ReadSettings(BlobReader& r) {
    NavMeshBuildSettings s;
    for (float* f :
         {&s.agentRadius, &s.agentHeight, &s.agentClimb, &s.maxSlope, &s.cellSize, &s.cellHeight, &s.minRegionArea,
          &s.mergeRegionArea, &s.edgeMaxLength, &s.edgeMaxError, &s.detailSampleDistance, &s.detailSampleMaxError}) {
        const auto v = r.Get<float>("settings");
        if (!v) return std::nullopt;
        *f = *v;
    }
    const auto verts = r.Get<std::int32_t>("settings");
    const auto tile = r.Get<std::int32_t>("settings");
    if (!verts || !tile) return std::nullopt;
    s.maxVertsPerPolygon = *verts;
    s.tileSize = *tile;
    return s;
}

/// Checks the envelope: length, checksum, magic, version and reference width. False after an error.
bool CheckEnvelope(std::span<const std::uint8_t> blob, std::string_view source) {
    // The smallest envelope is 20 bytes: 4 of magic, 4 of version, 4 of reference width and 8 of
    // checksum. This makes the fixed offsets read below valid.
    if (blob.size() < sizeof(kMagic) + 2 * sizeof(std::uint32_t) + sizeof(std::uint64_t)) {
        Log::Error("{0}: baked navigation mesh: the blob has {1} bytes, too few for its header", source, blob.size());
        return false;
    }
    std::uint64_t stored = 0;
    std::memcpy(&stored, blob.data() + blob.size() - sizeof(stored), sizeof(stored));
    // Magic and version are tested before the checksum, so a foreign file or another format is
    // reported as such and not as a damaged blob.
    if (std::memcmp(blob.data(), kMagic, sizeof(kMagic)) != 0) {
        Log::Error("{0}: baked navigation mesh: magic is not 'TNAV'; this is not a baked navigation mesh", source);
        return false;
    }
    std::uint32_t version = 0;
    std::uint32_t refBytes = 0;
    std::memcpy(&version, blob.data() + 4, sizeof(version));
    std::memcpy(&refBytes, blob.data() + 8, sizeof(refBytes));
    if (version != kFormatVersion) {
        Log::Error("{0}: baked navigation mesh: version is {1}; this build reads version {2}", source, version,
                   kFormatVersion);
        return false;
    }
    if (refBytes != sizeof(dtPolyRef)) {
        Log::Error("{0}: baked navigation mesh: polyRefBytes is {1}; this build uses {2}", source, refBytes,
                   sizeof(dtPolyRef));
        return false;
    }
    // Sums all but the trailing checksum, the same range ToBlob hashes.
    const std::uint64_t actual = Fnv1a(blob.first(blob.size() - sizeof(stored)));
    if (actual != stored) {
        std::ostringstream s;
        s << std::hex << "checksum is " << stored << " but the content sums to " << actual << "; the blob is damaged";
        Log::Error("{0}: baked navigation mesh: {1}", source, s.str());
        return false;
    }
    return true;
}

/// Reads one tile into `mesh`. False after an error.
bool ReadTile(BlobReader& r, dtNavMesh& mesh, const dtNavMeshParams& params, int index) {
    const std::string field = "tiles[" + std::to_string(index) + "]";
    const auto ref = r.Get<std::uint64_t>(field.c_str());
    const auto size = r.Get<std::uint32_t>(field.c_str());
    if (!ref || !size) return false;
    const auto bytes = r.Take(*size, field.c_str());
    // Tests Failed() and not for an empty span, since a stored size of 0 also gives an empty one;
    // the header size check below then refuses that.
    if (r.Failed()) return false;
    if (bytes.size() < sizeof(dtMeshHeader)) {
        r.Fail(field, "has " + std::to_string(bytes.size()) + " bytes, fewer than a tile header");
        return false;
    }
    // The header is copied out because the tile may start at any byte of the blob. Its counts must
    // match the tile's size before ViewTile derives pointers from them.
    dtMeshHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    const auto layout = TileLayoutSize(header);
    if (!layout || *layout != bytes.size()) {
        r.Fail(field, "has " + std::to_string(bytes.size()) + " bytes but its header describes " +
                          (layout ? std::to_string(*layout) : std::string("negative counts")));
        return false;
    }
    // Detour keeps the block and writes into it while linking the tile, so it needs a copy of its
    // own from its own allocator.
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size()); // Detour's allocation is aligned for the tile's structs
    if (const std::string problem = TileProblem(ViewTile(data), params); !problem.empty()) {
        dtFree(data);
        r.Fail(field, problem);
        return false;
    }
    // Passing the stored reference asks Detour for the same tile slot and salt, so polygon
    // references keep their baked values. DT_TILE_FREE_DATA hands the block to the mesh, but only
    // when the call succeeds; after a failure it must be freed here.
    const dtStatus status =
        mesh.addTile(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, static_cast<dtTileRef>(*ref), nullptr);
    if (dtStatusFailed(status)) {
        dtFree(data);
        std::ostringstream s;
        s << "was refused by the mesh (status 0x" << std::hex << status << ")";
        r.Fail(field, s.str());
        return false;
    }
    return true;
}
} // namespace

void NavMeshData::FreeMesh::operator()(dtNavMesh* mesh) const {
    // The mesh comes from Detour's allocator, so a plain delete would not match. This also frees
    // the tile blocks the mesh took over.
    dtFreeNavMesh(mesh);
}

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, const Bounds& bounds)
    : mesh_(mesh), settings_(settings), bounds_(bounds) {}

NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::Adopt(dtNavMesh* mesh, const NavMeshBuildSettings& settings,
                                                const Bounds& bounds) {
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<NavMeshData>(new NavMeshData(mesh, settings, bounds));
}

int NavMeshData::TileCount() const {
    // Detour's public getTile is the const overload, so the mesh is viewed through a const
    // reference.
    const dtNavMesh& m = *mesh_;
    int n = 0;
    // The same test as in ToBlob, which writes this count ahead of the tiles. If the two differed,
    // FromBlob would stop too early or read past the last tile.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t->header && t->dataSize > 0) ++n;
    return n;
}

int NavMeshData::PolygonCount() const {
    const dtNavMesh& m = *mesh_;
    int n = 0;
    // Off-mesh connections are polygons to Detour but not walkable surface, so they are taken off.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t->header) n += t->header->polyCount - t->header->offMeshConCount;
    return n;
}

std::vector<std::uint8_t> NavMeshData::ToBlob() const {
    const dtNavMesh& m = *mesh_;
    BlobWriter w;
    w.PutBytes(reinterpret_cast<const std::uint8_t*>(kMagic), sizeof(kMagic));
    w.Put(kFormatVersion);
    w.Put(static_cast<std::uint32_t>(sizeof(dtPolyRef)));
    WriteSettings(w, settings_);
    for (const Vector3& v : {bounds_.Min(), bounds_.Max()})
        for (float f : {v.x, v.y, v.z})
            w.Put(f);
    const dtNavMeshParams& p = *m.getParams();
    w.Put(p);
    w.Put(static_cast<std::uint32_t>(TileCount()));
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t->header || t->dataSize <= 0) continue;
        // Stored as 64 bits whatever the width of dtPolyRef; the width in the header guards the
        // cast back in ReadTile.
        w.Put(static_cast<std::uint64_t>(m.getTileRef(t)));
        w.Put(static_cast<std::uint32_t>(t->dataSize));
        w.PutBytes(t->data, static_cast<std::size_t>(t->dataSize));
    }
    // The argument is evaluated before Put appends, so the hash covers every byte written so far
    // and not itself.
    w.Put(Fnv1a(w.bytes));
    return std::move(w.bytes);
}

std::shared_ptr<NavMeshData> NavMeshData::FromBlob(std::span<const std::uint8_t> blob, std::string_view source) {
    if (!CheckEnvelope(blob, source)) return nullptr;
    // The reader ends before the checksum, so tile data cannot run into it and the leftover test
    // at the end can ask for an exact fit.
    BlobReader r(blob.first(blob.size() - sizeof(std::uint64_t)), source);
    r.Take(sizeof(kMagic) + 2 * sizeof(std::uint32_t), "header");
    const auto settings = ReadSettings(r);
    float box[6] = {};
    // A failed read gives 0 here and is caught by the single Failed() test after the remaining
    // fields.
    for (float& f : box)
        f = r.Get<float>("bounds").value_or(0.0f);
    const auto params = r.Get<dtNavMeshParams>("params");
    const auto tileCount = r.Get<std::uint32_t>("tileCount");
    if (r.Failed() || !settings || !params || !tileCount) return nullptr;
    // The builder never lays out more than kMaxTiles tiles; a larger table would only be a damaged count. Tiles
    // smaller than kMinTileWidth would make every query walk a huge stretch of the tile grid.
    if (params->maxTiles <= 0 || params->maxTiles > kMaxTiles || !(params->tileWidth >= kMinTileWidth) ||
        !(params->tileWidth <= kMaxTileWidth) || params->tileHeight != params->tileWidth ||
        !std::isfinite(params->tileWidth) || !AllFinite(params->orig, 3) || params->maxPolys <= 0 ||
        params->maxPolys > (1 << 22)) {
        r.Fail("params", "describe " + std::to_string(params->maxTiles) + " tiles of " +
                             std::to_string(params->tileWidth) + " m, outside what a build makes");
        return nullptr;
    }
    if (const auto problem = settings->Validate(source)) {
        r.Fail("settings", "are not usable: " + *problem);
        return nullptr;
    }
    // Queries search a box of the agent's size around a point, tile by tile.
    const float reach = std::max({2.0f * settings->agentRadius, 2.0f * settings->cellSize, settings->agentHeight});
    // A radius of 0.5 m, cells of 0.3 m and a height of 2 m reach max(1, 0.6, 2) = 2 m; the
    // narrowest tile, 0.1 m, allows 6.4 m.
    if (!(reach <= kMaxAgentTiles * params->tileWidth)) {
        r.Fail("settings",
               "give an agent spanning more than " + std::to_string(static_cast<int>(kMaxAgentTiles)) + " tiles");
        return nullptr;
    }
    if (!AllFinite(box, 6)) {
        r.Fail("bounds", "are not finite numbers");
        return nullptr;
    }
    if (*tileCount > static_cast<std::uint32_t>(params->maxTiles)) {
        r.Fail("tileCount",
               "is " + std::to_string(*tileCount) + " for room for " + std::to_string(params->maxTiles) + " tiles");
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // Owned from the start, so that each early return below frees the mesh with the tiles added so
    // far. The bounds stay empty until everything has been accepted.
    auto owned = Adopt(mesh, *settings, {});
    if (dtStatusFailed(mesh->init(&*params))) {
        r.Fail("params", "describe a mesh Detour cannot lay out");
        return nullptr;
    }
    for (std::uint32_t i = 0; i < *tileCount; ++i)
        if (!ReadTile(r, *mesh, *params, static_cast<int>(i))) return nullptr;
    // The tiles' grid, as the builder lays it out, has no more cells than the mesh has room for tiles.
    std::int64_t columns = 0, rows = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh)->getTile(i); t->header) {
            columns = std::max<std::int64_t>(columns, t->header->x + 1);
            rows = std::max<std::int64_t>(rows, t->header->y + 1);
        }
    // Indices start at 0, so tiles at (0, 0) and (5, 2) span 6 x 3 = 18 cells and are refused by a
    // mesh with room for 16, though only two tiles exist.
    if (columns * rows > params->maxTiles) {
        r.Fail("tiles", "span a grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                            " tiles, more than the mesh's " + std::to_string(params->maxTiles));
        return nullptr;
    }
    if (r.Position() != blob.size() - sizeof(std::uint64_t)) {
        r.Fail("tiles", "are followed by " + std::to_string(blob.size() - sizeof(std::uint64_t) - r.Position()) +
                            " unexpected bytes");
        return nullptr;
    }
    owned->bounds_.SetMinMax({box[0], box[1], box[2]}, {box[3], box[4], box[5]});
    return owned;
}

std::vector<NavDebugLine> NavMeshData::DebugEdges() const {
    std::vector<NavDebugLine> lines;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            // An off-mesh connection has two vertices and no area, so it has no outline to draw.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            for (int e = 0; e < poly.vertCount; ++e) {
                const unsigned short nei = poly.neis[e];
                // An inner edge is seen from both of its polygons; a portal to another tile from both tiles.
                // Keep one side: the lower polygon index, or the portals facing +x and +z.
                if (nei != 0 && (nei & DT_EXT_LINK) == 0 && nei - 1 < p) continue;
                if ((nei & DT_EXT_LINK) != 0 && (nei & 0xff) != 0 && (nei & 0xff) != 2) continue;
                // The last edge closes the polygon by running back to vertex 0.
                const int next = (e + 1) % poly.vertCount;
                if (poly.verts[e] >= t->header->vertCount || poly.verts[next] >= t->header->vertCount) continue;
                const float* a = &t->verts[poly.verts[e] * 3];
                const float* b = &t->verts[poly.verts[next] * 3];
                // Portals have a nonzero neighbour value, so they are drawn as inner edges and not
                // as the surface's boundary.
                lines.push_back({{a[0], a[1], a[2]},
                                 {b[0], b[1], b[2]},
                                 nei == 0 ? NavDebugLineKind::MeshBoundary : NavDebugLineKind::MeshEdge});
            }
        }
    }
    return lines;
}

} // namespace engine
