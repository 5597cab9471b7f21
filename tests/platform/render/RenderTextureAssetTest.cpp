// Render textures in files: one RenderTextureAsset shared by a camera and a material, the inline form each field
// owns, both written back in the form they came in, and bad references and values reported by file and path.

#include "RenderFixture.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/RenderTextureAsset.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneWriter.h"
#include "tests/support/ReportChecks.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::test {
namespace {

// Width, height and depth all differ from the defaults seen further down (256, 256 and 24), and
// the name differs from the asset id, so a value that was not read cannot pass for one that was.
// The text is also what the written asset is compared with.
const char* kScope = R"({"type": "RenderTextureAsset", "assetId": "rt.scope", "fields": {
  "width": 128, "height": 64, "depth": 16, "name": "Scope"}})";

/// A scope camera drawing into the asset, a lens whose material shows it, and a monitor camera with a texture of
/// its own written inline.
const char* kRange = R"({"objects": [
  {"id": 1, "name": "ScopeCamera", "components": [
    {"type": "Camera", "id": 2, "fields": {"targetTexture": {"$asset": "rt.scope"}}}]},
  {"id": 3, "name": "Lens", "components": [
    {"type": "MeshFilter", "id": 4, "fields": {"sharedMesh": "Quad"}},
    {"type": "MeshRenderer", "id": 5, "fields": {"sharedMaterials": [
      {"shader": "Unlit", "textures": {"mainTexture": {"renderTexture": {"$asset": "rt.scope"}, "scale": [0.5, 1.0]}}}
    ]}}]},
  {"id": 6, "name": "MonitorCamera", "components": [
    {"type": "Camera", "id": 7, "fields": {"targetTexture": {"name": "Monitor", "width": 32, "height": 16}}}]}
]})";

// `targetTexture` is spliced in as raw JSON, so a string has to bring its own quotes. With one
// object holding one component, each problem in the value has a path beginning with
// /objects/0/components/0/fields/targetTexture.
std::string OneCamera(const std::string& targetTexture) {
    return R"({"objects": [{"id": 1, "name": "Host", "components": [{"type": "Camera", "id": 2, "fields": {
        "targetTexture": )" +
           targetTexture + "}}]}]}";
}

class RenderTextureAssetTest : public RenderTest {
protected:
    // Both files have to be on disk before the first Assets() call, which scans the folder. The
    // prefab is there to give the bad-reference cases an id that exists but names another type.
    RenderTextureAssetTest() {
        RegisterRenderTypes();
        Write("data/textures/scope.asset.json", kScope);
        Write("prefabs/box.prefab.json", R"({"assetId": "prefab.box", "root": {"name": "Box"}})");
    }

    /// Writes `text` to `relative` under the test's assets folder; returns the file's path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        return folder_.Write(std::filesystem::path("assets") / relative, text);
    }
    /// The database of the folder, made (and so scanned) at the first call.
    AssetDatabase& Assets() {
        // The root is the same "assets" folder that Write puts in front of each relative path, so
        // what a test writes before this point is what the scan finds.
        if (!assets_) assets_ = std::make_shared<AssetDatabase>(folder_.Path() / "assets");
        return *assets_;
    }
    // Writes `text` as a scene file, adds it under `name` and loads it at once. The load is
    // expected to succeed even when the text holds bad values; those go into the report of the
    // returned source, which the caller checks. `name` makes both the file name and the scene's
    // entry, so the tests use a new one for each load.
    std::shared_ptr<SceneFileSource> LoadScene(const std::string& name, const std::string& text) {
        const std::filesystem::path file = Write("scenes/" + name + ".scene.json", text);
        // Called for its effect only: it fills assets_, which the next line hands over as a shared
        // pointer. Without it the first scene of a test would get a null database.
        Assets();
        auto source = std::make_shared<SceneFileSource>(file, assets_);
        engine.GetSceneManager().AddScene(name, source);
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        return source;
    }
    // Looks through the roots of the active scene only and takes the first with that name, so
    // after a second LoadScene it answers for the newer scene. Null if no root has the name.
    template <class T> T* Get(const std::string& object) {
        for (GameObject* go : engine.GetSceneManager().GetActiveScene().GetRootGameObjects())
            if (go->GetName() == object) return go->GetComponent<T>();
        return nullptr;
    }
    /// The render texture the lens's material shows.
    std::shared_ptr<RenderTexture> LensTexture() {
        const auto* lens = Get<MeshRenderer>("Lens");
        // A missing lens or material gives null instead of a crash, so a comparison with the
        // expected texture simply fails.
        return lens && lens->GetSharedMaterial() ? lens->GetSharedMaterial()->GetRenderTexture() : nullptr;
    }

    // Members are destroyed in reverse order of declaration, so the fixture gives up its hold on
    // the database before the folder goes, and both before the base class's members.
    TempFolder folder_{"tess_rtex"};
    std::shared_ptr<AssetDatabase> assets_; // before the folder and the engine go: the prefab template is the engine's
};

