// The shot kinds against real bodies: hitscan damage, impulse, decals and shot counts; physics bullets in flight
// (speed, contact, damage, impulse, return to the pool, lifetime); the aiming ray's sentry and barrel damage; the
// shotgun forms' pellets and counts; a kill reported once per root object until it is hit alive again.

#include "WeaponsTestSupport.h"

#include "weapons/Bullets/PhysicsProjectile.h"
#include "weapons/Bullets/WeaponPhysicsShotgunShootingSystem.h"
#include "weapons/Bullets/WeaponRayShotgunShootingSystem.h"
#include "weapons/Decals/DecalObject.h"

#include "player/CameraShake/CameraShaker.h"
#include "player/CameraShake/PerlinShake.h"

#include "platform/physics/PhysicMaterial.h"

namespace weapons_test {
namespace {

using VeloranFPSRuntime::GameContract::IExplosiveBarrel;
using VeloranFPSRuntime::GameContract::ISentryGun;
using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::SystemModules::PoolObject;
using VeloranFPSRuntime::WeaponModules::BulletItem;
using VeloranFPSRuntime::WeaponModules::DecalMapping;
using VeloranFPSRuntime::WeaponModules::DecalObject;
using VeloranFPSRuntime::WeaponModules::PhysicsBullet;
using VeloranFPSRuntime::WeaponModules::PoolObjectStorage;
using VeloranFPSRuntime::WeaponModules::ShotgunBulletItem;
using VeloranFPSRuntime::WeaponModules::WeaponPhysicsShootingSystem;
using VeloranFPSRuntime::WeaponModules::WeaponPhysicsShotgunShootingSystem;
using VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem;
using VeloranFPSRuntime::WeaponModules::WeaponRayShotgunShootingSystem;

// Fires each kind of shooter from a main camera at bodies placed along z and checks the outcome
// through gun callbacks, fake health lists and the recording game's shot count. The fixture holds
// two bullet items, a plain one and an eight-pellet one, and a decal mapping keyed by the material
// that its targets wear. A test places its targets, arms a gun through a configure step that runs
// before the gun object is activated, runs a frame so the bodies are in the world, then pulls the
// trigger and lets frames pass.
class ShotKindsTest : public WeaponsTest {
protected:
    ShotKindsTest() {
        camera = MakeMainCamera();
        item.damage = 15.0f;
        item.impactImpulse = 4.0f;
        auto* hole = engine::GameObject::CreateTemplate("Hole")->AddComponent<DecalObject>();
        hole->SetPoolObjectID("hole000");
        PoolObjectStorage storage;
        storage.storageData = {engine::Handle<PoolObject>(hole)};
        // The key is the same material object that Target() puts on its colliders; a target with
        // another material would have no entry here and the decal checks would fail.
        decals.SetValue(engine::AssetRef<engine::DataAsset>(stone.get()), storage);
        item.decalMapping = engine::AssetRef<DecalMapping>(&decals);
        pellets.damage = 5.0f;
        pellets.ballNumber = 8;
        pellets.ballVariance = engine::Vector2(-0.01f, 0.01f);
    }
    engine::GameObject* Target(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* t = MakeTarget(name, at);
        t->GetComponent<engine::Collider>()->sharedMaterial = stone;
        return t;
    }
    /// A bullet template: a small sphere with a unit-mass body, no gravity.
    PhysicsBullet* BulletTemplate(BulletItem& bulletItem) {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Bullet");
        go->AddComponent<engine::SphereCollider>()->radius = 0.02f;
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* b = go->AddComponent<PhysicsBullet>();
        // Each template starts with this same pool ID, so a test that uses a second kind of bullet
        // gives it an ID of its own.
        b->SetPoolObjectID("bullet0");
        b->SetBulletItem(&bulletItem);
        return b;
    }
    /// A gun of shooter T at the camera, firing through `configure` set up before it wakes.
    template <class T> T* Arm(int bullets, const std::function<void(T&)>& configure = {}) {
        T* s = gun.Arm<T>(bullets, 100);
        s->startFireMode = "Single";
        // Runs after the Single default, so a test can override the fire mode, and before
        // activation, so the shooter wakes with its bullet already set.
        if (configure) configure(*s);
        gun.object->SetActive(true);
        return s;
    }
    void Pull(engine::Behaviour& shooter, int frames = 8) {
        // The reference cast throws std::bad_cast if the behaviour is not a shooter. The key is
        // not set back to false here; in Single mode each call still yields one shot, while an
        // automatic mode would need an explicit release.
        dynamic_cast<VeloranFPSRuntime::WeaponModules::WeaponShootingSystem&>(shooter).SetAttackKeyPerformed(true);
        engine.RunFrames(frames);
    }

