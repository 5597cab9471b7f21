// Terrain data: the file form and its checks, the layout of heights and splat map, height queries, the splat sample
// of a world point, and the drawing data made from it.

#include "TerrainTestSupport.h"

#include "platform/render/mesh/TerrainSurface.h"
#include "platform/serialization/SceneWriter.h"
#include "tests/support/ReportChecks.h"

#include <cmath>

namespace engine::test {
namespace {

// Two layers; "terrainLayer.rock" and "terrainLayer.moss" name the same texture file.
const char* kGrass = R"({"type": "TerrainLayer", "assetId": "terrainLayer.grass",
    "fields": {"diffuseTexture": "textures/grass.png", "tileSize": [4, 6], "tileOffset": [1, 0.5]}})";
const char* kRock = R"({"type": "TerrainLayer", "assetId": "terrainLayer.rock",
    "fields": {"diffuseTexture": "textures/rock.png", "tileSize": [15, 15], "tileOffset": [0, 0]}})";
// The moss layer leaves out tileSize and tileOffset, so loading it also shows what a layer gets
// when its file says nothing: a tile size of 15 x 15, the same numbers the rock layer spells out.
const char* kMoss = R"({"type": "TerrainLayer", "assetId": "terrainLayer.moss",
    "fields": {"diffuseTexture": "textures/rock.png"}})";

/// A 3 x 3 grid (sample (x, z) = 0.1 x + 0.3 z) over 10 x 20 m, and a 2 x 3 splat map of two layers whose weights
/// are kept as given (they do not add up to 1).
const char* kHill = R"({"type": "TerrainData", "assetId": "terrain.hill", "fields": {
    "heightmapResolution": 3,
    "size": [10, 4, 20],
    "heights": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8],
    "alphamapWidth": 2,
    "alphamapHeight": 3,
    "alphamaps": [1, 0, 0.5, 0.25, 0, 2, 0.1, 0.1, 0.3, 0.7, 0, 0],
    "terrainLayers": [{"$asset": "terrainLayer.grass"}, {"$asset": "terrainLayer.rock"}]}})";

