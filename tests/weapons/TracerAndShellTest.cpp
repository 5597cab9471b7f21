// The pooled tracer's fade and return, its restart, and the thrown shell's impulse and its pass through the player.

#include "WeaponsTestSupport.h"

#include "weapons/Bullets/BulletShell.h"
#include "weapons/Bullets/RayTrail.h"

#include "foundation/Pool/PoolManager.h"

#include "platform/physics/Physics.h"

namespace weapons_test {
namespace {

using VeloranFPSRuntime::WeaponModules::BulletShell;
using VeloranFPSRuntime::WeaponModules::RayTrail;

// Checks two visual by-products of a shot. A tracer is taken from the pool, shown twice and
// followed by its line colour and active state until it goes back; a shell is thrown beside a
// tagged player and its velocities are read. The tracer helper builds a template and returns the
// pool's live copy, so the tests act on the copy.
class TracerAndShellTest : public WeaponsTest {
protected:
    RayTrail* Tracer() {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Tracer");
        go->AddComponent<engine::LineRenderer>()->startColor = engine::Color(1.0f, 0.8f, 0.2f);
        auto* trail = go->AddComponent<RayTrail>();
        trail->SetPoolObjectID("tracer0");
        return PoolManager::GetRuntimeInstance()->CreateOrPop<RayTrail>(trail);
    }
};

TEST_F(TracerAndShellTest, ATracerFadesAndReturnsToThePoolAfterItsDurationAndASecondShowRestartsIt) {
    RayTrail* tracer = Tracer();
    auto* line = tracer->GetGameObject().GetComponent<engine::LineRenderer>();
    tracer->Visualize(engine::Vector3::Zero(), engine::Vector3::Forward(), 100.0f);
    EXPECT_TRUE(line->GetPosition(1) == engine::Vector3(0.0f, 0.0f, 100.0f));
    RunSeconds(1.5);
    EXPECT_LT(line->startColor.a, 1.0f);
    // Shown again 1.5 s into the first fade. Without a restart the tracer would be gone at the
    // next check, 4.4 s after the first show.
    tracer->Visualize(engine::Vector3::Zero(), engine::Vector3::Right());
    EXPECT_GT(line->startColor.a, 0.99f); // from the colours it was made with (one step of the fade taken)
    RunSeconds(2.9);
    EXPECT_TRUE(tracer->GetGameObject().GetActiveSelf());
    // Brings the time since the second show to 3.05 s, so the duration is bracketed between 2.9
    // and 3.05.
    RunSeconds(0.15);
    EXPECT_FALSE(tracer->GetGameObject().GetActiveSelf());
    EXPECT_LT(line->startColor.a, 0.01f);
}

TEST_F(TracerAndShellTest, AThrownShellGetsItsImpulseAndPassesThroughThePlayer) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    auto* capsule = player->AddComponent<engine::BoxCollider>();
    engine::GameObject* go = engine::GameObject::Create("Shell");
    go->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.01f, 0.01f, 0.03f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = 0.5f;
    auto* shell = go->AddComponent<BulletShell>();
    // The pair is already ignored once the component is added, before Throw, so the player must
    // exist first.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*go->GetComponent<engine::Collider>(), *capsule));
    shell->Throw(engine::Vector3::Right(), 1.0f);
    // An impulse of 1 on 0.5 kg gives a speed of 2.
    EXPECT_NEAR(shell->GetRigidbody()->GetVelocity().x, 2.0f, 1e-3f);
    EXPECT_GT(shell->GetRigidbody()->GetAngularVelocity().SqrMagnitude(), 0.0f);
}

} // namespace
} // namespace weapons_test
