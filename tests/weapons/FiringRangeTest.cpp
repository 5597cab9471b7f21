// A firing range loaded from files: a player with a hitscan rifle and its magazine, a row of five targets with
// health on a wooden material, a bullet item and a decal mapping as data assets, a decal prefab. The gun fires at
// each target in turn, headless; the test reads the hits, the decals, the kills and the counters.

#include "WeaponsTestSupport.h"

#include "weapons/Bullets/WeaponRayShootingSystem.h"
#include "weapons/Decals/DecalObject.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "tests/support/TempFolder.h"

#include <cmath>

namespace weapons_test {
namespace {

using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::WeaponModules::DecalObject;
using VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem;

// Writes a small scene and its assets as JSON into a temporary folder, loads them through the
// asset database, and fires a rifle down a row of targets. These types must be registered first,
// because the scene names its components by string. The fixture's constructor then writes and
// loads the files, SetUp finds the camera and rifle in the loaded hierarchy, and ShootAt aims and
// fires. The test gathers hits and kills through the rifle's callbacks and compares them with what
// each target's health and the recording game noted.
void RegisterRangeTypes() {
    auto health =
        ::engine::TypeRegistry::Register<FakeHealth, engine::Behaviour>("RangeTargetHealth", "Tests.RangeTargetHealth");
    // The name matches the "health" key in TargetJson, so a loaded target starts with the 40
    // written there.
    TESS_FIELD(health, health);
    ::engine::TypeRegistry::Register<FakeHolder, engine::Behaviour>("RangePlayer", "Tests.RangePlayer");
}

std::string TargetJson(int index, float x) {
    // Ids step by ten to leave room for the components: target 0 uses 100 to 102, target 4 uses
    // 140 to 142, all clear of the player's 1 to 9.
    const int id = 100 + index * 10;
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Target )" + std::to_string(index) +
           R"(", "transform": {"position": [)" + std::to_string(x) + R"(, 0, 10]}, "components": [
             {"type": "BoxCollider", "id": )" +
           std::to_string(id + 1) +
           R"(, "fields": {"size": [1, 2, 0.2], "sharedMaterial": {"$asset": "material.wood"}}},
             {"type": "RangeTargetHealth", "id": )" +
           std::to_string(id + 2) + R"(, "fields": {"health": 40}}]})";
}

class FiringRangeTest : public WeaponsTest {
protected:
    FiringRangeTest() {
        RegisterRangeTypes();
        Write("data/material.wood.asset.json",
              R"({"type": "PhysicMaterial", "assetId": "material.wood", "fields": {}})");
        // 25 damage against 40 health makes the second hit the killing one: 40, 15, -10.
        Write("data/item.rifle.asset.json", R"({"type": "BulletItem", "assetId": "item.rifle", "fields": {
            "damage": 25, "impactImpulse": 2, "decalMapping": {"$asset": "decals.impacts"}}})");
        // Keys and values pair by position, so the wood material leads to the "decal.wood" prefab
        // written next.
        Write("data/decals.impacts.asset.json", R"({"type": "DecalMapping", "assetId": "decals.impacts", "fields": {
            "mapping": {"keys": [{"physicMaterial": {"$asset": "material.wood"}}],
                        "values": [{"storageData": [{"$asset": "decal.wood"}]}]}}})");
        Write("prefabs/decal.wood.prefab.json", R"({"assetId": "decal.wood", "root": {"name": "Wood hole",
            "components": [{"type": "DecalObject", "fields": {"poolObjectID": "woodhol", "minRandomScale": 0,
                                                                 "maxRandomScale": 0}}]}})");
        std::string targets;
        // The separator goes before each target but the first, which keeps the JSON array valid.
        for (int i = 0; i < kTargets; ++i)
            targets += (i ? ", " : "") + TargetJson(i, TargetX(i));
        // The rifle hangs under the camera, so turning the camera aims it. A magazine of 30 covers
        // the test's twelve shots without a reload.
        const std::string scene = R"({"objects": [
            {"id": 1, "name": "Player", "components": [{"type": "RangePlayer", "id": 2}], "children": [
              {"id": 3, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "id": 4}],
               "children": [
                 {"id": 5, "name": "Rifle", "components": [
                    {"type": "WeaponStandardReloadSystem", "id": 6,
                     "fields": {"ammoCount": 30, "maxAmmoCount": 30, "clipCount": 60}},
                    {"type": "WeaponRayShootingSystem", "id": 7, "fields": {
                       "startFireMode": "Single", "firePoint": {"$ref": 9}, "bulletItem": {"$asset": "item.rifle"}}}],
                  "children": [{"id": 9, "name": "Fire point", "transform": {"position": [0, 0, 0.5]}}]}]}]},
            )" + targets + R"(]})";
        const auto path = Write("scenes/Range.scene.json", scene);
        assets = std::make_shared<engine::AssetDatabase>(temp.Path() / "assets");
        auto source = std::make_shared<engine::SceneFileSource>(path, assets);
        engine.GetSceneManager().AddScene("Range", source);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a constructor;
        // SetUp stops the test if the player is absent.
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow("Range"));
        EXPECT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    }

    static constexpr int kTargets = 5;
    // The row is centred on the camera's axis: -4, -2, 0, 2, 4.
    static float TargetX(int i) { return -4.0f + 2.0f * static_cast<float>(i); }

    std::filesystem::path Write(const std::string& relative, const std::string& text) {
        const auto path = temp.Write(std::filesystem::path("assets") / relative, text);
        return path;
    }
    // Looks at root objects only, so the player and the targets are found but not the nested
    // rifle. Null when no name matches.
    engine::GameObject* Find(const std::string& name) {
        for (engine::GameObject* go : engine.GetSceneManager().GetActiveScene().GetRootGameObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }
    /// Turns the camera toward world x at 10 m and pulls the trigger once.
    void ShootAt(float x) {
        // Yaw in degrees from the origin: x = 4 gives about 21.8, and x = 30 about 71.6, far
        // outside the last target's edge at x = 4.5.
        camera->SetEulerAngles(engine::Vector3(0.0f, std::atan2(x, 10.0f) * 57.29578f, 0.0f));
        rifle->SetAttackKeyPerformed(true);
        engine.RunFrames(8);
    }

    // Declared before the database so that it is destroyed after it, and built before the
    // constructor's body writes into it.
    engine::test::TempFolder temp{"tess_range"};
    std::shared_ptr<engine::AssetDatabase>
        assets; // made once the files are written; goes before the engine's templates
    RecordingGame game;
    WeaponRayShootingSystem* rifle = nullptr;
    engine::Transform* camera = nullptr;

    void SetUp() override {
        engine::GameObject* player = Find("Player");
        ASSERT_NE(player, nullptr);
        // Both lookups go by child index, so the camera must stay the player's first child and the
        // rifle the camera's first child.
        camera = player->GetTransform().GetChild(0);
        rifle = camera->GetChild(0)->GetGameObject().GetComponent<WeaponRayShootingSystem>();
        ASSERT_NE(rifle, nullptr);
        engine.RunFrames(1);
    }
};