// Loads one terrain with its layers from files, compares each group of values with the JSON above,
// then writes the assets out and compares the result with the files. The layer files have to exist
// because the terrain names its layers by asset id, and an id that no file carries is reported as
// a problem.
TEST_F(TerrainTest, AFileGivesTheGridTheSplatMapAndTheLayersAndWritesBackTheSame) {
    Write("data/grass.asset.json", kGrass);
    Write("data/rock.asset.json", kRock);
    Write("data/moss.asset.json", kMoss);
    Write("data/hill.asset.json", kHill);
    const AssetRef<TerrainData> data = Assets().Load<TerrainData>("terrain.hill");
    ASSERT_TRUE(data);
    // A loaded asset alone proves little, since a file with bad values still yields one that holds
    // defaults. The file's report has to be asked separately.
    EXPECT_TRUE(Assets().ReportOf(FileName("data/hill.asset.json")).Ok())
        << Assets().ReportOf(FileName("data/hill.asset.json")).ToString();

    EXPECT_EQ(data->GetHeightmapResolution(), 3);
    EXPECT_EQ(data->GetSize(), Vector3(10, 4, 20));
    // Rows along +X, the rows following each other along +Z; metres are value x size.y.
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            EXPECT_NEAR(data->GetHeight(x, z), (0.1f * x + 0.3f * z) * 4.0f, 1e-5f) << x << ", " << z;

    EXPECT_EQ(data->GetAlphamapWidth(), 2);
    EXPECT_EQ(data->GetAlphamapHeight(), 3);
    EXPECT_EQ(data->GetAlphamapLayers(), 2);
    // The block covers the whole map, so its weights must equal the file's list: 2 x 3 samples of
    // 2 layers are 12 values.
    const Alphamap all = data->GetAlphamaps(0, 0, 2, 3);
    EXPECT_EQ(all.weights, (std::vector<float>{1, 0, 0.5f, 0.25f, 0, 2, 0.1f, 0.1f, 0.3f, 0.7f, 0, 0}));
    // A weight lies at (y * width + x) * layers + layer. Sample (1, 0), layer 1 is at (0 * 2 + 1)
    // * 2 + 1 = 3, which holds 0.25; sample (0, 1), layer 1 is at (1 * 2 + 0) * 2 + 1 = 5, which
    // holds 2. That 2 also shows that weights are not cut to 1.
    EXPECT_FLOAT_EQ(all.At(1, 0, 1), 0.25f) << "sample (1, 0), second layer";
    EXPECT_FLOAT_EQ(all.At(0, 1, 1), 2.0f) << "row 1 starts after the two samples of row 0";

    ASSERT_EQ(data->terrainLayers.size(), 2u);
    const TerrainLayer* grass = data->terrainLayers[0].Get();
    const TerrainLayer* rock = data->terrainLayers[1].Get();
    ASSERT_TRUE(grass && rock);
    EXPECT_EQ(grass->tileSize, Vector2(4, 6));
    EXPECT_EQ(grass->tileOffset, Vector2(1, 0.5f));
    ASSERT_TRUE(grass->diffuseTexture && rock->diffuseTexture);
    EXPECT_NE(grass->diffuseTexture, rock->diffuseTexture);
    // One path is one texture: the moss layer shares the rock's, loaded once.
    const AssetRef<TerrainLayer> moss = Assets().Load<TerrainLayer>("terrainLayer.moss");
    ASSERT_TRUE(moss);
    EXPECT_EQ(moss->diffuseTexture, rock->diffuseTexture);
    EXPECT_EQ(moss->tileSize, Vector2(15, 15)) << "the default tile size";
    // Three layers name two image files, so the count stays at 2 even after the moss layer is
    // loaded. A third load would mean that textures are shared per layer and not per path.
    EXPECT_EQ(textureLoads, 2);

    const SceneWriter writer(&Assets());
    for (const auto& [id, file] : {std::pair{"terrain.hill", "data/hill.asset.json"},
                                   std::pair{"terrainLayer.grass", "data/grass.asset.json"}}) {
        SCOPED_TRACE(id);
        // The id is a plain C string, so it is compared as a std::string; == on two pointers would
        // compare addresses. The cast gives both branches one type, because TerrainData and
        // TerrainLayer pointers do not convert to each other.
        const DataAsset* asset = id == std::string("terrain.hill") ? static_cast<const DataAsset*>(data.Get()) : grass;
        const WriteResult out = writer.WriteAsset(*asset, FileName(file));
        EXPECT_TRUE(out.report.Ok()) << out.report.ToString();
        std::ifstream in(temp.Path() / "assets" / file);
        // Both sides are compared as parsed JSON, so key order and white space do not count, but
        // numbers do. A height of 0.1 must be written as 0.1: the float widened to a double, about
        // 0.10000000149, would differ from what the file gives.
        EXPECT_EQ(nlohmann::json::parse(out.json.dump()), nlohmann::json::parse(in));
    }
}

