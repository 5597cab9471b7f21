// The shipped shooting range played in a test's own engine, set up as the executable sets up a run: it loads
// without a single error, its marked points and baked navigation mesh are there and fit its geometry, and the
// scripted walk-in climbs the watch tower's ladder onto its roof. The player arrives with its kit, the five enemies
// patrol the range's own way points and the pickups wait on the path.

#include "app/GameRegistration.h"

#include "ai/Behaviours/AIPatrolBehaviour.h"
#include "ai/Core/NavMeshAIController.h"
#include "ai/Maps/WayPointMap.h"

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Crosshair/Immediate/Crosshair.h"
#include "weapons/Grenades/GrenadeThrowSystem.h"
#include "weapons/Grenades/PhysicsGrenade.h"
#include "weapons/Inventory/WeaponInventorySystem.h"
#include "weapons/Melee/MeleeWeapon.h"
#include "weapons/Pickups/AidKit.h"
#include "weapons/Pickups/LootAmmo.h"
#include "weapons/Pickups/LootWeapon.h"

#include "player/Grabbing/GrabbingSystem.h"
#include "player/Health/FPHealth.h"

#include "player/Controller/FPCharacterController.h"
#include "player/Controller/PlayerSpawner.h"
#include "player/Locomotion/LadderClimbSystem.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Physics.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/window/ImageFiles.h"
#include "tests/app/ShippedAssets.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace tessaryn {
namespace {

using VeloranFPSRuntime::SystemModules::ControllerModules::LadderClimbSystem;
using VeloranFPSRuntime::SystemModules::ControllerModules::PlayerSpawner;

const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";

class RangeSceneTest : public ::testing::Test {
protected:
    RangeSceneTest() {
        engine::Log::SetStderrEnabled(false);
        EXPECT_EQ(RegisterAllTypes(), "");
    }
    ~RangeSceneTest() override { engine::Log::SetStderrEnabled(true); }

    /// Loads the range; false when it could not be loaded.
    bool Load() {
        engine.GetSceneManager().AddScene("ShootingRange", std::make_shared<engine::SceneFileSource>(
                                                               kAssets / "scenes/ShootingRange.scene.json", assets));
        return engine.GetSceneManager().LoadSceneNow("ShootingRange");
    }
    static std::vector<engine::GameObject*> ChildrenOf(const char* name) {
        std::vector<engine::GameObject*> out;
        if (const engine::GameObject* parent = engine::GameObject::Find(name))
            for (std::size_t i = 0; i < parent->GetTransform().GetChildCount(); ++i)
                out.push_back(&parent->GetTransform().GetChild(i)->GetGameObject());
        return out;
    }

    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    ShippedAssets shipped{engine}; ///< the loaders point at the shipped assets while the test runs
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
};

TEST_F(RangeSceneTest, TheRangeLoadsCleanlyWithItsPointsAndAnUpToDateBakedNavigationMesh) {
    ASSERT_TRUE(Load());
    ASSERT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    auto* source = engine::GameObject::FindObjectOfType<engine::NavMeshSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->GetData());
    EXPECT_EQ(engine.GetService<engine::NavigationWorld>().GetNavMesh(), source->GetData());
    // The shipped file is what a bake of today's geometry writes: run the bake again after changing the range.
    const auto rebuilt = source->Build();
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->ToBlob() == source->GetData()->ToBlob())
        << "assets/" << source->bakedFile << " is stale: tessaryn-validate --bake-navmesh assets ShootingRange";

    const engine::NavMeshQuery query(source->GetData());
    const engine::Vector3 start = engine::GameObject::Find("Player Start")->GetTransform().GetPosition();
    // Routes the enemies will walk: from the start through the gate into the yard, and into a bunker's door.
    for (const engine::Vector3 goal : {engine::Vector3{0, 0, 36}, engine::Vector3{-11, 0, 4}}) {
        const engine::NavMeshPath path = query.CalculatePath(start, goal);
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << goal.x << " " << goal.z;
    }
    EXPECT_FALSE(query.SamplePosition({0, 1, 12}, 0.3f)) << "nothing walks inside the tower";

    const auto covers = ChildrenOf("Cover Map");
    const auto ways = ChildrenOf("Way Point Map");
    EXPECT_GE(covers.size(), 4u);
    EXPECT_GE(ways.size(), 4u);
    for (const auto* points : {&covers, &ways})
        for (const engine::GameObject* point : *points) {
            SCOPED_TRACE(point->GetName());
            EXPECT_TRUE(point->CompareTag(points == &covers ? "CoverPoint" : "WayPoint"));
            EXPECT_TRUE(query.SamplePosition(point->GetTransform().GetPosition(), 0.6f)) << "on the walkable surface";
        }
    // Each cover point has something solid within two metres the way it faces, at a crouching enemy's chest.
    engine.RunFrames(1);
    for (const engine::GameObject* point : covers) {
        const engine::Transform& t = point->GetTransform();
        EXPECT_TRUE(engine::Physics::Raycast(t.GetPosition() + engine::Vector3::Up() * 0.6f, t.GetForward(), 2.0f))
            << point->GetName();
    }
}

