// The world-state hash: a function of what the world holds now (places, turns, active flags, health and
// ammunition, enemy behaviours), so each of those changing changes it and putting it back gives the same hash again.

#include "app/WorldStateHash.h"

#include "ai/Core/AIIdleBehaviour.h"
#include "ai/Core/NavMeshAIController.h"
#include "player/Health/ObjectHealth.h"
#include "weapons/Ammo/AmmoSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tessaryn {
namespace {

using VeloranFPSRuntime::SystemModules::HealthModules::ObjectHealth;
using VeloranFPSRuntime::WeaponModules::AmmoSystem;

// One reference hash, taken after the first frame, serves all the cases. A case must therefore
// leave the world exactly as it found it, or the cases after it fail too.
TEST(WorldStateHashTest, EachKindOfStateChangesTheHashAndPuttingItBackRestoresIt) {
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({1, 0, 2});
    auto* health = target->AddComponent<ObjectHealth>();
    engine::GameObject* gun = engine::GameObject::Create("Gun");
    auto* ammo = gun->AddComponent<AmmoSystem>();
    ammo->SetMaxAmmoCount(30);
    ammo->SetAmmoCount(30);
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    // The enemy stays inactive while its start behaviour and both entries are filled in, so they
    // are there when it is activated and the first frame runs.
    enemy->SetActive(false);
    auto* controller = enemy->AddComponent<VeloranFPSRuntime::AIModules::NavMeshAIController>();
    controller->SetStartBehaviour("Idle");
    controller->behaviours.Set("Idle", std::make_shared<VeloranFPSRuntime::AIModules::Behaviour::AIIdleBehaviour>());
    // Both entries are of one class, so the behaviour case changes which entry is active and not
    // its type.
    controller->behaviours.Set("Wait", std::make_shared<VeloranFPSRuntime::AIModules::Behaviour::AIIdleBehaviour>());
    enemy->SetActive(true);
    engine.RunFrames(1);
    // The last case undoes its change by switching to Idle, which restores the reference only if
    // Idle was active when it was taken.
    ASSERT_EQ(controller->GetActiveBehaviour(), "Idle");
    const std::uint64_t before = WorldStateHash(engine);
    EXPECT_EQ(WorldStateHash(engine), before) << "reading it changes nothing";

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each undo writes a fixed value instead of reversing a step, so no rounding is left over. The
    // turn and health cases rely on starting values the setup never writes: no rotation and 100
    // health.
    const Case cases[] = {
        {"a place",
         [&] {
             // A move of 0.001 on one axis must already count.
             target->GetTransform().SetPosition({1, 0, 2.001f});
         },
         [&] {
             target->GetTransform().SetPosition({1, 0, 2});
         }},
        {"a turn", [&] { gun->GetTransform().SetRotation(engine::Quaternion::Euler(0, 1, 0)); },
         [&] { gun->GetTransform().SetRotation(engine::Quaternion::Identity()); }},
        {"an active flag", [&] { gun->SetActive(false); }, [&] { gun->SetActive(true); }},
        {"health", [&] { health->SetHealth(99.5f); }, [&] { health->SetHealth(100.0f); }},
        {"ammunition", [&] { ammo->SetAmmoCount(29); }, [&] { ammo->SetAmmoCount(30); }},
        {"a behaviour", [&] { controller->SwitchBehaviour("Wait"); }, [&] { controller->SwitchBehaviour("Idle"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_NE(WorldStateHash(engine), before);
        c.undo();
        EXPECT_EQ(WorldStateHash(engine), before);
    }
}

} // namespace
} // namespace tessaryn