// Each case puts one problem into an otherwise good file and expects a single report entry at the
// exact JSON path. The asset still loads. Resolution and heights fall back together, the splat
// map's width, height and weights do so together, and the size stands alone, so an error in one
// group leaves the others as the file gave them.
TEST_F(TerrainTest, BadValuesInFilesAreReportedByPathAndKeepTheirGroupsDefaults) {
    // Layers a and b carry no fields and are valid that way. The id terrainLayer.c is left without
    // a file on purpose, for the unknown layer case.
    Write("data/a.asset.json", R"({"type": "TerrainLayer", "assetId": "terrainLayer.a"})");
    Write("data/b.asset.json", R"({"type": "TerrainLayer", "assetId": "terrainLayer.b"})");
    Write("data/flat.asset.json",
          R"({"type": "TerrainLayer", "assetId": "terrainLayer.flat", "fields": {"tileSize": [0, 5]}})");
    // A piece of JSON that goes in front of a case's own fields; those start with a comma for that
    // reason.
    const std::string twoLayers = R"("terrainLayers": [{"$asset": "terrainLayer.a"}, {"$asset": "terrainLayer.b"}])";
    const std::string at = "/fields/";
    struct Case {
        const char* label;
        std::string fields;
        std::string path; // empty: the file is fine
        const char* message;
        std::function<void(const TerrainData&)> check;
    };
    // What is left when the grid is refused: 33 x 33 samples at height 0. The resolution must not
    // survive without its heights, or the count of values would no longer be its square.
    const auto defaultGrid = [](const TerrainData& d) {
        EXPECT_EQ(d.GetHeightmapResolution(), 33);
        EXPECT_EQ(d.GetHeight(5, 5), 0.0f);
    };
    // What is left when the splat map is refused: one sample with the first layer at 1 and the
    // others at 0. The two weights come from the two listed layers, so this fallback depends on
    // terrainLayers and is no fixed list.
    const auto defaultSplat = [](const TerrainData& d) {
        EXPECT_EQ(d.GetAlphamapWidth(), 1);
        EXPECT_EQ(d.GetAlphamapHeight(), 1);
        EXPECT_EQ(d.GetAlphamaps(0, 0, 1, 1).weights, (std::vector<float>{1, 0})) << "one weight per listed layer";
    };
    // Two texts in a height list end differently. "NaN" is taken as a number and then fails the
    // range check, which drops the whole grid; "high" is no number at all, so that one element
    // becomes 0 and the rest of the list stays.
    const Case cases[] = {
        {"too few heights", R"("heightmapResolution": 3, "heights": [0, 0, 0])", at + "heights",
         "heights has 3 values, heightmapResolution 3 needs 9", defaultGrid},
        {"a resolution below 2", R"("heightmapResolution": 1, "heights": [0])", at + "heightmapResolution",
         "heightmapResolution 1 is outside 2..4097", defaultGrid},
        {"a height above 1", R"("heightmapResolution": 2, "heights": [0, 0.5, 1.5, 1])", at + "heights/2",
         "heights[2] is 1.5, outside 0..1", defaultGrid},
        {"a height that is no number", R"("heightmapResolution": 2, "heights": [0, "NaN", 0, 0])", at + "heights/1",
         "outside 0..1", defaultGrid},
        {"a height that is text: it takes 0, as a bad list element does",
         R"("heightmapResolution": 2, "heights": [0.5, "high", 0.5, 0.5])", at + "heights/1", "expected a number",
         [](const TerrainData& d) {
             EXPECT_EQ(d.GetHeightmapResolution(), 2);
             EXPECT_EQ(d.GetHeight(1, 0), 0.0f);
             // The file gives no size, so the default height of 16 m applies: 0.5 x 16 = 8. This
             // shows that the good neighbours of the bad element were kept.
             EXPECT_EQ(d.GetHeight(0, 0), 8.0f);
         }},
        {"heights alone, for the default resolution", R"("heights": [0, 0, 0, 0])", at + "heights",
         "heightmapResolution 33 needs 1089", defaultGrid},
        {"a flat size", R"("size": [0, 10, 20])", at + "size", "needs x and z above 0",
         [](const TerrainData& d) { EXPECT_EQ(d.GetSize(), Vector3(64, 16, 64)); }},
        {"a bad size leaves good heights alone",
         R"("size": [5, -1, 5], "heightmapResolution": 2, "heights": [0, 1, 1, 0])", at + "size", "y 0 or more",
         [](const TerrainData& d) { EXPECT_EQ(d.GetHeightmapResolution(), 2); }},
        {"a negative weight", twoLayers + R"(, "alphamaps": [1, -0.5])", at + "alphamaps/1",
         "alphamaps[1] is -0.5; weights are 0 or more", defaultSplat},
        {"weights for fewer layers than listed", twoLayers + R"(, "alphamapWidth": 2, "alphamapHeight": 1,
         "alphamaps": [1, 1])",
         at + "alphamaps", "alphamaps has 2 values, 2 x 1 samples of 2 layers need 4", defaultSplat},
        {"an empty splat map", twoLayers + R"(, "alphamapWidth": 0)", at + "alphamapWidth",
         "alphamapWidth 0 is outside 1..4096", defaultSplat},
        {"an unknown layer", R"("terrainLayers": [{"$asset": "terrainLayer.a"}, {"$asset": "terrainLayer.c"}])",
         at + "terrainLayers/1/$asset", "unknown asset id 'terrainLayer.c'",
         [](const TerrainData& d) {
             // The unresolved layer stays in the list as an empty entry. Dropping it would shift
             // the later layers and leave the weights, which are matched by position, pointing at
             // the wrong ones.
             ASSERT_EQ(d.terrainLayers.size(), 2u);
             EXPECT_TRUE(d.terrainLayers[0]);
             EXPECT_FALSE(d.terrainLayers[1]);
             EXPECT_EQ(d.GetAlphamapLayers(), 2) << "the empty entry still has its weights";
         }},
        {"values in any order",
         R"("alphamaps": [0, 1], "heights": [0, 1, 1, 0], "alphamapHeight": 2, "heightmapResolution": 2)", "", "",
         [](const TerrainData& d) {
             // Here heights come before their resolution and weights before their map height, so
             // the counts can be checked only once all fields are read. No layers are listed,
             // which counts as one layer: 1 x 2 samples of 1 layer need the 2 weights given.
             EXPECT_EQ(d.GetHeightmapResolution(), 2);
             EXPECT_EQ(d.GetAlphamapHeight(), 2);
             EXPECT_EQ(d.GetAlphamapLayers(), 1);
         }},
        {"no splat map: the first layer at full weight", twoLayers + R"(, "alphamapWidth": 2, "alphamapHeight": 2)", "",
         "",
         [](const TerrainData& d) {
             // The map keeps the 2 x 2 size from the file and is filled in: the pair 1, 0 four
             // times, once for each sample.
             EXPECT_EQ(d.GetAlphamaps(0, 0, 2, 2).weights, (std::vector<float>{1, 0, 1, 0, 1, 0, 1, 0}));
         }},
    };
    // The case's position in the list makes both its file name and its asset id, such as
    // data/case0.asset.json and terrain.case0. Both loops must therefore run over the list in the
    // same order, and separate ids keep the cases from sharing a loaded asset.
    int n = 0;
    for (const Case& c : cases) {
        const std::string number = std::to_string(n++);
        Write("data/case" + number + ".asset.json",
              R"({"type": "TerrainData", "assetId": "terrain.case)" + number + R"(", "fields": {)" + c.fields + "}}");
    }
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AssetRef<TerrainData> data = Assets().Load<TerrainData>("terrain.case" + std::to_string(n));
        // The counter moves on here, after the load above has used it, so that the asset and the
        // report belong to the same case.
        const LoadReport& report = Assets().ReportOf(FileName("data/case" + std::to_string(n++) + ".asset.json"));
        // Even a file with a problem must give an asset, as the check below reads the defaults
        // from it.
        ASSERT_TRUE(data);
        ExpectOnlyProblemAt(report, c.path, c.message);
        c.check(*data);
    }

    // A layer's tile size is checked in the layer's own file.
    const AssetRef<TerrainLayer> flat = Assets().Load<TerrainLayer>("terrainLayer.flat");
    ASSERT_TRUE(flat);
    const LoadReport& report = Assets().ReportOf(FileName("data/flat.asset.json"));
    ASSERT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].path, at + "tileSize");
    EXPECT_NE(report.Errors()[0].message.find("needs x and y above 0"), std::string::npos) << report.ToString();
    // The whole pair goes back to the default. The 5 was valid, but it is not kept beside a
    // replaced 0.
    EXPECT_EQ(flat->tileSize, Vector2(15, 15));
}