TEST_F(RangeSceneTest, ThePlayerCarriesItsKitAndFiveEnemiesPatrolTheRangesWayPointsPastThePickups) {
    ASSERT_TRUE(Load());
    engine.RunFrames(1);
    const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto* inventory =
        player->GetComponentInChildren<VeloranFPSRuntime::InventoryModules::WeaponInventorySystem>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->GetItems().size(), 6u) << "rifle, pistol, shotgun, sniper rifle, grenade and knife";
    EXPECT_NE(player->GetComponent<VeloranFPSRuntime::FPHealth>(), nullptr);
    EXPECT_NE(player->GetComponent<VeloranFPSRuntime::GrabbingSystem>(), nullptr);
    EXPECT_NE(player->GetComponentInChildren<VeloranFPSRuntime::UIModules::IMGUI::Crosshair::Crosshair>(), nullptr);
    // The world camera leaves the guns to the weapon camera, which sees nothing else.
    const int weapon = engine::LayerNames::NameToLayer("Weapon");
    ASSERT_GE(weapon, 0);
    for (const engine::Camera* camera : player->GetComponentsInChildren<engine::Camera>())
        EXPECT_EQ((camera->cullingMask >> weapon) & 1u, camera->depth > 0 ? 1u : 0u)
            << camera->GetGameObject().GetName();

    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::WeaponModules::LootAmmo>().size(), 3u)
        << "two boxes of rifle rounds and one of grenades";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::WeaponModules::AidKit>().size(), 2u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::WeaponModules::LootWeapon>().size(), 1u);

    const auto enemies = engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::NavMeshAIController>();
    ASSERT_EQ(enemies.size(), 5u);
    const auto* ways =
        engine::GameObject::Find("Way Point Map")->GetComponent<VeloranFPSRuntime::AIModules::WayPointMap>();
    std::vector<engine::Vector3> starts;
    for (const auto* enemy : enemies) {
        const auto* patrol = dynamic_cast<const VeloranFPSRuntime::AIModules::Behaviour::AIPatrolBehaviour*>(
            enemy->TryGetBehaviour("Patrol"));
        ASSERT_NE(patrol, nullptr);
        EXPECT_EQ(patrol->map.Get(), ways) << enemy->GetGameObject().GetName();
        starts.push_back(enemy->GetTransform().GetPosition());
    }
    engine.RunFrames(180);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(enemies[i]->GetGameObject().GetName());
        EXPECT_EQ(enemies[i]->GetActiveBehaviour(), "Patrol") << "the player at the start is out of their sight";
        EXPECT_GT((enemies[i]->GetTransform().GetPosition() - starts[i]).Magnitude(), 1.0f) << "walking its route";
    }
    EXPECT_EQ(log.Count(), 0u) << log.Entries()[0].message;
}