    RecordingGame game;
    engine::Camera* camera = nullptr;
    // Shared by the targets and the decal mapping, which is handed the raw pointer, so the fixture
    // keeps the material alive for both.
    std::shared_ptr<engine::PhysicMaterial> stone = std::make_shared<engine::PhysicMaterial>();
    DecalMapping decals;
    BulletItem item;
    ShotgunBulletItem pellets;
    weapons_test::Gun gun;
};

TEST_F(ShotKindsTest, AHitscanShotDamagesPushesAndMarksWhatItHitsAndEveryShotCounts) {
    engine::GameObject* target = Target("Target", engine::Vector3(0.0f, 0.0f, 10.0f));
    auto* s = Arm<WeaponRayShootingSystem>(10, [&](WeaponRayShootingSystem& r) { r.SetBulletItem(&item); });
    std::vector<engine::Vector3> hits;
    s->OnFireHitCallback.Add([&](const engine::RaycastHit& h) { hits.push_back(h.point); });
    engine.RunFrames(1); // the body joins the world
    Pull(*s);
    ASSERT_EQ(hits.size(), 1u);
    // The hit point lies on the near face, 0.1 in front of the target's centre at 10.
    EXPECT_NEAR(hits[0].z, 9.9f, 1e-3f);
    EXPECT_EQ(target->GetComponent<FakeHealth>()->taken, (std::vector<float>{15.0f}));
    // 4 N s on 2 kg along the shot.
    EXPECT_NEAR(target->GetComponent<engine::Rigidbody>()->GetVelocity().z, 2.0f, 1e-3f);
    // An assertion rather than an expectation, because the next line indexes the first child.
    ASSERT_EQ(target->GetTransform().GetChildCount(), 1u);
    EXPECT_NE(target->GetTransform().GetChild(0)->GetGameObject().GetComponent<DecalObject>(), nullptr);
    EXPECT_EQ(game.shots, 1);

    target->GetTransform().SetPosition(engine::Vector3(0.0f, 50.0f, 10.0f)); // a miss still counts
    engine.RunFrames(2);
    Pull(*s);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(game.shots, 2);
}

TEST_F(ShotKindsTest, AKillIsReportedOncePerRootUntilTheObjectIsHitAliveAgain) {
    engine::GameObject* enemy = Target("Enemy", engine::Vector3(0.0f, 0.0f, 10.0f));
    auto* health = enemy->GetComponent<FakeHealth>();
    health->health = 20.0f;
    auto* s = Arm<WeaponRayShootingSystem>(10, [&](WeaponRayShootingSystem& r) { r.SetBulletItem(&item); });
    std::vector<std::string> events;
    s->OnHealthHitCallback.Add([&](engine::Transform*) { events.push_back("hit"); });
    s->OnHealthKillCallback.Add([&](engine::Transform*) { events.push_back("kill"); });
    engine.RunFrames(1);
    // Damage is 15 a shot: 20 falls to 5 and raises a hit, 5 falls below zero and raises a kill,
    // and the third shot strikes a dead root and raises nothing.
    for (int i = 0; i < 3; ++i)
        Pull(*s);            // 20 -> 5 -> dead -> dead
    health->health = 100.0f; // respawned
    Pull(*s);
    // The shot at 100 health was a plain hit on a living object, which cleared the remembered
    // kill. Dropping to 1 therefore lets the next shot report a kill again, giving four events
    // from five shots.
    health->health = 1.0f;
    Pull(*s);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "kill", "hit", "kill"}));
}