TEST_F(TerrainTest, HeightsAreBilinearBetweenSamplesAndHeldAtTheEdges) {
    // 3 x 3 over 10 x 20 m with a height scale of 4 m; sample (x, z) = h[z * 3 + x].
    const float h[9] = {0.0f, 0.2f, 0.4f, 0.1f, 0.5f, 0.3f, 0.6f, 0.9f, 1.0f};
    // MakeData asks the function for each sample's value between 0 and 1; the size's y of 4 turns
    // it into metres.
    const auto data = MakeData(3, {10, 4, 20}, [&](int x, int z) { return h[z * 3 + x]; });
    struct Case {
        const char* what;
        float u, v;
        float metres;
    };
    // u and v run from 0 to 1 over the whole terrain, so times 2 they give a place on this grid.
    // For u 0.875, v 0.625 that is column 1.75, row 1.25: row 1 gives 0.5 x 0.25 + 0.3 x 0.75 =
    // 0.35, row 2 gives 0.975, and 0.35 x 0.75 + 0.975 x 0.25 = 0.50625, or 2.025 m. Values
    // outside 0..1 are held at the edge, so (-1, 2) reads corner (0, 1).
    const Case cases[] = {
        {"corner at the origin", 0, 0, h[0] * 4},
        {"corner along +X", 1, 0, h[2] * 4},
        {"corner along +Z", 0, 1, h[6] * 4},
        {"far corner", 1, 1, h[8] * 4},
        {"centre sample", 0.5f, 0.5f, h[4] * 4},
        {"half way along the first row", 0.25f, 0, (h[0] + h[1]) * 0.5f * 4},
        {"middle of the first cell", 0.25f, 0.25f, (h[0] + h[1] + h[3] + h[4]) * 0.25f * 4},
        {"a quarter into the last cell", 0.875f, 0.625f,
         ((h[4] * 0.25f + h[5] * 0.75f) * 0.75f + (h[7] * 0.25f + h[8] * 0.75f) * 0.25f) * 4},
        {"beyond the grid: its nearest edge", -1, 2, h[6] * 4},
    };
    // The same surface through a terrain placed under a moved parent: world height = corner height + metres.
    GameObject* parent = GameObject::Create("Island");
    parent->GetTransform().SetPosition({100, 2, -50});
    Terrain* terrain = MakeTerrain("Hill", {0, 0, 0}, data.get());
    terrain->GetTransform().SetParent(&parent->GetTransform(), false);
    // Set after the parent, so it counts from the parent: (100, 2, -50) + (5, 1, 0) is the corner
    // (105, 3, -50) used below.
    terrain->GetTransform().SetLocalPosition({5, 1, 0});
    const Vector3 corner{105, 3, -50};
    ASSERT_EQ(terrain->GetPosition(), corner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(data->GetInterpolatedHeight(c.u, c.v), c.metres, 1e-5f);
        // The 50 m added to y must make no difference, since a height query looks at x and z
        // alone. The tolerance is wider than above because floats near 105 are about 0.000008
        // apart, and that error enters when the corner is taken off again.
        EXPECT_NEAR(terrain->SampleHeight(corner + Vector3(c.u * 10, 50, c.v * 20)), corner.y + c.metres, 1e-4f);
    }
    terrain->terrainData.Reset();
    EXPECT_EQ(terrain->SampleHeight({110, 0, -40}), corner.y) << "no data: the terrain's own height";
}

