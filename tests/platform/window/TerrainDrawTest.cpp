// Terrains in the frame: layers blended by the splat map and tiled in metres, lit by the scene's lights, receiving
// shadows and casting them when asked to.

#include "WindowFixture.h"

#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainLayer.h"

#include <memory>
#include <vector>

namespace engine::test {
namespace {

int Brightness(Color32 c) {
    return (c.r + c.g + c.b) / 3;
}

class TerrainDrawTest : public WindowTest {
protected:
    /// A layer of one colour, or of `pixels` (bottom row first) drawn without filtering.
    TerrainLayer* MakeLayer(std::vector<Color32> pixels, int width = 1, Vector2 tileSize = {15, 15}) {
        auto texture = std::make_shared<Texture2D>(width, static_cast<int>(pixels.size()) / width);
        texture->filterMode = FilterMode::Point;
        texture->SetPixels32(std::move(pixels));
        texture->Apply();
        layers.push_back(std::make_unique<TerrainLayer>());
        layers.back()->diffuseTexture = texture;
        layers.back()->tileSize = tileSize;
        return layers.back().get();
    }
    /// Flat data over `size` metres (at height `height` of size.y) painted with `layers`.
    TerrainData* MakeData(const Vector3& size, float height, const std::vector<TerrainLayer*>& with) {
        datas.push_back(std::make_unique<TerrainData>());
        TerrainData* d = datas.back().get();
        EXPECT_TRUE(d->SetSize(size));
        EXPECT_TRUE(d->SetHeights(2, std::vector<float>(4, height)));
        for (TerrainLayer* l : with)
            d->terrainLayers.emplace_back(l);
        EXPECT_TRUE(d->SetAlphamaps({1, 1, static_cast<int>(with.size()), std::vector<float>(with.size(), 0.0f)}));
        return d;
    }
    Terrain* MakeTerrain(const Vector3& corner, TerrainData* data) {
        GameObject* go = GameObject::Create("Terrain");
        go->GetTransform().SetPosition(corner);
        Terrain* t = go->AddComponent<Terrain>();
        t->terrainData = AssetRef<TerrainData>(data);
        return t;
    }

    std::vector<std::unique_ptr<TerrainLayer>> layers;
    std::vector<std::unique_ptr<TerrainData>> datas;
};

TEST_F(TerrainDrawTest, TwoLayersShowWhereTheSplatMapPutsThemAndAreLitByTheSun) {
    // 20 x 20 m around the origin: the splat map's four western samples are red, the four eastern ones green.
    TerrainData* data =
        MakeData({20, 4, 20}, 0.0f, {MakeLayer({Color32(255, 0, 0, 255)}), MakeLayer({Color32(0, 255, 0, 255)})});
    Alphamap halves{8, 1, 2, {}};
    for (int x = 0; x < 8; ++x)
        halves.weights.insert(halves.weights.end(), {x < 4 ? 1.0f : 0.0f, x < 4 ? 0.0f : 1.0f});
    ASSERT_TRUE(data->SetAlphamaps(halves));
    MakeTerrain({-10, 0, -10}, data);
    const Camera* camera = MakeCamera({0, 14, -12}, {0, 0, 0});
    Light* sun = MakeSun({60, 20, 0});
    engine.RunFrames(2);
    FrameImage frame = Backend().ReadFrame();

    struct Case {
        const char* what;
        Vector3 world;
        bool (*test)(Color32);
    };
    const Case cases[] = {
        {"west, near", {-6, 0, -5}, Reddish},
        {"west, far", {-3, 0, 6}, Reddish},
        {"east, near", {6, 0, -5}, Greenish},
        {"east, far", {3, 0, 6}, Greenish},
    };
    std::vector<int> lit;
    for (const Case& c : cases) {
        const Color32 p = PixelAt(frame, OnScreen(*camera, c.world));
        EXPECT_TRUE(c.test(p)) << c.what << " is " << Describe(p);
        lit.push_back(Brightness(p));
    }
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight - 3), kBackground, 3)) << "sky beyond the terrain";

    // Without the sun only the ambient light is left: every point is much darker, but not black.
    sun->SetEnabled(false);
    engine.RunFrames(1);
    frame = Backend().ReadFrame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Color32 p = PixelAt(frame, OnScreen(*camera, cases[i].world));
        EXPECT_LT(Brightness(p), lit[i] * 6 / 10) << cases[i].what << " unlit is " << Describe(p);
        EXPECT_GT(Brightness(p), 10) << cases[i].what;
    }
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << LastError();
}