TEST_F(ShotKindsTest, APhysicsBulletFliesAtSpeedPlusMultiplierAndReturnsToThePoolAtItsFirstContact) {
    engine::GameObject* target = Target("Target", engine::Vector3(0.0f, 0.0f, 10.0f));
    target->GetComponent<engine::Rigidbody>()->mass = 100.0f; // pushed, but still there for the next shot
    PhysicsBullet* original = BulletTemplate(item);
    auto* s = Arm<WeaponPhysicsShootingSystem>(10, [&](WeaponPhysicsShootingSystem& p) { p.SetBullet(original); });
    PhysicsBullet* fired = nullptr;
    s->OnFireBulletCallback.Add([&](PhysicsBullet* b) { fired = b; });
    int collisions = 0;
    // Adds one only when the reported transform is the target's own, so a contact reported for
    // something else would leave the count short.
    s->OnBulletCollisionCallback.Add([&](engine::Transform* t) { collisions += t == &target->GetTransform(); });
    engine.RunFrames(1);
    s->SetAttackKeyPerformed(true);
    // A single frame, so the velocity is read while the bullet is still in flight; at about 51
    // units a second the 10 units to the target take roughly 0.2 s.
    engine.RunFrames(1);
    ASSERT_NE(fired, nullptr);
    EXPECT_NEAR(fired->GetRigidbody()->GetVelocity().z, 51.15f, 1e-3f);
    EXPECT_EQ(game.shots, 1);
    engine.RunFrames(30);
    EXPECT_EQ(collisions, 1);
    EXPECT_FALSE(fired->GetGameObject().GetActiveSelf()); // back in the pool
    EXPECT_EQ(target->GetComponent<FakeHealth>()->taken, (std::vector<float>{15.0f}));
    // The item's impulse of 4 on 100 kg gives 0.04. The bullet's own collision pushes as well, so
    // the check is a lower bound and not an equality.
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->GetVelocity().z, 4.0f / 100.0f); // at least the impulse
    EXPECT_EQ(target->GetTransform().GetChildCount(), 1u);                                // the decal
    // The next shot reuses the pooled copy; its forwarders of the first firing are gone.
    Pull(*s, 30);
    EXPECT_EQ(target->GetComponent<FakeHealth>()->taken.size(), 2u);
    // Two and not three: a handler left on the pooled copy from its first firing would count the
    // second contact twice.
    EXPECT_EQ(collisions, 2);
}

TEST_F(ShotKindsTest, ABulletThatHitsNothingReturnsToThePoolAfterItsLifetime) {
    PhysicsBullet* original = BulletTemplate(item);
    // Set on the template before arming, so the fired copy carries it. The bullet is checked after
    // 20 frames, when it must still be active, and after 40, when its half second is over.
    original->lifetime = 0.5f;
    auto* s = Arm<WeaponPhysicsShootingSystem>(10, [&](WeaponPhysicsShootingSystem& p) { p.SetBullet(original); });
    PhysicsBullet* fired = nullptr;
    s->OnFireBulletCallback.Add([&](PhysicsBullet* b) { fired = b; });
    Pull(*s, 20);
    ASSERT_NE(fired, nullptr);
    EXPECT_TRUE(fired->GetGameObject().GetActiveSelf());
    EXPECT_NEAR(fired->GetTransform().GetForward().z, 1.0f, 1e-4f); // at the sky: the camera's forward
    engine.RunFrames(20);
    EXPECT_FALSE(fired->GetGameObject().GetActiveSelf());
}

