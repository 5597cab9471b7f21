// RawImage: a texture or render texture over its rectangle. In files it names the same render texture asset a
// camera draws into and a material shows; in the draw list it carries its textures, its uvRect and its colour.

#include "UITestSupport.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/RenderTextureAsset.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneWriter.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/model/UIModel.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::test {
namespace {

/// A top-down camera drawing into the map texture, a monitor whose material shows it, and a HUD corner showing it.
const char* kMapRoom = R"({"objects": [
  {"id": 1, "name": "MapCamera", "components": [
    {"type": "Camera", "id": 2, "fields": {"orthographic": true, "targetTexture": {"$asset": "rt.map"}}}]},
  {"id": 3, "name": "Monitor", "components": [
    {"type": "MeshRenderer", "id": 4, "fields": {"sharedMaterials": [
      {"shader": "Unlit", "textures": {"mainTexture": {"renderTexture": {"$asset": "rt.map"}}}}]}}]},
  {"id": 5, "name": "Hud", "components": [{"type": "RectTransform", "id": 6}, {"type": "Canvas", "id": 7}],
   "children": [
    {"id": 8, "name": "Corner", "components": [
      {"type": "RectTransform", "id": 9},
      {"type": "RawImage", "id": 10, "fields": {"color": [1.0, 1.0, 1.0, 0.5], "renderTexture": {"$asset": "rt.map"},
                                                "uvRect": {"x": 0.25, "y": 0.0, "width": 0.5, "height": 1.0}}}]}]}
]})";

class RawImageTest : public UITest {
protected:
    // The types are registered before a scene is loaded, because the JSON names components by
    // type. The asset file is also on disk before LoadScene first creates the database over this
    // folder.
    RawImageTest() {
        RegisterRenderTypes();
        RegisterUITypes();
        folder_.Write("data/map.asset.json", R"({"type": "RenderTextureAsset", "assetId": "rt.map",
                                               "fields": {"width": 96, "height": 96, "depth": 0}})");
    }

    // The database is created on the first call and reused afterwards, so scenes loaded in one
    // test resolve "rt.map" to the same texture object. A failed load is only recorded and the
    // source is still returned; the caller inspects its report before going on.
    std::shared_ptr<SceneFileSource> LoadScene(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder_.Write("scenes/" + name + ".scene.json", text);
        if (!assets_) assets_ = std::make_shared<AssetDatabase>(folder_.Path());
        auto source = std::make_shared<SceneFileSource>(file, assets_);
        engine.GetSceneManager().AddScene(name, source);
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        return source;
    }
    // Searches the roots of whichever scene is active at the time of the call, so the same name
    // can give another object after a second LoadScene. Returns the first match, or null.
    GameObject* Root(const std::string& name) {
        for (GameObject* go : engine.GetSceneManager().GetActiveScene().GetRootGameObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }
    // Returns null if the HUD, its child or the component is absent, which lets a test assert on
    // one pointer instead of crashing halfway.
    RawImage* Corner() {
        GameObject* hud = Root("Hud");
        Transform* t = hud ? hud->GetTransform().Find("Corner") : nullptr;
        return t ? t->GetGameObject().GetComponent<RawImage>() : nullptr;
    }

    // Members are destroyed in reverse order of declaration, and those of a derived class before
    // those of its base. Moving this below assets_ would break the order noted there.
    TempFolder folder_{"tess_rawimage"};
    std::shared_ptr<AssetDatabase> assets_; // goes before the folder and before the engine's templates
};

