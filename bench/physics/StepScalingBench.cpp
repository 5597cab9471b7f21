// What a simulation step costs as the number of bodies grows: our world beside a bare Bullet world holding the same
// floor and boxes with the same settings, run in the same process for the same 300 frames of 1/60 s. Boxes fall on
// a floor in columns of ten ("Stacked") or side by side ("Flat"); in the "Listening" cases a component on every box
// takes the contact notifications, and the bare world hands each touching pair of its manifolds to a listener on
// each box, which is what a game on Bullet alone would do to hear about contacts.
//
// Each iteration builds the world afresh (untimed) and times its 300 frames, so every iteration measures the same
// phase of the fall. The `frame` counter is the time of one frame; `awake` the bodies still awake at the end and
// `awakeFrames` the bodies awake summed over the frames, which the two worlds should agree on (the same work). The
// boxes of a column start resting on each other: a column dropped with gaps topples differently in two worlds whose
// pairs are solved in a different order, and the two would no longer do the same work. Run with
// --benchmark_repetitions=5 on a busy machine and compare the `min` rows; the `StepScalingRatio` cases run both
// worlds in turn within each iteration and time them in thread CPU time, which a busy machine skews least.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kFrames = 300;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kColumnHeight = 10;
constexpr float kFloorHalf = 60.0f;
/// Our boxes' defaults: friction 0.6 combined by average, bounciness 0, angular drag 0.05, and the sleep speeds.
constexpr float kFriction = 0.6f;
constexpr float kAngularDrag = 0.05f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.15f;

enum class Layout { Stacked, Flat };

/// Where the 1 m boxes start: columns of ten boxes resting on each other, or one layer dropped from 0.5 m.
std::vector<Vector3> StartPositions(int count, Layout layout) {
    std::vector<Vector3> out;
    const int columns = layout == Layout::Stacked ? (count + kColumnHeight - 1) / kColumnHeight : count;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
    const float spacing = layout == Layout::Stacked ? 3.0f : 1.5f;
    for (int i = 0; i < count; ++i) {
        const int column = layout == Layout::Stacked ? i / kColumnHeight : i;
        const int level = layout == Layout::Stacked ? i % kColumnHeight : 0;
        const float x = (static_cast<float>(column % side) - static_cast<float>(side) * 0.5f) * spacing;
        const float z = (static_cast<float>(column / side) - static_cast<float>(side) * 0.5f) * spacing;
        const float y = layout == Layout::Stacked ? 0.5f + static_cast<float>(level) : 1.0f;
        out.push_back({x, y, z});
    }
    return out;
}

/// Hears every contact report of its object and reads how many points each has.
class ContactCounter : public Behaviour {
public:
    std::size_t* total = nullptr;
    explicit ContactCounter(std::size_t& t) : total(&t) {}
    void OnCollisionEnter(const Collision& c) override { Count(c); }
    void OnCollisionStay(const Collision& c) override { Count(c); }
    void OnCollisionExit(const Collision& c) override { Count(c); }

private:
    void Count(const Collision& c) { *total += 1 + c.contacts.size(); }
};

/// The scene in our world.
class OursWorld {
public:
    OursWorld(const std::vector<Vector3>& positions, bool listening)
        : engine_(std::make_unique<Engine>(EngineConfig{true, kFrameSeconds, 7})) {
        engine_->GetTime().fixedDeltaTime = kFrameSeconds;
        GameObject* floor = GameObject::Create("Floor");
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {kFloorHalf * 2.0f, 1.0f, kFloorHalf * 2.0f};
        for (const Vector3& p : positions) {
            GameObject* go = GameObject::Create("Box");
            go->GetTransform().SetPosition(p);
            go->AddComponent<BoxCollider>();
            bodies_.push_back(go->AddComponent<Rigidbody>());
            if (listening) go->AddComponent<ContactCounter>(heard_);
        }
    }
    /// Not inlined, so that a profiler can tell the two worlds apart.
    [[gnu::noinline]] void Frame() { engine_->StepWithFixedSteps(1); }
    int Awake() const {
        int n = 0;
        for (const Rigidbody* rb : bodies_)
            n += rb->IsSleeping() ? 0 : 1;
        return n;
    }
    std::size_t Heard() const { return heard_; }

private:
    std::unique_ptr<Engine> engine_;
    std::vector<Rigidbody*> bodies_;
    std::size_t heard_ = 0;
};