TEST_F(ShotKindsTest, EveryAimingRayDamagesASentryOrABarrelUnderTheCrosshair) {
    engine::GameObject* sentry = engine::GameObject::Create("Sentry");
    sentry->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, 20.0f));
    auto* sentryHealth = sentry->AddComponent<FakeDirectTarget<ISentryGun>>();
    engine::GameObject* turret = engine::GameObject::Create("Turret");
    turret->GetTransform().SetParent(&sentry->GetTransform(), false);
    turret->AddComponent<engine::BoxCollider>(); // the ray hits a child; the root carries the sentry
    PhysicsBullet* original = BulletTemplate(item);
    auto* s = Arm<WeaponPhysicsShootingSystem>(10, [&](WeaponPhysicsShootingSystem& p) { p.SetBullet(original); });
    engine.RunFrames(1);
    Pull(*s, 30);
    // The deduction is 10 although the bullet item deals 15: the amount belongs to the aiming ray,
    // not to the bullet.
    EXPECT_EQ(sentryHealth->deducted, 10.0f);

    // A second gun is armed by hand, since the fixture's own gun still carries the first shooter,
    // which fires again at the barrel below.
    weapons_test::Gun shotgun;
    PhysicsBullet* pellet = BulletTemplate(pellets);
    // Replaces the ID that BulletTemplate gave, so pellets and plain bullets do not share a pool.
    pellet->SetPoolObjectID("pellet0");
    auto* sg = shotgun.Arm<WeaponPhysicsShotgunShootingSystem>(10);
    sg->startFireMode = "Single";
    sg->SetBullet(pellet);
    shotgun.object->SetActive(true);
    Pull(*sg, 30);
    // 10 from the first shot plus 8 rays of 10 each makes 90; the pellets' own damage of 5 plays
    // no part in the sum.
    EXPECT_EQ(sentryHealth->deducted, 90.0f); // 8 pellets, 8 aiming rays
    EXPECT_EQ(game.shots, 2);                 // one per trigger pull

    // The sentry stands where the barrel goes, so it has to leave before the next ray is cast.
    engine::Object::Destroy(sentry);
    engine::GameObject* barrel = engine::GameObject::Create("Barrel");
    barrel->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, 20.0f));
    barrel->AddComponent<engine::BoxCollider>();
    auto* barrelHealth = barrel->AddComponent<FakeDirectTarget<IExplosiveBarrel>>();
    engine.RunFrames(1);
    Pull(*s, 30);
    // One pull casts one aiming ray, which takes 100 from a barrel where it took 10 from a sentry.
    EXPECT_EQ(barrelHealth->deducted, 100.0f);
}

TEST_F(ShotKindsTest, AHitscanShotgunFiresAndCountsEachPelletAndWithoutAShotgunItemOnePlainShot) {
    engine::GameObject* target = Target("Target", engine::Vector3(0.0f, 0.0f, 10.0f));
    // Widened to 4 by 4 so that all eight spread pellets land on it and the damage count equals
    // the pellet count.
    target->GetComponent<engine::BoxCollider>()->size = engine::Vector3(4.0f, 4.0f, 0.2f);
    auto* s =
        Arm<WeaponRayShotgunShootingSystem>(10, [&](WeaponRayShotgunShootingSystem& r) { r.SetBulletItem(&pellets); });
    engine.RunFrames(1);
    Pull(*s);
    EXPECT_EQ(target->GetComponent<FakeHealth>()->taken.size(), 8u);
    // The hitscan shotgun counts each pellet as a shot, unlike the physics shotgun, which counts
    // one for a whole pull.
    EXPECT_EQ(game.shots, 8);

    weapons_test::Gun plain;
    auto* p = plain.Arm<WeaponRayShotgunShootingSystem>(10);
    p->startFireMode = "Single";
    // A plain bullet item has no pellet number, so the same shooter falls back to one ray: both
    // totals go from 8 to 9.
    p->SetBulletItem(&item);
    plain.object->SetActive(true);
    Pull(*p);
    EXPECT_EQ(target->GetComponent<FakeHealth>()->taken.size(), 9u);
    EXPECT_EQ(game.shots, 9);
}

TEST_F(ShotKindsTest, TwoBulletsKillingTheSameEnemyRaiseTheGunsKillOnce) {
    engine::GameObject* enemy = Target("Enemy", engine::Vector3(0.0f, 0.0f, 10.0f));
    enemy->GetComponent<FakeHealth>()->health = 10.0f;
    PhysicsBullet* original = BulletTemplate(item);
    original->SetPoolObjectID("bulletX");
    auto* s = Arm<WeaponPhysicsShootingSystem>(10, [&](WeaponPhysicsShootingSystem& p) {
        p.SetBullet(original);
        p.startFireMode = "Free";
        // 60 / 3000 gives 0.02 s between shots, quick enough for a second bullet to leave before
        // the first arrives.
        p.freeRPM = 3000.0f;
    });
    int kills = 0;
    s->OnBulletHealthCollisionKillCallback.Add([&](engine::Transform*) { ++kills; });
    engine.RunFrames(1);
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(4); // two shots in flight at once (one frame apart plus one)
    // Released by hand because Free mode keeps firing while the key is held, and the test needs
    // exactly two bullets.
    s->SetAttackKeyPerformed(false);
    engine.RunFrames(30);
    // Both bullets deal their damage, the first taking 10 health below zero and the second
    // striking a dead body; the kill is still raised once.
    EXPECT_EQ(enemy->GetComponent<FakeHealth>()->taken.size(), 2u);
    EXPECT_EQ(kills, 1);
}

} // namespace
} // namespace weapons_test