TEST_F(RawImageTest, ACameraAMaterialAndARawImageNamingOneAssetShareOneTexture) {
    const auto source = LoadScene("MapRoom", kMapRoom);
    // Fatal on purpose: the lines below follow pointers into the loaded scene without checking
    // them.
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    // Asks the same database the scene was loaded through, so the comparisons below test for one
    // shared object and not for two textures of equal size.
    const std::shared_ptr<RenderTexture> map = assets_->Load<RenderTextureAsset>("rt.map")->GetTexture();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 96);

    EXPECT_EQ(Root("MapCamera")->GetComponent<Camera>()->targetTexture, map);
    EXPECT_EQ(Root("Monitor")->GetComponent<MeshRenderer>()->GetSharedMaterial()->GetRenderTexture(), map);
    RawImage* corner = Corner();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->renderTexture, map);
    EXPECT_EQ(corner->texture, nullptr);
    ExpectRect(corner->uvRect, {0.25f, 0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(corner->color.a, 0.5f);

    // A copy of the HUD shows the same texture.
    GameObject* copy = GameObject::Instantiate(*Root("Hud"));
    EXPECT_EQ(copy->GetTransform().Find("Corner")->GetGameObject().GetComponent<RawImage>()->renderTexture, map);

    // Written back, the raw image names the asset; a new one writes its defaults, which read back cleanly.
    const SceneWriter writer(assets_.get());
    const WriteResult scene =
        writer.WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    ASSERT_TRUE(scene.report.Ok()) << scene.report.ToString();
    // Fixed positions: the HUD is the third root in the source text, Corner is its only child, and
    // the RawImage follows the RectTransform. The copy made above does not disturb index 2.
    const Json& fields = scene.json["objects"][2]["children"][0]["components"][1]["fields"];
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(fields["renderTexture"], (Json{{"$asset", "rt.map"}}));
    EXPECT_EQ(fields["texture"], nullptr);
    Canvas& fresh = MakeCanvas("Fresh");
    MakeRect(fresh, "Blank").GetGameObject().AddComponent<RawImage>();
    // Written without the source's ids, since this scene now holds objects that the original file
    // never had.
    const WriteResult all = writer.WriteScene(engine.GetSceneManager().GetActiveScene(), "all");
    ASSERT_TRUE(all.report.Ok()) << all.report.ToString();
    // The fresh canvas was created last, so it is the last root.
    const Json& blank = all.json["objects"].back()["children"][0]["components"][1]["fields"];
    EXPECT_EQ(blank["uvRect"], Json::parse(R"({"x": 0.0, "y": 0.0, "width": 1.0, "height": 1.0})"));
    // The output is loaded as a second scene through the same database. Corner() then finds the
    // HUD by name, and its texture must still be the very object loaded at the start.
    const auto again = LoadScene("Again", JsonFile::Dump(all.json));
    EXPECT_TRUE(again->GetReport().Ok()) << again->GetReport().ToString();
    EXPECT_EQ(Corner()->renderTexture, map);
}

TEST_F(RawImageTest, TheDrawListCarriesItsTexturesUvRectAndColourOverItsRectangle) {
    Canvas& canvas = MakeCanvas();
    // Stretched over the canvas, so positions inside it are screen pixels. It has no graphic of
    // its own and adds no item to the draw list.
    RectTransform& holder = MakeRect(canvas, "Holder", Stretched());
    holder.GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Anchors and pivot all sit at the bottom-left, so the rectangle starts at (20, 30) and ends
    // at (20 + 160, 30 + 90) = (180, 120).
    RectTransform& rt = MakeRect(holder, "Map", {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {160, 90}});
    auto* map = rt.GetGameObject().AddComponent<RawImage>();
    map->color = {1.0f, 0.5f, 1.0f, 1.0f};
    map->renderTexture = std::make_shared<RenderTexture>(64, 64);
    // Both textures are set at once to show that the draw item passes on the two of them without
    // choosing between them.
    map->texture = std::make_shared<Texture2D>(2, 2);
    map->uvRect = {0.5f, 0.0f, 0.5f, 0.5f};
    auto* plain = MakeRect(holder, "Plain").GetGameObject().AddComponent<RawImage>();

    const std::vector<UICanvasDraw> draw = UIModel::Build(engine);
    // The sizes are asserted before the lists are indexed. Items follow sibling order, so Map is
    // first and Plain second.
    ASSERT_EQ(draw.size(), 1u);
    ASSERT_EQ(draw[0].items.size(), 2u);
    const UIDrawItem& item = draw[0].items[0];
    EXPECT_EQ(item.kind, UIDrawItem::Kind::RawImage);
    EXPECT_EQ(item.rawImage.renderTexture, map->renderTexture);
    EXPECT_EQ(item.rawImage.texture, map->texture);
    ExpectRect(item.rawImage.uvRect, map->uvRect);
    // The group's alpha multiplies only the graphic's alpha, 1 x 0.5 = 0.5; red, green and blue
    // pass through unchanged.
    ExpectColor(item.color, {1.0f, 0.5f, 1.0f, 0.5f});
    // The whole rectangle, counter-clockwise from the bottom-left.
    ASSERT_EQ(item.polygon.size(), 4u);
    ExpectVec({item.polygon[0].x, item.polygon[0].y}, {20, 30});
    ExpectVec({item.polygon[1].x, item.polygon[1].y}, {180, 30});
    ExpectVec({item.polygon[2].x, item.polygon[2].y}, {180, 120});

    // A raw image with neither texture still produces an item, with null textures and the full
    // uvRect.
    const UIDrawItem& blank = draw[0].items[1];
    EXPECT_EQ(blank.graphic.Get(), plain);
    EXPECT_EQ(blank.kind, UIDrawItem::Kind::RawImage);
    EXPECT_EQ(blank.rawImage.texture, nullptr);
    EXPECT_EQ(blank.rawImage.renderTexture, nullptr);
    ExpectRect(blank.rawImage.uvRect, {0.0f, 0.0f, 1.0f, 1.0f});
}

} // namespace
} // namespace engine::test