// The shared pointers are compared, not the settings, so equality means one texture object: what
// the scope camera draws is what the lens shows.
TEST_F(RenderTextureAssetTest, ACameraAndAMaterialNamingTheAssetShareItsOneTexture) {
    const auto source = LoadScene("Range", kRange);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const AssetRef<RenderTextureAsset> asset = Assets().Load<RenderTextureAsset>("rt.scope");
    ASSERT_TRUE(asset);
    const std::shared_ptr<RenderTexture>& texture = asset->GetTexture();
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 64);
    EXPECT_EQ(texture->GetDepth(), 16);
    EXPECT_EQ(texture->name, "Scope");
    // The texture points back to the asset that made it. An inline texture has null here, as the
    // monitor's check below shows.
    EXPECT_EQ(texture->GetAsset(), asset.Get());

    EXPECT_EQ(Get<Camera>("ScopeCamera")->targetTexture, texture);
    EXPECT_EQ(LensTexture(), texture);
    // The scale sits beside the reference in the same texture entry and has to be read along with
    // it.
    EXPECT_FLOAT_EQ(Get<MeshRenderer>("Lens")->GetSharedMaterial()->GetTextureScale().x, 0.5f);

    // The inline form still reads, as a texture of the field's own.
    const auto& monitor = Get<Camera>("MonitorCamera")->targetTexture;
    ASSERT_NE(monitor, nullptr);
    EXPECT_NE(monitor, texture);
    EXPECT_EQ(monitor->GetAsset(), nullptr);
    EXPECT_EQ(monitor->name, "Monitor");
    EXPECT_EQ(monitor->GetWidth(), 32);
    EXPECT_EQ(monitor->GetDepth(), 24) << "a value left out keeps its default";
}

TEST_F(RenderTextureAssetTest, EachTextureIsWrittenBackInTheFormItCameIn) {
    const auto source = LoadScene("Range", kRange);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const SceneWriter writer(&Assets());
    const WriteResult scene =
        writer.WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    ASSERT_TRUE(scene.report.Ok()) << scene.report.ToString();
    const Json& objects = scene.json["objects"];
    // The inner pair is a key and its value, so this is the object {"$asset": "rt.scope"}.
    const Json asAsset = {{"$asset", "rt.scope"}};
    EXPECT_EQ(objects[0]["components"][0]["fields"]["targetTexture"], asAsset);
    // The lens's component 0 is its MeshFilter, so the renderer is component 1.
    EXPECT_EQ(objects[1]["components"][1]["fields"]["sharedMaterials"][0]["textures"]["mainTexture"]["renderTexture"],
              asAsset);
    // kRange leaves the monitor's depth out, but the writer spells out the default of 24. An
    // inline texture therefore comes back with the same meaning, not the same text.
    EXPECT_EQ(objects[2]["components"][0]["fields"]["targetTexture"],
              Json::parse(R"({"name": "Monitor", "width": 32, "height": 16, "depth": 24})"));

    // Read again, the written scene shares the same texture once more.
    const std::shared_ptr<RenderTexture> texture = Assets().Load<RenderTextureAsset>("rt.scope")->GetTexture();
    const auto again = LoadScene("Again", JsonFile::Dump(scene.json));
    ASSERT_TRUE(again->GetReport().Ok()) << again->GetReport().ToString();
    EXPECT_EQ(Get<Camera>("ScopeCamera")->targetTexture, texture);
    EXPECT_EQ(LensTexture(), texture);

    // The asset goes through the same writer as the scene. Comparing parsed JSON leaves spacing
    // and line breaks out of the check.
    const WriteResult asset =
        writer.WriteAsset(*Assets().Load<RenderTextureAsset>("rt.scope"), Assets().FileOf("rt.scope"));
    ASSERT_TRUE(asset.report.Ok()) << asset.report.ToString();
    EXPECT_EQ(asset.json, Json::parse(kScope)) << JsonFile::Dump(asset.json);

    // One made in code, or an asset made in code (which has no id), is written inline.
    auto* loose = GameObject::Create("Loose")->AddComponent<Camera>();
    // No value is set on it, so its texture has the default width of 256 checked below.
    RenderTextureAsset unnamed;
    loose->targetTexture = unnamed.GetTexture();
    const WriteResult all = writer.WriteScene(engine.GetSceneManager().GetActiveScene(), "all");
    ASSERT_TRUE(all.report.Ok()) << all.report.ToString();
    // Loose was created last and is expected last among the written objects. A width found
    // directly under targetTexture proves the inline form, since a reference would hold only
    // "$asset".
    EXPECT_EQ(all.json["objects"].back()["components"][0]["fields"]["targetTexture"]["width"], 256);
}