TEST_F(TerrainTest, GetAlphamapsReadsABlockRowByRowAndRefusesOneOutsideTheMap) {
    auto data = std::make_unique<TerrainData>();
    // 4 x 3 samples of 2 layers, each weight telling where it is: x + 10 y + 100 layer.
    Alphamap map{4, 3, 2, {}};
    // The layer runs fastest, then x, then y, which is the order the weights are stored in. Sample
    // (2, 1), layer 1 gets 2 + 10 + 100 = 112, so a mixed-up index shows in the value itself.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int l = 0; l < 2; ++l)
                map.weights.push_back(static_cast<float>(x + 10 * y + 100 * l));
    // No terrainLayers are listed here, and a map of two layers is still accepted. The counts have
    // to match once layers are listed.
    ASSERT_TRUE(data->SetAlphamaps(map));

    // The block starts at sample (1, 1), but its own indices start at 0. Its first weight is 11
    // and its last, sample (3, 2) of layer 1, is 123.
    const Alphamap block = data->GetAlphamaps(1, 1, 3, 2);
    EXPECT_EQ(block.width, 3);
    EXPECT_EQ(block.height, 2);
    EXPECT_EQ(block.layers, 2);
    ASSERT_EQ(block.weights.size(), 12u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int l = 0; l < 2; ++l)
                EXPECT_EQ(block.At(x, y, l), static_cast<float>((x + 1) + 10 * (y + 1) + 100 * l)) << x << y << l;

    struct Outside {
        int x, y, width, height;
    };
    // One block for each way to miss the 4 x 3 map: a negative start, no width, columns 2 to 4
    // where the last is 3, and rows 2 to 3 where the last is 2. Such a block is refused as a whole
    // and not cut to the part that fits.
    for (const Outside o : {Outside{-1, 0, 1, 1}, Outside{0, 0, 0, 1}, Outside{2, 0, 3, 1}, Outside{0, 2, 1, 2}}) {
        SCOPED_TRACE(::testing::Message() << o.x << ", " << o.y << ", " << o.width << ", " << o.height);
        // Without this the error of the block before would satisfy the check for this one.
        log.Clear();
        EXPECT_TRUE(data->GetAlphamaps(o.x, o.y, o.width, o.height).Empty());
        EXPECT_TRUE(log.Contains(LogType::Error, "does not lie inside the 4 x 3 splat map"));
    }
}

