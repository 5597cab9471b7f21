// Ray casts into a level-sized scene of 2,000 static colliders: through Physics::Raycast (filtering, hit mapping),
// and the same rays with Bullet's rayTest on an equivalent bare Bullet world, to show what our layer costs.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Sizes both the ray cast scene and the falling crate level below. The benchmark names spell out
// 2000 and 1000 as plain text, so they have to be edited along with these two constants.
constexpr int kColliders = 2000;
constexpr int kRays = 1000;
constexpr float kRayLength = 100.0f;

// One collider's description, drawn once and then used to build both the engine object and the
// Bullet object, so that the two worlds cannot drift apart.
struct Shape {
    Vector3 position;
    Quaternion rotation;
    Vector3 size; // box: full size; sphere: x is the radius
    bool sphere;
};

// The direction has unit length. CastDirect relies on that when it multiplies by kRayLength to
// find the end point.
struct Ray3 {
    Vector3 origin;
    Vector3 direction;
};

/// The same scene twice: as engine objects in a PhysicsWorld, and as bare Bullet objects in a Bullet world.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<Ray3> rays;

    // Members are initialised in declaration order, and the dispatcher and the world are handed
    // pointers to the ones above them, so these five lines must keep their order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    Scene() {
        Log::SetStderrEnabled(false);
        // GameObject::Create and Physics::Raycast are not handed an engine, so this one has to
        // exist before the first object is made.
        engine = std::make_unique<Engine>(EngineConfig{true, 1.0f / 60.0f, 42});
        // The colliders are drawn before the rays from the same random sequence. An extra draw
        // anywhere in between shifts every value after it and gives a different scene, with other
        // hit counts.
        std::vector<Shape> layout;
        for (int i = 0; i < kColliders; ++i) {
            Shape s;
            s.position = {Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 20.0f), Random::Range(-100.0f, 100.0f)};
            s.rotation = Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f);
            // Indices 0, 4, 8 and so on become spheres: 500 spheres and 1,500 boxes out of 2,000.
            s.sphere = i % 4 == 0;
            s.size = s.sphere
                         ? Vector3(Random::Range(0.3f, 2.0f), 0.0f, 0.0f)
                         : Vector3(Random::Range(0.5f, 6.0f), Random::Range(0.5f, 4.0f), Random::Range(0.5f, 6.0f));
            layout.push_back(s);
        }
        for (int i = 0; i < kRays; ++i) {
            const Vector3 origin{Random::Range(-100.0f, 100.0f), Random::Range(0.5f, 10.0f),
                                 Random::Range(-100.0f, 100.0f)};
            const Vector3 dir =
                Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.3f, 0.3f), Random::Range(-1.0f, 1.0f))
                    .Normalized();
            // A normalized vector has squared length 1 and a zero vector 0, so 0.5 tells them
            // apart with room for rounding. A draw that comes out as zero is replaced by Forward,
            // which keeps the ray from having no length.
            rays.push_back({origin, dir.SqrMagnitude() > 0.5f ? dir : Vector3::Forward()});
        }
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const Shape& s = layout[i];
            GameObject* go = GameObject::Create("Collider" + std::to_string(i));
            go->GetTransform().SetPositionAndRotation(s.position, s.rotation);
            if (s.sphere)
                go->AddComponent<SphereCollider>()->radius = s.size.x;
            else
                go->AddComponent<BoxCollider>()->size = s.size;

            // Bullet's box takes half extents while ours takes the full size, hence the factor
            // 0.5: a box of size (6, 4, 2) becomes (3, 2, 1). The sphere radius is passed on
            // unchanged.
            std::unique_ptr<btCollisionShape> shape;
            if (s.sphere)
                shape = std::make_unique<btSphereShape>(s.size.x);
            else
                shape = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            // Bullet keeps only the raw pointer to the shape. Moving the unique_ptr into `shapes`
            // afterwards leaves the shape itself where it is, so the pointer stays valid even when
            // the vector grows.
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                                                  btVector3(s.position.x, s.position.y, s.position.z)));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        // Both worlds get one pass after the last object is added and before the first ray. On the
        // Bullet side this refreshes the bounding boxes that rayTest searches. Nothing is moved
        // afterwards, so repeated casts give the same hits.
        engine->StepWithFixedSteps(1);
        world.performDiscreteCollisionDetection();
    }

    // Counts the rays that hit something, not the colliders along them: a ray adds 1 or 0, so the
    // result lies between 0 and kRays.
    int CastOurs() const {
        int hits = 0;
        for (const Ray3& r : rays)
            hits += Physics::Raycast(r.origin, r.direction, kRayLength).has_value();
        return hits;
    }

    int CastDirect() const {
        int hits = 0;
        for (const Ray3& r : rays) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            // Bullet wants an end point where ours takes a direction and a length. From (10, 5, 0)
            // along (0, 0, 1) the ray ends at (10, 5, 100).
            const Vector3 end = r.origin + r.direction * kRayLength;
            const btVector3 to(end.x, end.y, end.z);
            // Made anew for each ray, because the callback remembers the closest hit so far; a
            // reused one would carry the previous ray's hit into the next.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        return hits;
    }
};