// Each case loads a scene with a single camera and expects exactly one problem, at the given path.
TEST_F(RenderTextureAssetTest, BadReferencesAndValuesAreReportedByPath) {
    const std::string at = "/objects/0/components/0/fields/targetTexture";
    struct Case {
        const char* label;
        const char* targetTexture;
        std::string path;
        // A piece of the expected text, not all of it: "depth 8 is not one of" stops before the
        // list of allowed depths.
        const char* message;
        bool made; // whether the field still gets a texture
    };
    // The path tells how far the reader got. A value of neither form is reported at the field
    // itself, a bad member at that member. A bad value such as height 0 leaves the field without a
    // texture, while an unknown member such as "format" is reported and the texture is still made
    // from the rest.
    const Case cases[] = {
        {"an unknown asset", R"({"$asset": "rt.none"})", at + "/$asset", "unknown asset id 'rt.none'", false},
        {"an asset of another type", R"({"$asset": "prefab.box"})", at + "/$asset",
         "asset 'prefab.box' is of type GameObject, expected RenderTextureAsset", false},
        {"an asset id that is no string", R"({"$asset": 7})", at + "/$asset", "expected an asset id, got 7", false},
        {"an object of the file", R"({"$ref": 1})", at, R"(expected null or {"$asset": "asset id"})", false},
        {"neither form", R"("scope")", at, R"(expected {"$asset": "asset id"}, an object with width)", false},
        {"an inline depth no buffer has", R"({"width": 8, "depth": 8})", at + "/depth", "depth 8 is not one of", false},
        {"an inline size out of range", R"({"height": 0})", at + "/height", "0 is out of range (1 to 16384)", false},
        {"an inline member it lacks", R"({"width": 8, "format": "RGBA"})", at + "/format",
         "unknown member of a render texture", true},
    };
    // Numbers the scenes Bad0, Bad1 and so on, so each case has its own file and scene entry.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto source = LoadScene("Bad" + std::to_string(n++), OneCamera(c.targetTexture));
        const LoadReport& report = source->GetReport();
        ASSERT_FALSE(c.path.empty());
        ExpectOnlyProblemAt(report, c.path, c.message);
        EXPECT_EQ(Get<Camera>("Host")->targetTexture != nullptr, c.made);
    }

    // A material's texture entry names the same way, with the path down to it.
    const auto lens = LoadScene("Lens", R"({"objects": [{"id": 1, "name": "Lens", "components": [
        {"type": "MeshRenderer", "id": 2, "fields": {"sharedMaterials": [
          {"textures": {"mainTexture": {"renderTexture": {"$asset": "rt.none"}}}}]}}]}]})");
    // The material names no shader, and that is no problem of its own: the single error is the
    // unknown asset.
    ASSERT_EQ(lens->GetReport().Count(), 1u) << lens->GetReport().ToString();
    EXPECT_EQ(lens->GetReport().Errors()[0].path,
              "/objects/0/components/0/fields/sharedMaterials/0/textures/mainTexture/renderTexture/$asset");
    EXPECT_EQ(LensTexture(), nullptr);
}

// Unlike an inline texture, an asset with bad values still loads: each bad field is reported and
// falls back to its default.
TEST_F(RenderTextureAssetTest, AssetValuesOutOfRangeAreReportedInItsFileAndKeepTheDefaults) {
    Write("data/textures/odd.asset.json", R"({"type": "RenderTextureAsset", "assetId": "rt.odd", "fields": {
        "width": 0, "height": "tall", "depth": 12, "name": 5}})");
    // Has no fields at all, so it loads with defaults. It is written here, ahead of the first
    // Assets() call, so that the scan finds it.
    Write("data/textures/code.asset.json", R"({"type": "RenderTextureAsset", "assetId": "rt.code"})");
    const AssetRef<RenderTextureAsset> odd = Assets().Load<RenderTextureAsset>("rt.odd");
    ASSERT_TRUE(odd);
    const LoadReport& report = Assets().ReportOf(Assets().FileOf("rt.odd"));
    ASSERT_EQ(report.Count(), 4u) << report.ToString();
    // The errors are compared by index, so they have to come in this order, one for each bad
    // field.
    const char* paths[] = {"/fields/width", "/fields/height", "/fields/depth", "/fields/name"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(report.Errors()[i].path, paths[i]) << report.ToString();
    EXPECT_NE(report.Errors()[2].message.find("depth 12 is not one of 0, 16, 24, 32"), std::string::npos);
    const auto& texture = odd->GetTexture();
    EXPECT_EQ(texture->GetWidth(), 256);
    EXPECT_EQ(texture->GetHeight(), 256);
    EXPECT_EQ(texture->GetDepth(), 24);
    EXPECT_EQ(texture->name, "rt.odd") << "no name of its own: the asset id";

    // Values set in code are checked when the texture is made; a reference to the asset reports it.
    Assets().Load<RenderTextureAsset>("rt.code")->width = -3;
    // The -3 is seen here because loading an id again returns the same asset object. Nothing has
    // asked rt.code for its texture before, so this call is the one that makes it and checks the
    // width.
    EXPECT_THROW(Assets().Load<RenderTextureAsset>("rt.code")->GetTexture(), std::invalid_argument);
    // The same exception must not escape from a scene load: LoadScene still expects success, and
    // the failure becomes one entry in the report.
    const auto source = LoadScene("Code", OneCamera(R"({"$asset": "rt.code"})"));
    ASSERT_EQ(source->GetReport().Count(), 1u) << source->GetReport().ToString();
    EXPECT_NE(source->GetReport().Errors()[0].message.find("cannot make its texture"), std::string::npos);
}

} // namespace
} // namespace engine::test
