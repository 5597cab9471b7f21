// A firefight frame: 200 pooled physics bullets in flight (continuous collision against 300 static colliders) and
// 50 hitscan shots through the gun's own shot (aiming ray, query, damage look-up, decal look-up, counting), beside a
// bare Bullet world doing the same fixed step and the same 50 ray tests, to show what the weapons layer costs.

#include "weapons/Bullets/PhysicsBullet.h"
#include "weapons/Bullets/WeaponRayShootingSystem.h"
#include "weapons/WeaponsTypes.h"

#include "foundation/Pool/PoolManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/camera/Camera.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace engine;
using VeloranFPSRuntime::SystemModules::PoolManager;
using VeloranFPSRuntime::WeaponModules::PhysicsBullet;
using VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem;

namespace {

constexpr int kBullets = 200;
constexpr int kRays = 50;
constexpr int kStatics = 300;
constexpr float kBulletRadius = 0.02f;
// At the 0.02 s step a bullet covers 51.15 * 0.02 = 1.023 m, about fifty times its radius and more
// than the thickest target (1 m along z), so without continuous collision it could pass through
// between two steps.
constexpr float kSpeed = 51.15f;
constexpr float kRange = 500.0f;
/// Steps before every bullet is put back at its start, so that the bullets stay among the colliders.
constexpr int kStepsPerVolley = 40;

/// A hitscan gun whose shot the benchmark calls directly.
class BenchRayGun : public WeaponRayShootingSystem {
public:
    void Fire() { MakeShoot(); }
};

// Index i means the same bullet in bulletStarts, bullets and directBullets, so both worlds fly the
// same volley.
struct Start {
    Vector3 position;
    Vector3 direction;
};

// Holds the same scene twice, once in the engine and once in a bare Bullet world. Each iteration
// calls NextFrameSetUp untimed, then OurFrame and DirectFrame once each, which keeps the two
// worlds on the same step of the same volley.
struct Firefight {
    std::unique_ptr<Engine> engine;
    std::vector<Start> bulletStarts;
    std::vector<Quaternion> aims;
    std::vector<PhysicsBullet*> bullets;
    Camera* camera = nullptr;
    BenchRayGun* gun = nullptr;
    int step = 0;

    // The order of these five matters: the world keeps pointers to the four before it, so it must
    // be built after them and destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // A Bullet world owns neither shapes, motion states nor objects, so they are kept alive here.
    // `objects` holds the static boxes and the bullets; directBullets only borrows from it.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> directBullets;
    btSphereShape bulletShape{kBulletRadius};

