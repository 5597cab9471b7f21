// The gameplay scene's world, loaded from its file: its baked navigation mesh is up to date, the soldiers find the
// cover map by the name their prefab gives, their way points lie on the mesh and reach the players' side, and every
// point of every level template stands on the walkable surface, reachable from the template's first player point and
// clear of the world's walls and props.

#include "app/GameRegistration.h"

#include "ai/Maps/CoverMap.h"
#include "ai/Maps/WayPointMap.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/window/ImageFiles.h"

#include "tests/app/ShippedAssets.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tessaryn {
namespace {

const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

class GameplayWorldTest : public ::testing::Test {
protected:
    GameplayWorldTest() {
        engine::Log::SetStderrEnabled(false);
        EXPECT_EQ(RegisterAllTypes(), "");
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::DataFolder::SetCurrent(engine::DataFolder(data.Path()));
    }
    ~GameplayWorldTest() override { engine::Log::SetStderrEnabled(true); }

    engine::LogCapture log;
    engine::test::TempFolder data{"gameplay_world"}; ///< the player's data files (outlives the engine)
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    ShippedAssets shipped{engine}; ///< the loaders point at the shipped assets while the test runs
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
};

TEST_F(GameplayWorldTest, TheLevelTemplatesPointsStandOnTheBakedNavigationMeshClearOfTheWorld) {
    engine.GetSceneManager().AddScene(
        "Gameplay", std::make_shared<engine::SceneFileSource>(kAssets / "scenes/Gameplay.scene.json", assets));
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Gameplay"));
    ASSERT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    engine.RunFrames(1);

    auto* source = engine::GameObject::FindObjectOfType<engine::NavMeshSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->GetData()) << "the baked navigation mesh loads";
    const auto rebuilt = source->Build();
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->ToBlob() == source->GetData()->ToBlob())
        << "assets/" << source->bakedFile << " is stale: tessaryn-validate --bake-navmesh assets Gameplay";
    EXPECT_NE(source->bakedFile, "navigation/ShootingRange.navmesh") << "the scene bakes its own mesh";

    // The soldiers look their cover map up by the name their prefab gives; they patrol the scene's way point map.
    const nlohmann::json soldier = ReadJson(kAssets / "prefabs/enemies/Soldier.prefab.json");
    std::string coverName;
    for (const auto& c : soldier["root"]["components"])
        if (c["type"] == "NavMeshAIController")
            for (const auto& b : c["fields"]["behaviours"]["values"])
                if (b.contains("coverMapName")) coverName = b["coverMapName"];
    ASSERT_FALSE(coverName.empty());
    const engine::GameObject* cover = engine::GameObject::Find(coverName);
    ASSERT_NE(cover, nullptr) << "no cover map named " << coverName;
    EXPECT_NE(cover->GetComponent<VeloranFPSRuntime::AIModules::CoverMap>(), nullptr);
    const auto* ways = engine::GameObject::FindObjectOfType<VeloranFPSRuntime::AIModules::WayPointMap>();
    ASSERT_NE(ways, nullptr);
    ASSERT_GE(ways->GetPointCount(), 4);

    const engine::NavMeshQuery query(source->GetData());
    // The patrol reaches the players' side of the arena, where the level places the player.
    float southmost = 1e9f;
    for (std::int32_t i = 0; i < ways->GetPointCount(); ++i) {
        const engine::Vector3 at = ways->GetPointPosition(i);
        EXPECT_TRUE(query.SamplePosition(at, 0.3f)) << "way point " << i << " is off the walkable surface";
        EXPECT_EQ(query.CalculatePath(ways->GetPointPosition(0), at).status, engine::NavMeshPathStatus::PathComplete)
            << "way point " << i;
        southmost = std::min(southmost, at.z);
    }
    EXPECT_LT(southmost, -10.0f);
    for (int n = 1; n <= 9; ++n) { // three layouts at each of three difficulty tiers
        const nlohmann::json prefab =
            ReadJson(kAssets / ("prefabs/level/LevelTemplate" + std::to_string(n) + ".prefab.json"));
        std::vector<std::pair<std::string, engine::Vector3>> points;
        for (const auto& group : prefab["root"]["children"])
            for (const auto& point : group["children"]) {
                const auto& p = point["transform"]["position"];
                points.emplace_back(point["name"], engine::Vector3{p[0], p[1], p[2]});
            }
        ASSERT_GT(points.size(), 40u);
        const engine::Vector3 start = points.front().second;
        ASSERT_EQ(points.front().first, "Player Point 1");
        for (const auto& [name, at] : points) {
            SCOPED_TRACE("template " + std::to_string(n) + ": " + name);
            const auto hit = query.SamplePosition(at, 0.3f);
            ASSERT_TRUE(hit) << "off the walkable surface";
            EXPECT_LT(std::abs(hit->position.y - at.y), 0.3f);
            EXPECT_EQ(query.CalculatePath(start, at).status, engine::NavMeshPathStatus::PathComplete);
            // A standing body's room: nothing solid within half a metre of its middle (the terrain lies below).
            std::vector<std::string> inside;
            for (const engine::Collider* c :
                 engine::Physics::OverlapSphere(at + engine::Vector3{0, 1.0f, 0}, 0.5f, engine::Physics::AllLayers,
                                                engine::QueryTriggerInteraction::Ignore))
                inside.push_back(c->GetGameObject().GetName());
            EXPECT_EQ(inside, std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace tessaryn