// Built on the first call and shared by the three ray cast benchmarks, which fetch it before their
// timed loops, so the setup is not measured.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_PhysicsRaycast_1000Rays_2000Colliders(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.CastOurs());
    // One more cast after the loop has ended, so reporting the hits adds nothing to the measured
    // time.
    state.counters["hits"] = s.CastOurs();
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_PhysicsRaycast_1000Rays_2000Colliders)->Unit(benchmark::kMicrosecond);

void BM_BulletRayTest_1000Rays_2000Colliders(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.CastDirect());
    state.counters["hits"] = s.CastDirect();
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_BulletRayTest_1000Rays_2000Colliders)->Unit(benchmark::kMicrosecond);

/// Both, alternating in the same run, so the ratio is not skewed by one of them running in a warmer moment.
void BM_RaycastOverheadRatio(benchmark::State& state) {
    Scene& s = TheScene();
    using Clock = std::chrono::steady_clock;
    double ours = 0.0;
    double direct = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(s.CastOurs());
        // This one reading ends our interval and starts Bullet's, so no time between the two falls
        // outside both.
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(s.CastDirect());
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        direct += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    // The averages are per batch of 1,000 rays: an `ours_us` of 250 means 0.25 microseconds for a
    // single ray.
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n;
    state.counters["direct_us"] = direct / n;
    state.counters["ratio"] = direct > 0.0 ? ours / direct : 0.0;
    // A ratio means little if the worlds do different work, so unequal hit totals turn the run
    // into an error. The scene does not change, so checking once after the loop is enough.
    if (s.CastOurs() != s.CastDirect()) state.SkipWithError("the two worlds disagree on the number of hits");
}
BENCHMARK(BM_RaycastOverheadRatio)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

/// A level: 2,000 static colliders to keep in step with their Transforms and 100 crates falling on a floor. Each
/// iteration builds the level afresh (untimed) and times its first 120 fixed steps, so every iteration measures the
/// same phase of the fall; `step` is the time of one of them.
class Level {
public:
    Level() : engine_(EngineConfig{true, 1.0f / 60.0f, 3}) {
        GameObject* floor = GameObject::Create("Floor");
        // The floor is 1 high and centred at -0.5, which puts its top at y = 0. The statics, 4
        // high and centred at 2, therefore stand exactly on it.
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {300.0f, 1.0f, 300.0f};
        for (int i = 0; i < kColliders; ++i) {
            GameObject* go = GameObject::Create("Static");
            go->GetTransform().SetPosition({Random::Range(-140.0f, 140.0f), 2.0f, Random::Range(-140.0f, 140.0f)});
            go->AddComponent<BoxCollider>()->size = {1.0f, 4.0f, 1.0f};
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Crate");
            // The start height grows by 0.5 per crate, from 1.0 for the first to 50.5 for the
            // last, so the crates reach the floor at different times.
            go->GetTransform().SetPosition(
                {Random::Range(-10.0f, 10.0f), 1.0f + static_cast<float>(i) * 0.5f, Random::Range(-10.0f, 10.0f)});
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
        }
    }
    void Step() { engine_.StepWithFixedSteps(1); }

private:
    Engine engine_;
};

void BM_StepWith2000StaticsAnd100Bodies(benchmark::State& state) {
    constexpr int kSteps = 120;
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            level->Step();
        // The level is held by pointer so that it can be destroyed here, while the clock is
        // stopped. As a plain local it would be torn down at the end of the loop body, after
        // timing has resumed.
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    // The flags multiply 120 by the iteration count, divide by the elapsed time and invert the
    // result, giving seconds per step: 10 iterations in 2.4 s are 1,200 steps, or 2 ms each.
    state.counters["step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepWith2000StaticsAnd100Bodies)->Unit(benchmark::kMillisecond);

} // namespace
