// The grenade: its timer, the flat damage and grenade-kill count once per enemy, the push of the first band that
// holds a body's distance and sees it, the camera jitter per band, and its meshes back when it is pooled again.

#include "WeaponsTestSupport.h"

#include "weapons/Grenades/PhysicsGrenade.h"

#include "foundation/GameContract/RecordingGame.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace weapons_test {
namespace {

using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::WeaponModules::DistanceSettings;
using VeloranFPSRuntime::WeaponModules::PhysicsGrenade;

/// An enemy's health that writes down what it takes.
class FakeEnemy : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IEnemyHealth {
public:
    float health = 100.0f;
    std::vector<float> taken;
    void TakeDamage(float amount) override {
        taken.push_back(amount);
        health -= amount;
    }
    void TakeDamage(float amount, const engine::Vector3&) override { TakeDamage(amount); }
    float GetHealth() const override { return health; }
};

/// The player's own health: the grenade must leave it alone.
class FakePlayerHealth : public engine::Behaviour, public VeloranFPSRuntime::SystemModules::HealthModules::IDamageable {
public:
    int hits = 0;
    void TakeDamage(float) override { ++hits; }
    void TakeDamage(float, const engine::Vector3&) override { ++hits; }
};

class GrenadeTest : public WeaponsTest {
protected:
    /// A grenade template (a small sphere without gravity and a mesh), its timer 1 s.
    PhysicsGrenade* MakeTemplate(std::vector<DistanceSettings> bands, const std::string& id = "grenade") {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Grenade");
        go->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        go->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        auto* g = go->AddComponent<PhysicsGrenade>();
        g->SetPoolObjectID(id);
        g->timer = 1.0f;
        g->grenadeMeshes = {mesh};
        g->distanceSettings = std::move(bands);
        return g;
    }
    PhysicsGrenade* Throw(PhysicsGrenade* tmpl, const engine::Vector3& at = engine::Vector3::Zero()) {
        auto* g =
            PoolManager::GetRuntimeInstance()->CreateOrPop<PhysicsGrenade>(tmpl, at, engine::Quaternion::Identity());
        EXPECT_TRUE(g->PullPin());
        return g;
    }
    /// A box at `position` on a dynamic body without gravity.
    static engine::GameObject* Body(const std::string& name, const engine::Vector3& position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.5f, 0.5f, 0.5f);
        go->AddComponent<engine::Rigidbody>()->useGravity = false;
        return go;
    }
    static FakeEnemy* Enemy(const std::string& name, const engine::Vector3& position) {
        return Body(name, position)->AddComponent<FakeEnemy>();
    }

    RecordingGame game;
};

TEST_F(GrenadeTest, TheTimerRunsItsSecondsAndAPinIsPulledOnce) {
    PhysicsGrenade* tmpl = MakeTemplate({});
    PhysicsGrenade* g = Throw(tmpl);
    FakeEnemy* enemy = Enemy("Enemy", {2.0f, 0.0f, 0.0f});
    EXPECT_FALSE(g->PullPin()) << "a second pull while the timer runs";
    const double pulled = engine::Time::ScaledTime();
    RunSeconds(0.95);
    EXPECT_TRUE(enemy->taken.empty());
    EXPECT_TRUE(g->GetMeshes()[0].Get()->GetEnabled());
    engine.RunUntil([&] { return !enemy->taken.empty(); }, 10);
    EXPECT_NEAR(engine::Time::ScaledTime() - pulled, 1.0, 1.5 / 60.0);
    // Without an explosion effect it is back in the pool at once, its meshes shown again for the next throw.
    EXPECT_FALSE(g->GetGameObject().GetActiveSelf());
    EXPECT_TRUE(g->GetMeshes()[0].Get()->GetEnabled());
    // The same copy comes back from the pool and runs its timer again.
    enemy->taken.clear();
    PhysicsGrenade* again = Throw(tmpl);
    EXPECT_EQ(again, g);
    RunSeconds(1.1);
    EXPECT_EQ(enemy->taken.size(), 1u);
}

