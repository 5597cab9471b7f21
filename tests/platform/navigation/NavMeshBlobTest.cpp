/*
 * Checks that a navigation mesh survives baking to bytes and loading again, that a damaged blob is
 * refused with one precise error, and that a scene component brings a mesh into the world. A tiled
 * maze goes through ToBlob and FromBlob. For the damage cases, FirstTile turns the counts in a
 * tile header into byte offsets, Poke overwrites a value there, and Reseal renews the trailing
 * checksum. The last two tests go through NavMeshSource, with a file on disk and then with
 * geometry held in a scene.
 */
#include "NavTestSupport.h"

#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavMeshSource.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace engine::test {

namespace {
using Blob = std::vector<std::uint8_t>;

/// Writes a fresh checksum over a blob that a test changed on purpose, so the deeper checks are reached.
void Reseal(Blob& blob) {
    // FNV-1a, 64 bit: each byte is XORed in before the multiplication. The loop stops eight bytes
    // short because the checksum itself sits there, so the blob must hold at least those eight.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i + 8 < blob.size(); ++i) {
        h ^= blob[i];
        h *= 0x100000001b3ull;
    }
    std::memcpy(blob.data() + blob.size() - 8, &h, 8);
}

/// Offset of the first tile's data: header (12), settings (56), bounds (24), params (28), tile count (4),
/// tile reference (8) and size (4).
constexpr std::size_t kFirstTileData = 12 + 56 + 24 + 28 + 4 + 8 + 4;

/// Offsets within the blob of the first tile's sections, from the counts in its header (Detour's layout, 4-byte
/// polygon references).
struct FirstTile {
    // The blob must still hold an intact tile header when this runs. The sections follow one
    // another without gaps: the 100-byte header, vertices of 12 bytes, polygons of 32, links of
    // 12, and so on. With 10 vertices the polygons start at 136 + 100 + 120 = 356.
    explicit FirstTile(const Blob& b) {
        auto count = [&](std::size_t field) {
            int v = 0;
            std::memcpy(&v, b.data() + kFirstTileData + field, 4);
            return static_cast<std::size_t>(v);
        };
        const std::size_t polys = count(24), verts = count(28), links = count(32), details = count(36),
                          detailVerts = count(40), detailTris = count(44);
        polygons = kFirstTileData + 100 + 12 * verts;
        detailMeshes = polygons + 32 * polys + 12 * links;
        triangles = detailMeshes + 12 * details + 12 * detailVerts;
        volumeTree = triangles + 4 * detailTris;
        volumeNodes = count(48);
        triangleCount = detailTris;
    }
    std::size_t polygons = 0;     ///< dtPoly: verts at +4, neis at +16
    std::size_t detailMeshes = 0; ///< dtPolyDetail, 12 bytes: triangle count at +9
    std::size_t triangles = 0;    ///< 4 bytes each: three vertex indices and edge flags
    std::size_t volumeTree = 0;   ///< dtBVNode, 16 bytes: index at +12
    std::size_t volumeNodes = 0;
    std::size_t triangleCount = 0;
};

/// The builder's tiles sit at (x, y) in the tile grid; the mesh parameters follow the bounds.
constexpr std::size_t kTileX = kFirstTileData + 8;
// Header, settings and bounds take 92 bytes and the grid's origin another 12, so the width is at
// byte 104 and the tile height in the next float.
constexpr std::size_t kTileWidth = 12 + 56 + 24 + 12;

// The blob's size stays as it is, so offsets from a FirstTile remain valid over several calls. T
// must be trivially copyable and decides how many bytes change, which is why callers name it: a
// bare 200 would be an int and overwrite four bytes.
template <class T> void Poke(Blob& b, std::size_t at, T value) {
    std::memcpy(b.data() + at, &value, sizeof(T));
    Reseal(b);
}

std::shared_ptr<NavMeshData> TiledMaze() {
    NavMeshBuildSettings s;
    s.tileSize = 32; // 8 m tiles: several over the 20 m maze
    auto data = NavMeshBuilder::Build(BoxMaze(), s, "maze");
    // An EXPECT, since the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    EXPECT_TRUE(data);
    return data;
}

std::filesystem::path TempFile(const char* name) {
    // A clock reading keeps runs of the suite in parallel apart.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::filesystem::temp_directory_path() / ("tess_nav_" + std::to_string(stamp) + "_" + name);
}
} // namespace