    Firefight() {
        Log::SetStderrEnabled(false);
        // The 0.02 s here and the 0.02 s in DirectFrame have to stay equal, or the ratio compares
        // steps of different length.
        engine = std::make_unique<Engine>(EngineConfig{true, 0.02f, 11});
        VeloranFPSRuntime::RegisterWeaponsTypes();
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        for (int i = 0; i < kStatics; ++i) {
            // Position and size are drawn once and used for both worlds, so their targets match.
            const Vector3 p{Random::Range(-60.0f, 60.0f), Random::Range(0.0f, 10.0f), Random::Range(20.0f, 120.0f)};
            const Vector3 size{Random::Range(0.5f, 3.0f), Random::Range(0.5f, 3.0f), Random::Range(0.2f, 1.0f)};
            GameObject* go = GameObject::Create("Target");
            go->GetTransform().SetPosition(p);
            go->AddComponent<BoxCollider>()->size = size;
            // btBoxShape takes half extents, hence the 0.5: a target 3 m wide is passed as 1.5.
            auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        // The directions are normalized so that kSpeed is the true speed; the sideways part of up
        // to 0.2 against 1 forward spreads them by about 11 degrees to either side.
        for (int i = 0; i < kBullets; ++i)
            bulletStarts.push_back({{Random::Range(-50.0f, 50.0f), Random::Range(1.0f, 9.0f), 0.0f},
                                    Vector3(Random::Range(-0.2f, 0.2f), 0.0f, 1.0f).Normalized()});
        for (int i = 0; i < kRays; ++i)
            aims.push_back(Quaternion::Euler(Random::Range(-5.0f, 5.0f), Random::Range(-25.0f, 25.0f), 0.0f));

        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(std::string(Camera::kMainCameraTag));
        eye->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        camera = eye->AddComponent<Camera>();
        GameObject* holder = GameObject::Create("Gun");
        holder->GetTransform().SetParent(&eye->GetTransform(), false);
        // The holder stays inactive until the gun's fire mode and range are set, so that
        // activating it already finds those values.
        holder->SetActive(false);
        gun = holder->AddComponent<BenchRayGun>();
        gun->startFireMode = "Mute";
        gun->fireRange = kRange;
        holder->SetActive(true);

        GameObject* templ = GameObject::CreateTemplate("Bullet");
        templ->AddComponent<SphereCollider>()->radius = kBulletRadius;
        templ->AddComponent<Rigidbody>();
        auto* original = templ->AddComponent<PhysicsBullet>();
        original->lifetime = 0.0f;
        PoolManager* pool = PoolManager::GetRuntimeInstance();
        for (int i = 0; i < kBullets; ++i)
            bullets.push_back(
                pool->CreateOrPop<PhysicsBullet>(original, bulletStarts[i].position, Quaternion::Identity()));

        for (int i = 0; i < kBullets; ++i) {
            auto motion = std::make_unique<btDefaultMotionState>();
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, motion.get(), &bulletShape, btVector3(0, 0, 0));
            // The inertia has to be in the construction info before the body is made from it,
            // because the body takes its mass properties from there.
            bulletShape.calculateLocalInertia(1.0f, info.m_localInertia);
            auto body = std::make_unique<btRigidBody>(info);
            // Bullet sweeps a body only when it moves further than this threshold in a step; 1.023
            // m against 0.02 m means a bullet at full speed is swept.
            body->setCcdMotionThreshold(kBulletRadius);
            body->setCcdSweptSphereRadius(kBulletRadius * 1.6f);
            world.addRigidBody(body.get());
            directBullets.push_back(body.get());
            motions.push_back(std::move(motion));
            objects.push_back(std::move(body));
        }
        // The pooled bullets go through one step before Volley first uses their rigidbodies;
        // Volley then sets their position and velocity anew.
        engine->StepWithFixedSteps(1);
        Volley();
    }

    // Members are destroyed in reverse order, so `objects` would be freed while the world still
    // points at them. Everything is taken out of the world first; bullets that DirectFrame already
    // removed are skipped.
    ~Firefight() {
        for (auto& object : objects) {
            btRigidBody* body = btRigidBody::upcast(object.get());
            if (!body)
                world.removeCollisionObject(object.get());
            else if (body->isInWorld())
                world.removeRigidBody(body);
        }
    }