TEST_F(TerrainDrawTest, LayersTileInMetresFromTheTerrainsCornerAndShiftByTheirOffset) {
    // A texture red on its left half and blue on its right, one repeat every 4 m.
    TerrainLayer* stripes = MakeLayer({Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)}, 2, {4, 4});
    TerrainData* data = MakeData({20, 4, 20}, 0.0f, {stripes});
    ASSERT_TRUE(data->SetAlphamaps({1, 1, 1, {1}}));
    MakeTerrain({-10, 0, -10}, data);
    const Camera* camera = MakeCamera({0, 14, -12}, {0, 0, 0});
    MakeSun({60, 20, 0});
    struct Case {
        float offset; // metres along x
        float fromCorner;
        bool (*test)(Color32);
    };
    const Case cases[] = {
        {0, 1.5f, Reddish}, {0, 3.5f, Bluish},  {0, 9.5f, Reddish}, {0, 11.5f, Bluish},
        {1, 1.5f, Bluish},  {1, 3.5f, Reddish}, {1, 9.5f, Bluish},  {1, 11.5f, Reddish},
    };
    for (const Case& c : cases) {
        stripes->tileOffset = {c.offset, 0};
        engine.RunFrames(1);
        const Color32 p = PixelAt(Backend().ReadFrame(), OnScreen(*camera, {-10 + c.fromCorner, 0, 0}));
        EXPECT_TRUE(c.test(p)) << c.fromCorner << " m from the corner, offset " << c.offset << ": " << Describe(p);
    }
}

TEST_F(TerrainDrawTest, ATerrainReceivesShadowsAndCastsThemWhenAskedTo) {
    TerrainLayer* grey = MakeLayer({Color32(200, 200, 200, 255)});
    TerrainData* ground = MakeData({20, 4, 20}, 0.0f, {grey});
    ASSERT_TRUE(ground->SetAlphamaps({1, 1, 1, {1}}));
    MakeTerrain({-10, 0, -10}, ground);
    // A 2 x 2 m terrain held 3 m up, and a cube as high: the sun, low toward -Z, throws their shadows 3 m nearer
    // the camera, where nothing hides them.
    TerrainData* roofData = MakeData({2, 3, 2}, 1.0f, {grey});
    ASSERT_TRUE(roofData->SetAlphamaps({1, 1, 1, {1}}));
    Terrain* roof = MakeTerrain({3, 0, 1}, roofData);
    MakePrimitive(PrimitiveType::Cube, {-4, 3, 2}, Color::White(), "Cube");
    const Camera* camera = MakeCamera({0, 14, -12}, {0, 0, 0});
    MakeSun({45, 180, 0}, LightShadows::Hard);

    struct Case {
        bool roofCasts;
        bool roofShadow;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        roof->castShadows = c.roofCasts;
        engine.RunFrames(1);
        const FrameImage frame = Backend().ReadFrame();
        const int open = Brightness(PixelAt(frame, OnScreen(*camera, {0, 0, -6})));
        const Color32 underCube = PixelAt(frame, OnScreen(*camera, {-4, 0, -1}));
        const Color32 underRoof = PixelAt(frame, OnScreen(*camera, {4, 0, -1}));
        EXPECT_GT(open, 120) << "lit ground";
        EXPECT_LT(Brightness(underCube), open * 6 / 10) << "the cube's shadow: " << Describe(underCube);
        EXPECT_EQ(Brightness(underRoof) < open * 6 / 10, c.roofShadow)
            << "roof casts " << c.roofCasts << ": " << Describe(underRoof) << ", open ground " << open;
    }
}

} // namespace
} // namespace engine::test