TEST_F(RangeSceneTest, TheScriptedPlayWalksOverTheAmmunitionSwitchesGunsFiresAndClimbsTheLadderOntoTheTowerRoof) {
    ASSERT_TRUE(Load());
    std::string error;
    ASSERT_TRUE(
        engine::LoadInputScript(engine, engine::test::SourceDir() / "tests/app/fixtures/RangePlay.script.json", error))
        << error;
    const auto spawners = engine::GameObject::FindObjectsOfType<PlayerSpawner>();
    const auto player = std::find_if(spawners.begin(), spawners.end(), [](const PlayerSpawner* s) {
        return s->GetSpawned() && s->GetSpawned()->GetComponent<LadderClimbSystem>();
    });
    ASSERT_NE(player, spawners.end());
    engine::GameObject* body = (*player)->GetSpawned();
    const auto* ladder = body->GetComponent<LadderClimbSystem>();

    bool throughGate = false;
    int climbStart = 0, climbEnd = 0;
    float top = 0.0f;
    for (int frame = 1; frame <= 650; ++frame) {
        engine.RunFrames(1);
        const engine::Vector3 p = body->GetTransform().GetPosition();
        throughGate = throughGate || (p.z > -15.0f && std::abs(p.x) < 2.0f);
        if (ladder->IsClimbing()) {
            if (!climbStart) climbStart = frame;
            top = std::max(top, p.y);
        } else if (climbStart && !climbEnd) {
            climbEnd = frame;
        }
    }
    EXPECT_TRUE(throughGate);
    ASSERT_GT(climbStart, 0) << "the walk reached the ladder";
    EXPECT_GT(climbEnd, climbStart);
    EXPECT_GT(top, 2.85f) << "up to half a metre below the ladder's top, level with the landing";
    // Off the ladder sideways onto the landing, forward across the roof, stopped by the parapet at its far side.
    const engine::Vector3 end = body->GetTransform().GetPosition();
    EXPECT_NEAR(end.y, 3.0f, 0.05f);
    EXPECT_GT(end.z, 12.5f);
    EXPECT_LT(end.z, 13.7f);
    EXPECT_GT(end.x, 0.4f) << "beside the ladder";
    EXPECT_LT(end.x, 1.3f);
    // Both boxes of rifle rounds and the grenade box on the path were walked over and taken: the rifle's reserve
    // holds the rounds.
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::WeaponModules::LootAmmo>().empty());
    const auto reserves =
        body->GetComponentsInChildren<VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem>(true);
    const auto rifle = std::find_if(reserves.begin(), reserves.end(),
                                    [](const auto* r) { return r->GetGameObject().GetName().rfind("Rifle", 0) == 0; });
    ASSERT_NE(rifle, reserves.end());
    EXPECT_EQ((*rifle)->clipCount, 120 + 2 * 60);
    engine.RunFrames(60);
    EXPECT_TRUE(engine.IsQuitting() || engine.IsQuitRequested()) << "the script ends the run";
    EXPECT_EQ(log.Count(), 0u) << log.Entries()[0].message;
}

TEST_F(RangeSceneTest, TheGrenadeBoxFillsTheGrenadeHandAndTheQuickKeysThrowAGrenadeAndStrikeWithTheKnife) {
    using namespace VeloranFPSRuntime::WeaponModules;
    ASSERT_TRUE(Load());
    auto& devices = engine.GetService<engine::InputDevices>();
    const auto tap = [&](engine::KeyCode key) {
        devices.SetKey(key, true);
        engine.RunFrames(2);
        devices.SetKey(key, false);
    };
    engine.RunFrames(30); // the rifle is drawn
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto* inventory =
        player->GetComponentInChildren<VeloranFPSRuntime::InventoryModules::WeaponInventorySystem>();
    auto* thrower = player->GetComponentInChildren<GrenadeThrowSystem>(true);
    auto* blade = player->GetComponentInChildren<MeleeWeapon>(true);
    ASSERT_TRUE(inventory && thrower && blade);
    const auto* rifle = inventory->GetEquippedItem();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 0) << "a new player owns no grenades";

    // Up the path over the grenade box.
    devices.SetKey(engine::KeyCode::W, true);
    engine.RunFrames(150);
    devices.SetKey(engine::KeyCode::W, false);
    engine.RunFrames(30);
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 3);

    // The grenade key draws the hand, throws one and gives the rifle back; the grenade flies off and explodes.
    tap(engine::KeyCode::Digit5);
    bool flew = false;
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrames(1);
        for (const PhysicsGrenade* g : engine::GameObject::FindObjectsOfType<PhysicsGrenade>())
            flew =
                flew || (g->IsTicking() &&
                         (g->GetTransform().GetPosition() - player->GetTransform().GetPosition()).Magnitude() > 3.0f);
    }
    EXPECT_TRUE(flew) << "thrown well away from the player";
    EXPECT_EQ(thrower->GetAmmoSystem()->GetAmmoCount(), 2);
    EXPECT_EQ(inventory->GetEquippedItem(), rifle);

    // The knife key draws the knife for one strike: its clip switches the blade's detection on, then off again.
    tap(engine::KeyCode::Digit6);
    int bladeOn = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrames(1);
        bladeOn += blade->GetEnabled() && blade->GetGameObject().IsActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_GT(bladeOn, 5);
    EXPECT_LT(bladeOn, 30) << "only while the arm sweeps";
    EXPECT_FALSE(blade->GetEnabled());
    EXPECT_EQ(inventory->GetEquippedItem(), rifle);
    EXPECT_EQ(log.Count(), 0u) << log.Entries()[0].message;
}

} // namespace
} // namespace tessaryn