/// The same scene in a bare Bullet world, configured as ours is.
class DirectWorld {
public:
    DirectWorld(const std::vector<Vector3>& positions, bool listening) : listening_(listening) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        floorShape_.setMargin(0.04f);
        boxShape_.setMargin(0.04f);
        // Bullet multiplies the two frictions; ours averages two 0.6s, so each side gets the square root.
        const float friction = std::sqrt(kFriction);
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        floor_.setCollisionFlags(floor_.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        floor_.setFriction(friction);
        floor_.setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        boxShape_.calculateLocalInertia(1.0f, inertia);
        for (const Vector3& p : positions) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape_, inertia);
            info.m_friction = friction;
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            info.m_angularDamping = kAngularDrag;
            auto body = std::make_unique<btRigidBody>(info);
            body->setSleepingThresholds(kSleepLinear, kSleepAngular);
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }
    ~DirectWorld() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&floor_);
    }
    DirectWorld(const DirectWorld&) = delete;
    DirectWorld& operator=(const DirectWorld&) = delete;

    [[gnu::noinline]] void Frame() {
        world_.stepSimulation(kFrameSeconds, 0);
        if (listening_) Deliver();
    }
    int Awake() const {
        int n = 0;
        for (const auto& b : bodies_)
            n += b->isActive() ? 1 : 0;
        return n;
    }
    std::size_t Heard() const { return heard_; }

private:
    /// Each manifold with a point within 1 cm goes to both sides; the floor has no listener.
    void Deliver() {
        btDispatcher& d = *world_.getDispatcher();
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() <= 0.01f;
            if (!touching) continue;
            for (const btCollisionObject* self : {m->getBody0(), m->getBody1()})
                if (self != &floor_) Hear(*m);
        }
    }
    void Hear(const btPersistentManifold& m) { heard_ += 1 + static_cast<std::size_t>(m.getNumContacts()); }

    bool listening_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape floorShape_{btVector3(kFloorHalf, 0.5f, kFloorHalf)};
    btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject floor_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::size_t heard_ = 0;
};

template <class World> void RunScene(benchmark::State& state, int count, Layout layout, bool listening) {
    Log::SetStderrEnabled(false);
    const std::vector<Vector3> positions = StartPositions(count, layout);
    int awake = 0;
    std::size_t heard = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(positions, listening);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            world->Frame();
        state.PauseTiming();
        awake = world->Awake();
        heard = world->Heard();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["awake"] = awake;
    // One more run, untimed, counts how much the world had to simulate: the bodies awake, summed over the frames.
    World check(positions, listening);
    double awakeFrames = 0.0;
    for (int f = 0; f < kFrames; ++f) {
        check.Frame();
        awakeFrames += check.Awake();
    }
    state.counters["awakeFrames"] = awakeFrames;
    if (listening) state.counters["heard"] = static_cast<double>(heard);
}

/// CPU seconds of this thread: a busy machine's other work does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class World> double TimedRun(const std::vector<Vector3>& positions, bool listening) {
    World world(positions, listening);
    const double start = ThreadSeconds();
    for (int f = 0; f < kFrames; ++f)
        world.Frame();
    return ThreadSeconds() - start;
}

/// Both worlds in turn in every iteration, so that both meet the same load; `ratio` is ours over Bullet's.
void RunRatio(benchmark::State& state, int count, Layout layout, bool listening) {
    Log::SetStderrEnabled(false);
    const std::vector<Vector3> positions = StartPositions(count, layout);
    double ours = 0.0;
    double direct = 0.0;
    for (auto _ : state) {
        ours += TimedRun<OursWorld>(positions, listening);
        direct += TimedRun<DirectWorld>(positions, listening);
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["ours_ms"] = ours / frames * 1e3;
    state.counters["direct_ms"] = direct / frames * 1e3;
    state.counters["ratio"] = direct > 0.0 ? ours / direct : 0.0;
}

double Min(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

/// Each case twice, ours first, so that the two runs of a case sit next to each other in the output.
const bool registered = [] {
    for (const int count : {10, 100, 1000}) {
        for (const Layout layout : {Layout::Stacked, Layout::Flat}) {
            for (const bool listening : {false, true}) {
                const std::string tail = std::string(layout == Layout::Stacked ? "Stacked" : "Flat") + "/" +
                                         std::to_string(count) + (listening ? "/Listening" : "");
                benchmark::RegisterBenchmark(
                    ("StepScaling/Ours/" + tail).c_str(),
                    [=](benchmark::State& s) { RunScene<OursWorld>(s, count, layout, listening); })
                    ->Unit(benchmark::kMillisecond)
                    ->ComputeStatistics("min", Min);
                benchmark::RegisterBenchmark(
                    ("StepScaling/Direct/" + tail).c_str(),
                    [=](benchmark::State& s) { RunScene<DirectWorld>(s, count, layout, listening); })
                    ->Unit(benchmark::kMillisecond)
                    ->ComputeStatistics("min", Min);
                benchmark::RegisterBenchmark(("StepScalingRatio/" + tail).c_str(), [=](benchmark::State& s) {
                    RunRatio(s, count, layout, listening);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

} // namespace
