// Mappings keyed by surface: a mapping asset whose keys name terrain layers, terrain textures and physic materials
// answers the texture a terrain reports and the material a collider has.

#include "ServiceTestSupport.h"

#include "foundation/Collections/ScriptableMappingDictionary.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/terrain/SurfaceKey.h"
#include "platform/terrain/TerrainTypes.h"

#include <string>

namespace service_test {
namespace {

using engine::SurfaceKey;
using VeloranFPSRuntime::CoreModules::ScriptableMapping;
using VeloranFPSRuntime::CoreModules::ScriptableMappingDictionary;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableDictionary;

// The smallest concrete dictionary the mapping can use: two parallel arrays, where the key at
// index i belongs to the value at index i. Both arrays have to be kept at the same length and in
// the same order.
class StepDictionary : public SerializableDictionary<SurfaceKey, std::string> {
public:
    FlatArray<SurfaceKey> keys;
    FlatArray<std::string> values;
    const FlatArray<SurfaceKey>& GetKeys() const override { return keys; }
    const FlatArray<std::string>& GetValues() const override { return values; }
    // The array arrives by value and is moved into the field, so the dictionary owns its contents
    // and a caller can hand over a temporary without a second copy.
    void SetKeys(FlatArray<SurfaceKey> k) override { keys = std::move(k); }
    void SetValues(FlatArray<std::string> v) override { values = std::move(v); }
};

class StepMapping : public ScriptableMappingDictionary<StepDictionary, SurfaceKey, std::string> {
public:
    // Registers the dictionary as well as the mapping, because the mapping's data is a nested
    // object whose "keys" and "values" are read as registered fields. The names given here have to
    // match the asset files: "StepMapping" is their "type" value.
    static void RegisterType() {
        auto d = ::engine::TypeRegistry::Register<StepDictionary, ::engine::NoBase>("StepDictionary",
                                                                                    "Tests.StepDictionary");
        TESS_FIELD(d, keys);
        TESS_FIELD(d, values);
        auto t = ::engine::TypeRegistry::Register<StepMapping, ScriptableMapping>("StepMapping", "Tests.StepMapping");
        RegisterFields(t);
    }
};

class SurfaceMappingTest : public ServiceTest {
protected:
    // Registration comes before the tests write or load their assets, since the files name types
    // such as TerrainLayer and PhysicMaterial that are looked up by name.
    SurfaceMappingTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterTerrainTypes();
        StepMapping::RegisterType();
        // A stand-in for the image files: one small texture per path.
        engine::Texture2D::SetLoader([](const std::string&) { return std::make_shared<engine::Texture2D>(2, 2); });
    }
    // The loader is static state shared by the whole process, so it is cleared here; otherwise
    // later tests in the same run would get the 2 by 2 placeholder textures.
    ~SurfaceMappingTest() override { engine::Texture2D::SetLoader(nullptr); }
};

TEST_F(SurfaceMappingTest, KeysByTerrainLayerTextureOrMaterialAnswerWhatTheGroundReports) {
    WriteAsset("data/grass.asset.json", R"({"type": "TerrainLayer", "assetId": "layer.grass",
        "fields": {"diffuseTexture": "textures/grass.png"}})");
    WriteAsset("data/dirt.asset.json", R"({"type": "TerrainLayer", "assetId": "layer.dirt",
        "fields": {"diffuseTexture": "textures/dirt.png"}})");
    WriteAsset("data/sand.asset.json", R"({"type": "TerrainLayer", "assetId": "layer.sand",
        "fields": {"diffuseTexture": "textures/sand.png"}})");
    WriteAsset("data/metal.asset.json", R"({"type": "PhysicMaterial", "assetId": "material.metal", "fields": {}})");
    WriteAsset("data/ice.asset.json", R"({"type": "PhysicMaterial", "assetId": "material.ice", "fields": {}})");
    // Each key names its surface in a different way: grass by its layer, dirt by its texture's
    // path and metal by its material. Sand and ice exist as assets but have no entry, so they
    // serve as the misses. Values pair with keys by position, which makes "dirt steps" the answer
    // for the second key.
    WriteAsset("data/steps.asset.json", R"({"type": "StepMapping", "assetId": "mapping.steps", "fields": {"mapping": {
        "keys": [{"terrainLayer": {"$asset": "layer.grass"}}, {"texture": "textures/dirt.png"},
                 {"physicMaterial": {"$asset": "material.metal"}}],
        "values": ["grass steps", "dirt steps", "metal steps"]}}})");
    const engine::AssetRef<StepMapping> steps = Assets()->Load<StepMapping>("mapping.steps");
    ASSERT_TRUE(steps);
    // A failed key or value would shorten the mapping, so the count is checked before the lookups
    // to tell a loading problem from a matching problem.
    ASSERT_EQ(steps->GetMappingLength(), 3);
    auto* grass = Assets()->Load<engine::TerrainLayer>("layer.grass").Get();
    auto* dirt = Assets()->Load<engine::TerrainLayer>("layer.dirt").Get();
    auto* sand = Assets()->Load<engine::TerrainLayer>("layer.sand").Get();
    ASSERT_TRUE(grass && dirt && sand);
    const engine::AssetRef<engine::PhysicMaterial> metal = Assets()->Load<engine::PhysicMaterial>("material.metal");
    const engine::AssetRef<engine::PhysicMaterial> ice = Assets()->Load<engine::PhysicMaterial>("material.ice");

    struct Case {
        const char* what;
        SurfaceKey key;
        const char* expected; // nullptr: no entry
    };
    // Layers and textures match in both directions. The grass texture finds the entry keyed by the
    // grass layer, and the dirt layer finds the entry keyed by the dirt texture, because a layer
    // is tied to its diffuse texture. Materials match by asset: a material created in code
    // corresponds to no entry, even though its settings are the defaults, just like those of the
    // loaded ones.
    const Case cases[] = {
        {"the texture of a layer keyed by the layer", SurfaceKey::OfTexture(grass->diffuseTexture), "grass steps"},
        {"the layer keyed by its layer", SurfaceKey::OfTerrainLayer(grass), "grass steps"},
        {"a layer whose texture is keyed", SurfaceKey::OfTerrainLayer(dirt), "dirt steps"},
        {"the texture keyed by its path", SurfaceKey::OfTexture(dirt->diffuseTexture), "dirt steps"},
        {"a collider's material", SurfaceKey::OfMaterial(metal), "metal steps"},
        {"a layer nobody mapped", SurfaceKey::OfTerrainLayer(sand), nullptr},
        {"a material nobody mapped", SurfaceKey::OfMaterial(ice), nullptr},
        {"no texture", SurfaceKey::OfTexture(nullptr), nullptr},
        {"a material made in code", SurfaceKey::OfMaterial(std::make_shared<engine::PhysicMaterial>()), nullptr},
    };
    for (const Case& c : cases) {
        // The result is a pointer to the stored value, or null when no entry matches, so a miss
        // can be told from an entry whose text is empty.
        const std::string* found = steps->TryGetValue(c.key);
        if (c.expected) {
            // This has to be an ASSERT, since the next line dereferences the pointer.
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_EQ(*found, c.expected) << c.what;
        } else {
            // The streamed part is evaluated only when the check fails, and then the pointer is
            // not null, so dereferencing it here is valid.
            EXPECT_EQ(found, nullptr) << c.what << " gave " << *found;
        }
    }
    // A key built from a null texture counts as no surface at all, which fits the miss expected
    // for it in the table.
    EXPECT_TRUE(SurfaceKey::OfTexture(nullptr).IsNone());
    EXPECT_EQ(SurfaceKey::OfMaterial(metal).ToString(), "material '" + metal->GetName() + "'");
}

TEST_F(SurfaceMappingTest, AKeyOfTheWrongKindOfAssetIsAnErrorAtItsPath) {
    // The referenced asset exists and loads, so the error reported below is about its type and not
    // about an unknown id.
    WriteAsset("data/metal.asset.json", R"({"type": "PhysicMaterial", "assetId": "material.metal", "fields": {}})");
    WriteAsset("data/steps.asset.json", R"({"type": "StepMapping", "assetId": "mapping.steps", "fields": {"mapping": {
        "keys": [{"terrainLayer": {"$asset": "material.metal"}}], "values": ["wrong"]}}})");
    (void)Assets()->Load<StepMapping>("mapping.steps");
    // Reports are kept per file, so the asset id is first turned into its file. The path inside
    // the report leads through the nested data to the exact key: index 0 of "keys", then the
    // member that held the reference.
    const std::string report = Assets()->ReportOf(Assets()->FileOf("mapping.steps")).ToString();
    EXPECT_NE(report.find("/fields/mapping/keys/0/terrainLayer"), std::string::npos) << report;
    EXPECT_NE(report.find("expected TerrainLayer"), std::string::npos) << report;
}

} // namespace
} // namespace service_test