namespace weapons_test {
namespace {

using VeloranFPSRuntime::WeaponModules::DistanceSettings;
using VeloranFPSRuntime::WeaponModules::PhysicsProjectile;

// The rocket strikes the wall at about z = 9.9, between the two targets. Near is then about 3
// away, inside both 0 to 5 and 2 to 10, and takes 60 and 20; Far is about 8 away, inside the outer
// band alone, and takes 20.
TEST_F(ShotKindsTest, ABlastAppliesEveryBandThatHoldsTheDistanceOncePerTargetAndReturnsTheProjectile) {
    // A target of two colliders (its body and a child hit box) 3 m from the impact point, another 8 m away.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, 10.0f));
    wall->AddComponent<engine::BoxCollider>()->size = engine::Vector3(20.0f, 20.0f, 0.2f);
    engine::GameObject* near = Target("Near", engine::Vector3(3.0f, 0.0f, 9.5f));
    near->GetComponent<engine::BoxCollider>()->size = engine::Vector3(0.5f, 0.5f, 0.5f);
    near->GetComponent<engine::Rigidbody>()->mass = 1000.0f; // still in the inner band at the second blast
    engine::GameObject* box = engine::GameObject::Create("Hit box");
    box->GetTransform().SetParent(&near->GetTransform(), false);
    // A second collider under the same root. If the blast counted colliders rather than targets,
    // Near would take four damages instead of two.
    box->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.3f, 0.3f, 0.3f);
    engine::GameObject* far = Target("Far", engine::Vector3(8.0f, 0.0f, 9.5f));
    far->GetComponent<engine::BoxCollider>()->size = engine::Vector3(0.5f, 0.5f, 0.5f);
    // The tag makes this target count as the player, which the camera shake checks below depend
    // on.
    near->SetTag("Player");

    engine::GameObject* go = engine::GameObject::CreateTemplate("Rocket");
    go->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    go->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* rocket = go->AddComponent<PhysicsProjectile>();
    rocket->SetPoolObjectID("rocket0");
    rocket->SetBulletItem(&item);
    DistanceSettings inner;
    inner.distance = engine::Vector2(0.0f, 5.0f);
    inner.damage = 60.0f;
    DistanceSettings outer;
    outer.distance = engine::Vector2(2.0f, 10.0f);
    outer.damage = 20.0f;
    // The bands overlap between 2 and 5 on purpose, and the damages are expected in the order of
    // this list.
    rocket->distanceSettings = {inner, outer};

    auto* s = Arm<WeaponPhysicsShootingSystem>(10, [&](WeaponPhysicsShootingSystem& p) { p.SetBullet(rocket); });
    PhysicsBullet* fired = nullptr;
    s->OnFireBulletCallback.Add([&](PhysicsBullet* b) { fired = b; });
    engine.RunFrames(1);
    Pull(*s, 30);
    ASSERT_NE(fired, nullptr);
    // The item's direct damage of 15 is absent: neither target was touched by the rocket itself,
    // so just the bands apply.
    EXPECT_EQ(near->GetComponent<FakeHealth>()->taken, (std::vector<float>{60.0f, 20.0f}));
    EXPECT_EQ(far->GetComponent<FakeHealth>()->taken, (std::vector<float>{20.0f}));
    EXPECT_GT(near->GetComponent<engine::Rigidbody>()->GetVelocity().x, 0.0f); // pushed away from the blast
    // The player stands in both bands: each registers a noise shake with the camera shaker.
    auto* shaker = VeloranFPSRuntime::SystemModules::ControllerModules::CameraShaker::GetRuntimeInstance();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker->GetActiveShakes().size(), 2u);
    for (const auto& shake : shaker->GetActiveShakes())
        EXPECT_NE(dynamic_cast<const VeloranFPSRuntime::SystemModules::PerlinShake*>(shake.get()), nullptr);
    EXPECT_FALSE(fired->GetGameObject().GetActiveSelf());
    // Back from the pool it flies and explodes again.
    near->GetComponent<FakeHealth>()->taken.clear();
    Pull(*s, 30);
    // The list was cleared after the first blast, so two entries mean the reused projectile
    // applied both bands afresh.
    EXPECT_EQ(near->GetComponent<FakeHealth>()->taken.size(), 2u);
}

} // namespace
} // namespace weapons_test
