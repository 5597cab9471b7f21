// Which decal a surface gets: the physic material off terrain, the dominant terrain texture on a terrain the
// terrain manager knows (never the material there), the random pick among a surface's templates, and the pooled mark's
// size, turn and place under the object hit.

#include "WeaponsTestSupport.h"

#include "weapons/Decals/Decal.h"
#include "weapons/Decals/DecalObject.h"

#include "platform/physics/PhysicMaterial.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainLayer.h"
#include "platform/terrain/TerrainTypes.h"

#include <map>

namespace weapons_test {
namespace {

using VeloranFPSRuntime::SystemModules::PoolObject;
using VeloranFPSRuntime::WeaponModules::Decal;
using VeloranFPSRuntime::WeaponModules::DecalMapping;
using VeloranFPSRuntime::WeaponModules::DecalObject;
using VeloranFPSRuntime::WeaponModules::PoolObjectStorage;

// Each test fills the mapping from surfaces to templates through Map, then asks Decal about a
// collider and a point. The terrain layers and the terrain data are members because the keys and
// asset references are made from their addresses, so they have to outlive each lookup in the test
// body.
class DecalTest : public WeaponsTest {
protected:
    DecalTest() {
        engine::RegisterTerrainTypes();
        // Each layer gets a texture object of its own, so the two stay distinct surfaces even when
        // they are compared by texture.
        grass.diffuseTexture = std::make_shared<engine::Texture2D>(2, 2);
        rock.diffuseTexture = std::make_shared<engine::Texture2D>(2, 2);
    }

    // The result is a template. TryGetDecal returns this very pointer, while Spawn gives a
    // separate object made from it.
    DecalObject* MakeDecal(const std::string& id) {
        auto* decal = engine::GameObject::CreateTemplate("Decal " + id)->AddComponent<DecalObject>();
        decal->SetPoolObjectID(id);
        return decal;
    }
    // The overloads below only build the key for their kind of surface and end up here. An empty
    // list is stored as an entry too, which is a different case from a surface with no entry.
    void Map(const engine::SurfaceKey& surface, std::vector<PoolObject*> templates) {
        std::vector<engine::Handle<PoolObject>> list(templates.begin(), templates.end());
        PoolObjectStorage storage;
        storage.storageData = std::move(list);
        mapping.SetValue(surface, std::move(storage));
    }
    void Map(const std::shared_ptr<engine::PhysicMaterial>& surface, std::vector<PoolObject*> templates) {
        Map(engine::SurfaceKey::OfMaterial(surface), std::move(templates));
    }
    void Map(engine::TerrainLayer& surface, std::vector<PoolObject*> templates) {
        Map(engine::SurfaceKey::OfTerrainLayer(&surface), std::move(templates));
    }
    /// A terrain 10 x 10 m at the origin, tagged "Terrain": grass on its left half (x < 5), rock on its right.
    engine::GameObject* MakeTerrain() {
        data.SetSize(engine::Vector3(10.0f, 1.0f, 10.0f));
        // Four equal heights make the ground flat, so the tests vary only x.
        data.SetHeights(2, {0.0f, 0.0f, 0.0f, 0.0f});
        data.terrainLayers = {engine::AssetRef<engine::TerrainLayer>(&grass),
                              engine::AssetRef<engine::TerrainLayer>(&rock)};
        engine::Alphamap map;
        map.width = 2;
        map.height = 1;
        map.layers = 2;
        // Two samples along x with a weight for each layer: 0.8 grass and 0.2 rock on the left,
        // 0.3 and 0.7 on the right. Both layers are present in both halves, so a lookup has to
        // compare weights and not just find a layer that is there.
        map.weights = {0.8f, 0.2f, 0.3f, 0.7f};
        EXPECT_TRUE(data.SetAlphamaps(map));
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->SetTag("Terrain");
        go->AddComponent<engine::Terrain>()->terrainData = engine::AssetRef<engine::TerrainData>(&data);
        // The ground carries a mapped material as well, so a lookup that wrongly went by material
        // would return a decal and be noticed.
        go->AddComponent<engine::BoxCollider>()->sharedMaterial = stone;
        return go;
    }