TEST_F(NavTest, BakedBlobLoadsBackIntoTheSameMesh) {
    const auto original = TiledMaze();
    ASSERT_GT(original->TileCount(), 1);
    const Blob blob = original->ToBlob();
    const auto loaded = NavMeshData::FromBlob(blob, "maze.navmesh");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TileCount(), original->TileCount());
    EXPECT_EQ(loaded->PolygonCount(), original->PolygonCount());
    EXPECT_EQ(loaded->GetBounds(), original->GetBounds());
    EXPECT_EQ(loaded->GetSettings().tileSize, 32);
    EXPECT_EQ(loaded->GetSettings().agentRadius, original->GetSettings().agentRadius);
    EXPECT_EQ(loaded->ToBlob(), blob) << "a loaded mesh bakes to the same bytes";
    const NavMeshPath a = NavMeshQuery(original).CalculatePath({2, 0, 2}, {2, 0, 18});
    const NavMeshPath b = NavMeshQuery(loaded).CalculatePath({2, 0, 2}, {2, 0, 18});
    EXPECT_EQ(a.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(a.corners, b.corners);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(NavTest, DamagedBlobsAreRefusedNamingTheSourceAndTheField) {
    const Blob good = TiledMaze()->ToBlob();
    struct Case {
        const char* name;
        std::function<void(Blob&)> damage;
        const char* message;
    };
    // A wrong magic, version or reference size must be named although those cases do not reseal,
    // so these checks come before the checksum. From the tile counts on, the cases reseal to get
    // past it. Polygon edges store a neighbour as its index plus one: 0x7000 is 28672 and is
    // reported as 28671, and a stored 1 makes polygon 0 its own neighbour.
    const Case cases[] = {
        {"empty", [](Blob& b) { b.clear(); }, "too few for its header"},
        {"cut short", [](Blob& b) { b.resize(b.size() / 2); }, "checksum is"},
        {"a flipped byte", [](Blob& b) { b[b.size() / 2] ^= 0x40; }, "the blob is damaged"},
        {"bytes appended", [](Blob& b) { b.insert(b.end(), 16, 0); }, "the blob is damaged"},
        {"another format", [](Blob& b) { b[0] = 'X'; }, "magic is not 'TNAV'"},
        {"a newer version", [](Blob& b) { b[4] = 2; }, "version is 2; this build reads version 1"},
        {"wider references", [](Blob& b) { b[8] = 8; }, "polyRefBytes is 8"},
        {"lying tile counts",
         [](Blob& b) {
             // FirstTile reads its vertex count at this offset. Flipping 0x10 moves the count by
             // 16, or 192 bytes of vertices, so the sections no longer add up to the tile's size.
             b[kFirstTileData + 28] ^= 0x10; // polyCount in the first tile's header
             Reseal(b);
         },
         "tiles[0] has"},
        {"a vertex past the tile", [](Blob& b) { Poke<std::uint16_t>(b, FirstTile(b).polygons + 4, 0xFFFF); },
         "tiles[0] polygon 0 names vertex 65535"},
        {"a neighbour past the polygons", [](Blob& b) { Poke<std::uint16_t>(b, FirstTile(b).polygons + 16, 0x7000); },
         "names neighbour 28671"},
        {"a polygon its own neighbour", [](Blob& b) { Poke<std::uint16_t>(b, FirstTile(b).polygons + 16, 1); },
         "polygon 0 and its neighbour 0 do not share edge 0"},
        {"a detail triangle past its vertices", [](Blob& b) { Poke<std::uint8_t>(b, FirstTile(b).triangles, 200); },
         "detail triangle names vertex 200"},
        {"a polygon without detail triangles", [](Blob& b) { Poke<std::uint8_t>(b, FirstTile(b).detailMeshes + 9, 0); },
         "polygon 0 has no detail triangles"},
        {"detail triangles off the outline",
         [](Blob& b) {
             const FirstTile t(b);
             // Byte 3 of a triangle holds its edge flags, and clearing them throughout the tile
             // leaves no polygon with a marked outline.
             for (std::size_t k = 0; k < t.triangleCount; ++k)
                 Poke<std::uint8_t>(b, t.triangles + 4 * k + 3, 0);
         },
         "detail triangles mark none of its outline"},
        {"a volume tree escaping the tree",
         [](Blob& b) {
             const FirstTile t(b);
             ASSERT_GT(t.volumeNodes, 0u);
             // A negative index is Detour's escape offset, the number of nodes to skip when a box
             // is missed; a million leads far past the array.
             Poke<std::int32_t>(b, t.volumeTree + 12, -1000000);
         },
         "volume tree node 0 points outside the tree"},
        {"a vertex far from its tile", [](Blob& b) { Poke<float>(b, kFirstTileData + 100, 5.9e31f); },
         "has a vertex outside its bounding box"},
        {"a tile outside the grid", [](Blob& b) { Poke<std::int32_t>(b, kTileX, 1 << 20); }, "outside the tile grid"},
        {"an agent a kilometre wide", [](Blob& b) { Poke<float>(b, 12, 500.0f); }, // settings: agentRadius
         "settings give an agent spanning more than 64 tiles"},
        {"an unusable setting", [](Blob& b) { Poke<float>(b, 12 + 4, -1.0f); }, // agentHeight
         "settings are not usable"},
        {"tiles a micrometre wide",
         [](Blob& b) {
             Poke<float>(b, kTileWidth, 1e-6f);
             Poke<float>(b, kTileWidth + 4, 1e-6f);
         },
         "params describe"},
        {"a truncated tile list",
         [](Blob& b) {
             // Cuts the 100 bytes ahead of the last eight, so the checksum slot stays at the end
             // for Reseal and only the tile data runs short.
             b.erase(b.end() - 8 - 100, b.end() - 8);
             Reseal(b);
         },
         "needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A new copy for each case, so that damage does not add up from one to the next.
        Blob b = good;
        c.damage(b);
        EXPECT_FALSE(NavMeshData::FromBlob(b, "levels/maze.navmesh"));
        const auto errors = log.Messages(LogType::Error);
        // Each refusal logs exactly one error; the ASSERT also guards the reads of errors[0]
        // below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("levels/maze.navmesh: baked navigation mesh: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST_F(NavTest, SourceLoadsABakedFileInAwakeAndWithdrawsItWhenDestroyed) {
    const auto original = TiledMaze();
    const std::filesystem::path path = TempFile("maze.navmesh");
    {
        // The stream has its own block, so it is flushed and closed before the component opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        const Blob blob = original->ToBlob();
        out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
    }
    GameObject* level = GameObject::Create("Level");
    // Inactive during setup, because Awake must not run until bakedFile is filled in.
    level->SetActive(false);
    auto* source = level->AddComponent<NavMeshSource>();
    source->bakedFile = path.string();
    level->SetActive(true); // Awake
    // The mesh now has to live in memory alone, and further down the same path serves as a file
    // that does not exist.
    std::filesystem::remove(path);
    ASSERT_TRUE(source->GetData());
    EXPECT_EQ(World().GetNavMesh(), source->GetData());
    EXPECT_EQ(source->GetData()->PolygonCount(), original->PolygonCount());

    NavMeshAgent* a = Spawn({2, 0, 2});
    ASSERT_TRUE(a->SetDestination({2, 0, 18}));
    ASSERT_TRUE(RunUntilArrived(*a, 3000));

    Object::Destroy(level);
    engine.RunFrames(1);
    EXPECT_FALSE(World().GetNavMesh());
    EXPECT_FALSE(a->IsOnNavMesh());

    GameObject* missing = GameObject::Create("Missing");
    missing->SetActive(false);
    missing->AddComponent<NavMeshSource>()->bakedFile = path.string();
    missing->SetActive(true);
    EXPECT_FALSE(World().GetNavMesh());
    EXPECT_TRUE(log.Contains(LogType::Error, path.string() + ": the baked navigation mesh cannot be opened"));
}

namespace {
/// Sets a destination in Start, which must find the mesh its scene's source built in Awake.
class Walker : public Behaviour {
public:
    bool accepted = false;
    // Needs a NavMeshAgent on the same object. The result is kept for the test to check after the
    // step.
    void Start() override { accepted = GetComponent<NavMeshAgent>()->SetDestination({5, 0, 15}); }
};
} // namespace

TEST_F(NavTest, SourceBuildsFromItsGeometryBeforeAnyStart) {
    // The walker is created ahead of the source, so if each object were awakened and started in
    // turn, its Start would find no mesh. The geometry is assigned after AddComponent returns,
    // which works because Awake comes later in the load; the mesh is there once LoadSceneNow is
    // done.
    engine.GetSceneManager().AddScene("Level", std::make_shared<FunctionSceneSource>([](Scene&) {
                                          GameObject* walker = GameObject::Create("Walker");
                                          walker->GetTransform().SetPosition({5, 0, 5});
                                          walker->AddComponent<NavMeshAgent>();
                                          walker->AddComponent<Walker>();
                                          GameObject* level = GameObject::Create("Navigation");
                                          level->AddComponent<NavMeshSource>()->geometry = WallWithGap();
                                      }));
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Level"));
    ASSERT_TRUE(World().GetNavMesh());
    engine.StepWithoutFixedStep();
    auto* walker = GameObject::Find("Walker")->GetComponent<Walker>();
    EXPECT_TRUE(walker->accepted);
    NavMeshAgent* a = walker->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(RunUntilArrived(*a));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), {5, 0, 15}), 0.06f);
}

} // namespace engine::test