TEST_F(TerrainTest, TheSplatSampleOfAWorldPointIsTheOnePaintedThereAndDrawnThere) {
    // 8 x 4 samples over 40 x 20 m: each sample covers 5 x 5 m. Sample (5, 2) is painted with the second layer.
    auto data = std::make_unique<TerrainData>();
    ASSERT_TRUE(data->SetSize({40, 10, 20}));
    // The list gets its two entries before the splat map is set, because a map whose layer count
    // differs from a filled list is refused. Empty entries are enough for that.
    data->terrainLayers.resize(2);
    Alphamap map{8, 4, 2, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool painted = x == 5 && y == 2;
            map.weights.insert(map.weights.end(), {painted ? 0.0f : 1.0f, painted ? 1.0f : 0.0f});
        }
    ASSERT_TRUE(data->SetAlphamaps(map));
    GameObject* parent = GameObject::Create("Moved");
    parent->GetTransform().SetPosition({100, 0, -50});
    Terrain* terrain = MakeTerrain("Field", {0, 0, 0}, data.get());
    terrain->GetTransform().SetParent(&parent->GetTransform(), false);
    terrain->GetTransform().SetLocalPosition({0, 5, 0});

    // What the game does: x = (world x - terrain x) / size.x * alphamapWidth, likewise z.
    const auto sampleAt = [&](const Vector3& world) {
        const Vector3 corner = terrain->GetPosition();
        // floor and not a bare cast: a cast rounds toward zero, so a point just outside the low
        // edge, at -0.5, would land in sample 0 instead of -1.
        const int x = static_cast<int>(std::floor((world.x - corner.x) / data->GetSize().x * data->GetAlphamapWidth()));
        const int z =
            static_cast<int>(std::floor((world.z - corner.z) / data->GetSize().z * data->GetAlphamapHeight()));
        return data->GetAlphamaps(x, z, 1, 1);
    };
    // With the corner at (100, 5, -50), x gives 27.5 / 40 x 8 = 5.5 and z gives 12.5 / 20 x 4 =
    // 2.5, so sample (5, 2). The next two points give 4.48 for x and 3.52 for z, each just over
    // one border of the painted sample.
    EXPECT_EQ(sampleAt({127.5f, 0, -37.5f}).weights, (std::vector<float>{0, 1})) << "inside sample (5, 2)";
    EXPECT_EQ(sampleAt({122.4f, 0, -37.5f}).weights, (std::vector<float>{1, 0})) << "sample (4, 2), to the -X side";
    EXPECT_EQ(sampleAt({127.5f, 0, -32.4f}).weights, (std::vector<float>{1, 0})) << "sample (5, 3), to the +Z side";

    // The splat texture the terrain draws with holds the same sample at the same texel.
    const auto& maps = data->GetSplatTextures();
    // One texture carries four layers, one per colour channel, so two layers need a single map.
    ASSERT_EQ(maps.size(), 1u);
    // Pixels follow the splat map's own order, row 2 x 8 + column 5, with no vertical flip. The
    // second layer is green, and a weight of 1 is stored as 255; channels without a layer, alpha
    // among them, stay 0.
    EXPECT_EQ(maps[0]->GetPixels32()[2 * 8 + 5], Color32(0, 255, 0, 0));
    EXPECT_EQ(maps[0]->GetPixels32()[2 * 8 + 4], Color32(255, 0, 0, 0));
}