    DecalMapping mapping;
    std::shared_ptr<engine::PhysicMaterial> stone = std::make_shared<engine::PhysicMaterial>();
    std::shared_ptr<engine::PhysicMaterial> wood = std::make_shared<engine::PhysicMaterial>();
    engine::TerrainLayer grass;
    engine::TerrainLayer rock;
    engine::TerrainData data;
};

TEST_F(DecalTest, OffTerrainTheColliderMaterialChoosesAndAnythingUnmappedGetsNone) {
    DecalObject* hole = MakeDecal("hole000");
    Map(stone, {hole});
    // Wood is mapped but has nothing to pick from, so the random pick must not run on the empty
    // list.
    Map(wood, {});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    auto* collider = wall->AddComponent<engine::BoxCollider>();
    const engine::Vector3 p(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Decal::TryGetDecal(&mapping, *collider, p), nullptr); // no material
    collider->sharedMaterial = wood;
    EXPECT_EQ(Decal::TryGetDecal(&mapping, *collider, p), nullptr); // an empty list
    collider->sharedMaterial = stone;
    EXPECT_EQ(Decal::TryGetDecal(nullptr, *collider, p), nullptr); // no mapping
    EXPECT_EQ(Decal::TryGetDecal(&mapping, *collider, p), hole);
    // Tagged as terrain while no terrain is active: the material still chooses.
    wall->SetTag("Terrain");
    // The tag alone doesn't make a surface terrain. A terrain has to be active too, or the lookup
    // goes by material as for the wall.
    EXPECT_EQ(Decal::TryGetDecal(&mapping, *collider, p), hole);
}

TEST_F(DecalTest, OnTerrainTheDominantTextureChoosesAndTheMaterialIsNotConsulted) {
    DecalObject* dirt = MakeDecal("dirt000");
    DecalObject* chips = MakeDecal("chip000");
    // This decal must not turn up in any result below. It is what the ground's collider would give
    // if its material were consulted.
    Map(stone, {MakeDecal("ston000")});
    Map(grass, {dirt});
    engine::GameObject* ground = MakeTerrain();
    const engine::Collider& collider = *ground->GetComponent<engine::Collider>();
    EXPECT_EQ(Decal::TryGetDecal(&mapping, collider, engine::Vector3(2.0f, 0.0f, 5.0f)), dirt);
    // Rock leads here with 0.7. The lookup falls back neither to grass, the weaker layer, nor to
    // the stone material, both of which are mapped.
    EXPECT_EQ(Decal::TryGetDecal(&mapping, collider, engine::Vector3(7.0f, 0.0f, 5.0f)), nullptr); // rock: unmapped
    // A point past the edge reads the nearest sample: grass.
    EXPECT_EQ(Decal::TryGetDecal(&mapping, collider, engine::Vector3(-3.0f, 0.0f, 5.0f)), dirt);
    // The mapping is changed after the earlier lookups, and the next call at the same point
    // already sees the new entry.
    Map(rock, {chips});
    EXPECT_EQ(Decal::TryGetDecal(&mapping, collider, engine::Vector3(7.0f, 0.0f, 5.0f)), chips);
}

TEST_F(DecalTest, ASurfaceWithThreeTemplatesGivesEachAboutAThird) {
    std::vector<PoolObject*> templates = {MakeDecal("a000000"), MakeDecal("b000000"), MakeDecal("c000000")};
    Map(stone, templates);
    auto* collider = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    collider->sharedMaterial = stone;
    std::map<PoolObject*, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[Decal::TryGetDecal(&mapping, *collider, engine::Vector3::Zero())];
    // A single null result would add a fourth key, so this also shows that no draw came back
    // empty.
    ASSERT_EQ(counts.size(), 3u);
    // With 3000 draws at one in three, the standard deviation is about 26, so a margin of 100 is
    // nearly four of them. A fair pick rarely strays outside it, and a pick that favours one
    // template clearly does.
    for (PoolObject* t : templates)
        EXPECT_NEAR(counts[t], 1000, 100);
    // Returns the whole list the pick is made from, without choosing.
    const auto* list = Decal::TryGetDecals(&mapping, *collider, engine::Vector3::Zero());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 3u);
}

TEST_F(DecalTest, ASpawnedMarkSitsOnTheHitUnderTheObjectAndTakesBackItsSizeInThePool) {
    DecalObject* hole = MakeDecal("hole000");
    Map(stone, {hole});
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    auto* collider = crate->AddComponent<engine::BoxCollider>();
    collider->sharedMaterial = stone;
    engine::RaycastHit hit;
    // The hit is put together by hand, with no ray cast: a point on the crate's front side and a
    // normal that faces away from it along -z.
    hit.point = engine::Vector3(0.0f, 0.5f, -0.5f);
    hit.normal = engine::Vector3(0.0f, 0.0f, -1.0f);
    hit.collider = collider;
    hit.transform = &crate->GetTransform();
    auto* mark = dynamic_cast<DecalObject*>(Decal::Spawn(&mapping, hit));
    ASSERT_NE(mark, nullptr);
    // The mark has to be a separate object, or moving and scaling it would alter the template that
    // later marks are made from.
    EXPECT_NE(mark, hole);
    EXPECT_EQ(mark->GetTransform().GetParent(), &crate->GetTransform());
    EXPECT_TRUE(mark->GetTransform().GetPosition() == hit.point);
    EXPECT_TRUE(mark->GetTransform().GetForward() == hit.normal);
    // The size is random between 1.5 and 2, so only the range can be checked. The crate is
    // unscaled, so the local scale is the mark's real size.
    const float scale = mark->GetTransform().GetLocalScale().x;
    EXPECT_GE(scale, 1.5f);
    EXPECT_LE(scale, 2.0f);
    // The mark follows the object it marks.
    crate->GetTransform().SetPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
    // The crate moved by 3 along x from the origin, and the mark went from (0, 0.5, -0.5) to (3,
    // 0.5, -0.5) with it.
    EXPECT_TRUE(mark->GetTransform().GetPosition() == engine::Vector3(3.0f, 0.5f, -0.5f));
    mark->Push();
    EXPECT_FALSE(mark->GetGameObject().GetActiveSelf());
    // Back at scale one, the object carries nothing of this mark's random size into its next use.
    EXPECT_TRUE(mark->GetTransform().GetLocalScale() == engine::Vector3::One());
}

} // namespace
} // namespace weapons_test