    /// Every bullet back at its start with its speed, in both worlds (a bullet that hit something is taken from
    /// the pool again, as a gun would).
    void Volley() {
        PoolManager* pool = PoolManager::GetRuntimeInstance();
        for (int i = 0; i < kBullets; ++i) {
            const Start& s = bulletStarts[static_cast<std::size_t>(i)];
            PhysicsBullet*& b = bullets[static_cast<std::size_t>(i)];
            if (!b->GetGameObject().GetActiveSelf())
                b = pool->CreateOrPop<PhysicsBullet>(b, s.position, Quaternion::LookRotation(s.direction));
            b->GetRigidbody()->SetPosition(s.position);
            // Speed left from the last volley is cleared first, so ApplySpeed starts from rest.
            b->GetRigidbody()->SetVelocity(Vector3::Zero());
            // Only the difference from the bullet's own bulletSpeed is passed: a bulletSpeed of 50
            // would give 1.15.
            b->ApplySpeed(s.direction, kSpeed - b->bulletSpeed);

            btRigidBody* d = directBullets[static_cast<std::size_t>(i)];
            // DirectFrame takes bullets out at their first contact; those still flying must not be
            // added twice.
            if (!d->isInWorld()) world.addRigidBody(d);
            d->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(s.position.x, s.position.y, s.position.z)));
            d->setLinearVelocity(btVector3(s.direction.x, s.direction.y, s.direction.z) * kSpeed);
            d->setAngularVelocity(btVector3(0, 0, 0));
            // Setting a velocity does not wake a sleeping body, so it is activated by force.
            d->activate(true);
        }
        step = 0;
    }

    /// Bullets flying in each world now.
    int OursInFlight() const {
        int n = 0;
        for (const PhysicsBullet* b : bullets)
            n += b->GetGameObject().GetActiveSelf();
        return n;
    }
    int DirectInFlight() const {
        int n = 0;
        for (const btRigidBody* b : directBullets)
            n += b->isInWorld();
        return n;
    }

    void NextFrameSetUp() {
        // A volley covers at most 40 * 1.023 = 40.9 m, and the targets' centres lie 20 to 120 m
        // out, so the bullets go back while still among the nearer ones.
        if (++step >= kStepsPerVolley) Volley();
    }

    /// One of our frames: the fixed step with the bullets, then the gun's 50 shots.
    void OurFrame() {
        engine->StepWithFixedSteps(1);
        for (const Quaternion& aim : aims) {
            // The gun hangs under the camera, so turning the camera aims the shot.
            camera->GetTransform().SetRotation(aim);
            gun->Fire();
        }
    }

    /// The same frame in a bare Bullet world: a bullet leaves the world at its first contact, as ours go back to the
    /// pool.
    int DirectFrame() {
        // With 0 substeps Bullet advances by exactly the time given. With a positive count it
        // would step at its default 1/60 s and carry the remainder over.
        world.stepSimulation(0.02f, 0);
        for (int m = dispatcher.getNumManifolds() - 1; m >= 0; --m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist as soon as two bounding boxes overlap; without contact points
            // it is a near miss and the bullet flies on.
            if (manifold->getNumContacts() == 0) continue;
            // upcast gives null for the static boxes, so only bullets are removed; two bullets
            // that touch each other both go.
            for (const btCollisionObject* o : {manifold->getBody0(), manifold->getBody1()})
                if (auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(o)); body && body->isInWorld())
                    world.removeRigidBody(body);
        }
        int hits = 0;
        // Same origin as the main camera, and below the same aims and range, so both worlds cast
        // the same rays.
        const btVector3 from(0.0f, 3.0f, 0.0f);
        for (const Quaternion& aim : aims) {
            const Vector3 dir = aim * Vector3::Forward();
            const btVector3 to = from + btVector3(dir.x, dir.y, dir.z) * kRange;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        return hits;
    }
};

Firefight& TheFight() {
    // The benchmark library may call the function several times while it settles the iteration
    // count; the static builds the scene once, and the volley carries on from call to call.
    static Firefight fight;
    return fight;
}

/// Both frames, alternating in the same run, so the ratio is not skewed by one running in a warmer moment.
void BM_Firefight_200BulletsAnd50RaysPerFrame(benchmark::State& state) {
    Firefight& f = TheFight();
    using Clock = std::chrono::steady_clock;
    double ours = 0.0;
    double direct = 0.0;
    double oursFlying = 0.0;
    double directFlying = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        f.NextFrameSetUp();
        // Counted after a possible new volley and before the frame, outside the timing.
        oursFlying += f.OursInFlight();
        directFlying += f.DirectInFlight();
        state.ResumeTiming();
        // The benchmark's own time covers both frames together, so these clock readings split it
        // into the two shares.
        const auto t0 = Clock::now();
        f.OurFrame();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(f.DirectFrame());
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        direct += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us_per_frame"] = ours / n;
    state.counters["bullet_us_per_frame"] = direct / n;
    state.counters["ratio"] = direct > 0.0 ? ours / direct : 0.0;
    // Average bullets in flight per frame; the ratio is only a fair comparison while these two
    // counts stay close.
    state.counters["ours_in_flight"] = oursFlying / n;
    state.counters["bullet_in_flight"] = directFlying / n;
}
BENCHMARK(BM_Firefight_200BulletsAnd50RaysPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