// Every refused call must return false, log one error that names the data, and leave values and
// versions untouched. Accepted calls then have to move the version that belongs to them.
TEST_F(TerrainTest, SettersRefuseBadValuesAndKeepWhatTheDataHad) {
    auto data = MakeData(2, {10, 5, 10}, [](int x, int) { return 0.5f * x; });
    data->SetName("Dunes");
    data->terrainLayers.resize(2);
    ASSERT_TRUE(data->SetAlphamaps({1, 1, 2, {0.3f, 0.3f}}));
    EXPECT_EQ(data->GetAlphamaps(0, 0, 1, 1).weights, (std::vector<float>{0.3f, 0.3f})) << "kept as given";
    struct Case {
        const char* what;
        std::function<bool(TerrainData&)> set;
        const char* message;
    };
    const Case cases[] = {
        {"heights of the wrong count",
         [](TerrainData& d) {
             return d.SetHeights(2, {0, 0, 0});
         },
         "heights has 3 values, heightmapResolution 2 needs 4"},
        {"one sample per side", [](TerrainData& d) { return d.SetHeights(1, {0}); }, "heightmapResolution 1"},
        {"a height of 2",
         [](TerrainData& d) {
             return d.SetHeights(2, {0, 2, 0, 0});
         },
         "heights[1] is 2"},
        {"a size without extent",
         [](TerrainData& d) {
             return d.SetSize({0, 5, 10});
         },
         "needs x and z above 0"},
        {"three layers for two",
         [](TerrainData& d) {
             return d.SetAlphamaps({1, 1, 3, {1, 0, 0}});
         },
         "the splat map has 3 layers, but there are 2 terrainLayers"},
        {"a weight below 0",
         [](TerrainData& d) {
             return d.SetAlphamaps({1, 1, 2, {1, -1}});
         },
         "alphamaps[1] is -1"},
        {"an infinite weight",
         [](TerrainData& d) {
             return d.SetAlphamaps({1, 1, 2, {1, std::numeric_limits<float>::infinity()}});
         },
         "weights are 0 or more"},
        {"too few weights",
         [](TerrainData& d) {
             return d.SetAlphamaps({2, 1, 2, {1, 0}});
         },
         "need 4"},
    };
    // Read after the set-up, whose own setters are accepted changes and would count as well.
    const std::uint64_t heights = data->GetHeightsVersion(), splat = data->GetAlphamapVersion();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(c.set(*data));
        const auto errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("TerrainData 'Dunes'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
    // Refused calls must leave the versions as they were, or a reader that compares them would
    // take unchanged data for new.
    EXPECT_EQ(data->GetHeightsVersion(), heights);
    EXPECT_EQ(data->GetAlphamapVersion(), splat);
    EXPECT_EQ(data->GetHeightmapResolution(), 2);
    EXPECT_FLOAT_EQ(data->GetHeight(1, 0), 2.5f);
    EXPECT_EQ(data->GetSize(), Vector3(10, 5, 10));
    EXPECT_EQ(data->GetAlphamapLayers(), 2);

    // Each accepted change moves only its own version.
    ASSERT_TRUE(data->SetHeights(2, {1, 1, 1, 1}));
    EXPECT_NE(data->GetHeightsVersion(), heights);
    EXPECT_EQ(data->GetAlphamapVersion(), splat);
    // Read again because SetHeights has just moved it. A new size moves the heights version too,
    // since the metres a sample stands for come from the size.
    const std::uint64_t afterHeights = data->GetHeightsVersion();
    ASSERT_TRUE(data->SetSize({10, 6, 10}));
    EXPECT_NE(data->GetHeightsVersion(), afterHeights);
    ASSERT_TRUE(data->SetAlphamaps({1, 1, 2, {0, 1}}));
    EXPECT_NE(data->GetAlphamapVersion(), splat);
}

TEST_F(TerrainTest, TheSurfaceIsAGridFacingUpThatIsRemadeOnlyAfterItsDataChanges) {
    // A ramp rising 2 m over 8 m along +X on a 3 x 3 grid.
    auto data = MakeData(3, {8, 4, 6}, [](int x, int) { return 0.25f * x; });
    const std::shared_ptr<const Mesh> mesh = data->GetSurfaceMesh();
    ASSERT_EQ(mesh->GetVertexCount(), 9);
    // Vertices are stored as z * 3 + x, so index 5 is column 2 of row 1. Its height is 0.25 x 2 x
    // 4 = 2 m.
    EXPECT_EQ(mesh->GetVertices()[5], Vector3(8, 2, 3)) << "sample (2, 1): x = 2 / 2 x 8, z = 1 / 2 x 6";
    EXPECT_EQ(mesh->GetUVs()[5], Vector2(1, 0.5f));
    // The ramp runs along (8, 2, 0), and (-2, 8, 0) is at right angles to it: -16 + 16 = 0. A
    // plane has this one normal everywhere, so the border vertices must have it too although they
    // have neighbours on fewer sides.
    const Vector3 slope = Vector3(-2, 8, 0).Normalized(); // up and away from the rise
    for (const Vector3& n : mesh->GetNormals())
        EXPECT_NEAR((n - slope).Magnitude(), 0.0f, 1e-4f);
    const std::vector<int>& tris = mesh->GetTriangles();
    // Four cells with two triangles each and three indices per triangle.
    ASSERT_EQ(tris.size(), 24u);
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const auto& v = mesh->GetVertices();
        // The cross product of two edges gives the side a triangle faces. A triangle without area
        // gives 0 and fails here as well.
        const Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        EXPECT_GT(face.y, 0.0f) << "triangle " << i / 3 << " faces +Y as front faces wind";
    }
    const auto& splat = data->GetSplatTextures();
    ASSERT_EQ(splat.size(), 1u);
    const Texture2D* splatTexture = splat[0].get();

    EXPECT_EQ(data->GetSurfaceMesh(), mesh) << "nothing changed";
    ASSERT_TRUE(data->SetAlphamaps({2, 2, 1, {1, 1, 1, 1}}));
    EXPECT_EQ(data->GetSurfaceMesh(), mesh) << "the splat map is no part of the mesh";
    EXPECT_NE(data->GetSplatTextures()[0].get(), splatTexture);
    ASSERT_TRUE(data->SetHeights(2, {0, 0, 1, 1}));
    const std::shared_ptr<const Mesh> remade = data->GetSurfaceMesh();
    EXPECT_NE(remade, mesh);
    EXPECT_EQ(remade->GetVertexCount(), 4);
    // On the new 2 x 2 grid index 2 is the first sample of row 1, so x is 0, z is the full 6 m and
    // the height is 1 x 4.
    EXPECT_EQ(remade->GetVertices()[2], Vector3(0, 4, 6)) << "sample (0, 1) at full height";
    EXPECT_EQ(mesh->GetVertexCount(), 9) << "a holder keeps the mesh it has";

    // Nine layers: two maps of four, the ninth reported and left out.
    data->terrainLayers.resize(9);
    Alphamap nine{1, 1, 9, std::vector<float>(9, 0.5f)};
    ASSERT_TRUE(data->SetAlphamaps(nine));
    // Cleared after the map was accepted, so the warning must come from making the textures. Nine
    // layers are valid as data; the limit of 8 applies to drawing.
    log.Clear();
    EXPECT_EQ(data->GetSplatTextures().size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "has 9 layers; only the first 8 are drawn"));
}

} // namespace
} // namespace engine::test