TEST_F(FiringRangeTest, TheRifleHitsMarksAndKillsEachTargetOnceAndTheLevelCountsEveryShot) {
    std::vector<std::string> hits;
    int kills = 0;
    rifle->OnFireHitCallback.Add(
        [&](const engine::RaycastHit& h) { hits.push_back(h.transform->GetGameObject().GetName()); });
    rifle->OnHealthKillCallback.Add([&](engine::Transform*) { ++kills; });
    // The first round leaves every target at 15 health and the second kills it, so kills come only
    // from shots six to ten.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kTargets; ++i)
            ShootAt(TargetX(i));
    ShootAt(TargetX(0)); // a third hit on a dead target reports no new kill
    ShootAt(30.0f);      // and a miss

    // Ten hits from the rounds and one on the dead target; the miss adds none. Fatal, because the
    // loop below indexes into the list.
    ASSERT_EQ(hits.size(), 11u);
    for (int i = 0; i < kTargets; ++i) {
        engine::GameObject* target = Find("Target " + std::to_string(i));
        ASSERT_NE(target, nullptr);
        // Hits are stored in firing order, so the first five entries are the first round, one for
        // each target.
        EXPECT_EQ(hits[static_cast<std::size_t>(i)], target->GetName());
        const auto* health = target->GetComponent<FakeHealth>();
        EXPECT_EQ(health->taken.size(), i == 0 ? 3u : 2u) << target->GetName();
        EXPECT_FALSE(health->IsAlive());
        // One pooled decal per hit, each a child of the target it marks.
        ASSERT_EQ(target->GetTransform().GetChildCount(), health->taken.size()) << target->GetName();
        EXPECT_NE(target->GetTransform().GetChild(0)->GetGameObject().GetComponent<DecalObject>(), nullptr);
    }
    EXPECT_EQ(kills, kTargets);
    // The miss counts as a shot too: 10 + 1 + 1. The ammunition falls by the same twelve, to 18.
    EXPECT_EQ(game.shots, 12);
    EXPECT_EQ(rifle->GetAmmoSystem()->ammoCount, 30 - 12);
}

} // namespace
} // namespace weapons_test