TEST_F(GrenadeTest, EveryEnemyInTheRadiusTakesAFlatHundredAndCountsOnceThePlayerNone) {
    std::vector<DistanceSettings> bands = {DistanceSettings(engine::Vector2(0.0f, 5.0f), 15, 10.0f, 0.5f),
                                           DistanceSettings(engine::Vector2(5.0f, 10.0f), 5, 5.0f, 0.5f)};
    PhysicsGrenade* tmpl = MakeTemplate(bands);
    FakeEnemy* a = Enemy("A", {2.0f, 0.0f, 0.0f});
    FakeEnemy* b = Enemy("B", {0.0f, 0.0f, 6.0f});
    FakeEnemy* tough = Enemy("Tough", {-3.0f, 0.0f, 0.0f});
    tough->health = 500.0f; // survives: still counted
    // A second collider of the tough enemy (a hit box) is reached too: the enemy is still struck once.
    engine::GameObject* box = engine::GameObject::Create("Hit box");
    box->GetTransform().SetParent(&tough->GetTransform(), false);
    box->GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    box->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.3f, 0.3f, 0.3f);
    FakeEnemy* away = Enemy("Far away", {30.0f, 0.0f, 0.0f});
    engine::GameObject* player = Body("Player", {0.0f, 0.0f, -2.0f});
    player->SetTag("Player");
    auto* playerHealth = player->AddComponent<FakePlayerHealth>();
    engine.RunFrames(1);

    Throw(tmpl);
    RunSeconds(1.1);
    for (FakeEnemy* e : {a, b, tough})
        EXPECT_EQ(e->taken, (std::vector<float>{PhysicsGrenade::kFlatDamage})) << e->GetGameObject().GetName();
    EXPECT_TRUE(away->taken.empty());
    EXPECT_EQ(game.grenadeKills, 3);
    EXPECT_EQ(playerHealth->hits, 0);
    EXPECT_EQ(game.Count("ShakeMainCamera"), 2) << "one jitter per band, wherever the player stands";

    // A grenade without bands still strikes, but pushes nothing and gives no jitter.
    FakeEnemy* next = Enemy("Next", {0.0f, 20.0f, 2.0f});
    Throw(MakeTemplate({}, "bandless"), {0.0f, 20.0f, 0.0f});
    RunSeconds(1.1);
    EXPECT_EQ(next->taken.size(), 1u);
    EXPECT_LT(next->GetComponent<engine::Rigidbody>()->GetVelocity().Magnitude(), 1e-4f);
    EXPECT_EQ(game.Count("ShakeMainCamera"), 2);
}

TEST_F(GrenadeTest, OnlyTheFirstBandThatHoldsABodyPushesItAndOnlyWhenTheBlastSeesIt) {
    // Bands 0-5 m (a light push) and 3-10 m (a heavy one): a body 4 m away is in both and gets the light one.
    DistanceSettings light(engine::Vector2(0.0f, 5.0f), 15, 2.0f, 0.0f);
    DistanceSettings heavy(engine::Vector2(3.0f, 10.0f), 15, 200.0f, 0.0f);
    PhysicsGrenade* tmpl = MakeTemplate({light, heavy});
    engine::GameObject* inBoth = Body("In both bands", {4.0f, 0.0f, 0.0f});
    engine::GameObject* outer = Body("Outer band only", {0.0f, 0.0f, 7.0f});
    // Behind a wall: not pushed, but as an enemy still struck.
    FakeEnemy* hidden = Enemy("Behind the wall", {-4.0f, 0.0f, 0.0f});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    wall->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.2f, 4.0f, 4.0f);
    engine.RunFrames(1);

    Throw(tmpl);
    RunSeconds(1.1);
    const engine::Vector3 v = inBoth->GetComponent<engine::Rigidbody>()->GetVelocity();
    const engine::Vector3 far = outer->GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_GT(v.x, 0.0f) << "pushed away from the blast";
    EXPECT_GT(far.z, 0.0f);
    EXPECT_GT(far.Magnitude(), 10.0f * v.Magnitude()) << "the 4 m body got the light band only";
    EXPECT_LT(hidden->GetComponent<engine::Rigidbody>()->GetVelocity().Magnitude(), 1e-4f);
    EXPECT_EQ(hidden->taken.size(), 1u);
}

} // namespace
} // namespace weapons_test
