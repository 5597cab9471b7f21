/*
 * Checks how a particle system emits, ages, moves and draws its particles by stepping a headless
 * engine frame by frame and reading the particle list back. A test builds its system through
 * MakeSystem, which applies quiet defaults and then the test's own settings while the object is
 * inactive. The system is then started by Play, by Emit or by activation, and frames are run
 * before counts, times and states are compared. At 1/60 s a frame, the expected values are worked
 * out from frame counts. The shape checks at the end run one test body over a table of shapes.
 */
#include "RenderFixture.h"

#include "platform/core/Time.h"
#include "platform/render/particles/ParticleSystem.h"

#include <functional>

namespace engine::test {
namespace {

class ParticleSystemTest : public RenderTest {
protected:
    /// A system configured by `setup` before it is switched on: fixed seed, no shape, no rate, long-lived particles,
    /// not playing on awake unless `setup` says so.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& setup = {}, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Effect");
        // The object stays inactive until every setting is in place, because activation is what
        // starts a system with playOnAwake set. If it were active from the start, the component
        // could begin with its default settings.
        go->SetActive(false);
        if (parent) go->GetTransform().SetParent(parent, false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->useAutoRandomSeed = false;
        // A fixed seed gives the same random draws on every run, so tests on ranges and shapes
        // cannot pass one time and fail the next.
        ps->randomSeed = 7;
        ps->main.playOnAwake = false;
        // The longest run that keeps this value is 130 frames, about 2.17 s, so no particle dies
        // of age in it and a count equals the number emitted. Tests about dying set a shorter
        // lifetime.
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 0.0f;
        ps->shape.enabled = false;
        ps->emission.rateOverTime = 0.0f;
        // Runs after the defaults so that a test can override any of them, the seed and
        // playOnAwake included, and before activation so that the system starts with the final
        // values.
        if (setup) setup(*ps);
        go->SetActive(true);
        return ps;
    }
};

// ---------------------------------------------------------------- emission counts

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    // The expected count is rate times elapsed time, rounded down to whole particles. 7.5 per
    // second over 120 frames (2 s) gives 15, and 100 per second over one frame is 1.67, which
    // gives 1.
    struct Case {
        float rate;
        float frameTime;
        int frames;
        int expected;
    } cases[] = {
        {10.0f, 1.0f / 60.0f, 60, 10},
        {10.0f, 1.0f / 60.0f, 120, 20},
        {30.0f, 1.0f / 60.0f, 30, 15},
        {7.5f, 1.0f / 60.0f, 120, 15},
        {100.0f, 1.0f / 60.0f, 1, 1},
        {50.0f, 0.02f, 50, 50}, // 0.02 is a hair under 0.02 as a float: each frame must still make its one particle
    };
    for (const Case& c : cases) {
        // Capturing the case by reference is fine here, since MakeSystem calls the lambda before
        // it returns.
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) { p.emission.rateOverTime = c.rate; });
        ps->Play();
        // Steps the engine directly because Frames is tied to 1/60 s, while the last row needs
        // frames of 0.02 s.
        for (int i = 0; i < c.frames; ++i)
            engine.Step(c.frameTime);
        EXPECT_EQ(ps->GetParticleCount(), c.expected)
            << c.rate << "/s for " << c.frames << " frames of " << c.frameTime;
        // The system goes away before the next case builds its own, and the count has to be read
        // before this point.
        Object::Destroy(&ps->GetGameObject());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    // A burst lists its time, count, cycles, interval between cycles and probability. The second
    // one emits 3 particles at 0.5 s and 3 more at 0.75 s, so one pass of the 2 s duration adds 5
    // + 3 + 3 = 11.
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.duration = 2.0f;
        p.main.looping = true;
        p.emission.bursts = {{0.0f, 5, 1, 0.01f, 1.0f}, {0.5f, 3, 2, 0.25f, 1.0f}};
    });
    ps->Play();
    // A burst at time 0 fires within the first frame after Play, not one frame later.
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 5);
    Frames(39); // 0.67 s: the second burst's first cycle
    EXPECT_EQ(ps->GetParticleCount(), 8);
    Frames(10); // 0.83 s: its second cycle
    EXPECT_EQ(ps->GetParticleCount(), 11);
    Frames(50); // 1.67 s: nothing more this cycle
    EXPECT_EQ(ps->GetParticleCount(), 11);
    Frames(30); // 2.17 s: the next cycle starts with the first burst again
    EXPECT_EQ(ps->GetParticleCount(), 16);
    // GetTime is the position within the current cycle, not the total since Play: 130 frames are
    // 2.167 s, and taking off the 2 s duration leaves 0.167 s.
    EXPECT_NEAR(ps->GetTime(), 130.0f / 60.0f - 2.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndProbabilityIsDrawnPerCycle) {
    // The burst asks for 50 but the cap is 20, so it is cut to what fits instead of being dropped
    // as a whole.
    ParticleSystem* capped = MakeSystem([](ParticleSystem& p) {
        p.main.maxParticles = 20;
        p.emission.bursts = {{0.0f, 50, 1, 0.01f, 1.0f}};
    });
    // The last field of the burst is its probability. At 0 the burst must not fire, even though
    // its time comes in the first frame.
    ParticleSystem* never = MakeSystem([](ParticleSystem& p) { p.emission.bursts = {{0.0f, 50, 1, 0.01f, 0.0f}}; });
    capped->Play();
    never->Play();
    Frames(2);
    EXPECT_EQ(capped->GetParticleCount(), 20);
    EXPECT_EQ(never->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StartDelayHoldsBackTheFirstEmission) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.startDelay = 0.5f;
        p.emission.bursts = {{0.0f, 4, 1, 0.01f, 1.0f}};
    });
    // After 20 frames (0.33 s) the 0.5 s delay is still running: the clock stands at 0, yet the
    // system already counts as emitting. After 40 frames (0.67 s) the delay is over and the burst
    // at time 0 has fired, so burst times count from the end of the delay.
    ps->Play();
    Frames(20);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.0f);
    EXPECT_TRUE(ps->IsEmitting());
    Frames(20);
    EXPECT_EQ(ps->GetParticleCount(), 4);
}

// ---------------------------------------------------------------- lifetime and states

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStopsAfterItsCycle) {
    // The particles live for 0.5 s and the cycle lasts 1 s, which leaves a stretch where nothing
    // is alive but the system still plays. Stopping needs both an ended cycle and an empty
    // particle list.
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.duration = 1.0f;
        p.main.looping = false;
        p.main.startLifetime = 0.5f;
        p.emission.bursts = {{0.0f, 5, 1, 0.01f, 1.0f}};
    });
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->GetParticleCount(), 5);
    Frames(19); // 0.33 s
    EXPECT_EQ(ps->GetParticleCount(), 5);
    // Twenty frames have run but the age is 19 frames, because a particle is not aged in the frame
    // that emits it. Divided by the 0.5 s lifetime, 19/60 becomes the normalized 19/30.
    EXPECT_NEAR(ps->GetParticles()[0].Age(), 19.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(ps->GetParticles()[0].NormalizedAge(), 19.0f / 30.0f, 1e-4f);
    Frames(20); // 0.67 s: past their half second
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()); // the cycle is not over
    EXPECT_TRUE(ps->IsEmitting());
    Frames(30); // 1.17 s: cycle over, nothing alive
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, RandomLifetimesStayInTheirRange) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.startLifetime = MinMaxValue(0.2f, 0.6f);
        p.main.looping = false;
        p.main.duration = 0.1f;
        p.emission.bursts = {{0.0f, 200, 1, 0.01f, 1.0f}};
    });
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->GetParticleCount(), 200);
    // The starting values lie outside the 0.2 to 0.6 range on the wrong side, so the first
    // particle replaces both.
    float shortest = 1.0f;
    float longest = 0.0f;
    for (const Particle& p : ps->GetParticles()) {
        shortest = Mathf::Min(shortest, p.startLifetime);
        longest = Mathf::Max(longest, p.startLifetime);
    }
    EXPECT_GE(shortest, 0.2f);
    EXPECT_LE(longest, 0.6f);
    // Below 0.25 is the lowest eighth of the range and above 0.55 the highest. With 200 draws both
    // ends should be hit, which a constant or a narrow spread would not manage.
    EXPECT_LT(shortest, 0.25f); // the draws do spread over the range
    EXPECT_GT(longest, 0.55f);
    // Particles are now 25 frames old, about 0.42 s, which lies inside the lifetime range, so some
    // have died and some have not. Twelve frames later they are 0.617 s old, past the longest
    // lifetime of 0.6 s.
    Frames(25); // 0.43 s
    EXPECT_GT(ps->GetParticleCount(), 0);
    EXPECT_LT(ps->GetParticleCount(), 200);
    Frames(12); // 0.62 s
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutUnlessToldToClear) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        // One particle per frame at 1/60 s, so counts in this test can be read as frame numbers.
        p.emission.rateOverTime = 60.0f;
        p.main.startLifetime = 0.5f;
    });
    ps->Play();
    Frames(10);
    const int alive = ps->GetParticleCount();
    ASSERT_EQ(alive, 10);
    // A plain Stop ends emission and puts the clock back to 0, but the system still counts as
    // playing while particles are alive. It becomes stopped when the last one dies.
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.0f);
    // The oldest particle is now 14 frames old (0.23 s of its 0.5 s). After 30 more frames even
    // the youngest, emitted in frame 10, is 35 frames old (0.58 s).
    Frames(5);
    EXPECT_EQ(ps->GetParticleCount(), alive); // none added, none old enough to die
    Frames(30);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());

    ps->Play();
    Frames(10);
    ASSERT_GT(ps->GetParticleCount(), 0);
    // The first argument extends the call to child systems. With this behavior the particles go at
    // once and the system is stopped without another frame being run.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, PauseFreezesEverythingUntilPlay) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.emission.rateOverTime = 60.0f;
        p.main.startSpeed = 2.0f;
    });
    ps->Play();
    Frames(10);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    // Count, position and time are copied out here, because the same getters are read again after
    // the paused frames.
    const int count = ps->GetParticleCount();
    const Vector3 first = ps->GetParticles()[0].position;
    const float t = ps->GetTime();
    Frames(30);
    EXPECT_EQ(ps->GetParticleCount(), count);
    // A tolerance of 0 demands the very same position: with a speed of 2, even one simulated frame
    // would move the particle by 0.033.
    EXPECT_TRUE(Near(ps->GetParticles()[0].position, first, 0.0f));
    EXPECT_FLOAT_EQ(ps->GetTime(), t);
    // Play on a paused system carries on from where it stood. Time goes on from t and the old
    // particles remain, so ten frames add exactly ten.
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    Frames(10);
    EXPECT_EQ(ps->GetParticleCount(), count + 10);
    EXPECT_NEAR(ps->GetTime(), t + 10.0f / 60.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, EmitAddsParticlesAtOnceAndAStoppedSystemPlaysThemOut) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.main.startLifetime = 0.25f; });
    // Emit works without Play and without a frame being run. It leaves the system playing but not
    // emitting, a state that lasts until the particles have lived out their 0.25 s.
    ps->Emit(6);
    EXPECT_EQ(ps->GetParticleCount(), 6);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    Frames(20);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildSystems) {
    ParticleSystem* parent = MakeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 60.0f; });
    // Each system is parented to the one before it, giving a chain of three. The grandchild shows
    // that calls travel the whole way down and not just to direct children.
    ParticleSystem* child =
        MakeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 60.0f; }, &parent->GetTransform());
    ParticleSystem* grandchild =
        MakeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 60.0f; }, &child->GetTransform());

    // Passing false limits a call to the system itself. Left out, as in the next Play, the call
    // includes the children, even though the parent is already playing by then.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_TRUE(child->IsStopped());

    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    Frames(10);
    EXPECT_EQ(grandchild->GetParticleCount(), 10);

    child->Clear(false);
    EXPECT_EQ(child->GetParticleCount(), 0);
    EXPECT_EQ(grandchild->GetParticleCount(), 10);

    parent->Pause();
    EXPECT_TRUE(grandchild->IsPaused());
    parent->Play();
    EXPECT_TRUE(grandchild->IsPlaying());

    // Only the parent stops emitting here. The final Stop must therefore bring down a parent that
    // is winding down as well as children that are still emitting.
    parent->Stop(false);
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    for (ParticleSystem* p : {parent, child, grandchild}) {
        EXPECT_TRUE(p->IsStopped());
        EXPECT_EQ(p->GetParticleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeReplaysAReactivatedObjectAndDeactivationClears) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = true;
        p.emission.bursts = {{0.0f, 3, 1, 0.01f, 1.0f}};
        p.main.looping = false;
        p.main.duration = 0.5f;
    });
    // No frame has run yet: activation inside MakeSystem has already put the system into the
    // playing state.
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 3);
    ps->GetGameObject().SetActive(false); // back into the pool
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
    // Reactivation starts a new run from time 0, so the burst fires again. The count is 3 and not
    // 6, because deactivation dropped the earlier particles.
    ps->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 3);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesTheSimulation) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 60.0f; });
    ps->Play();
    Frames(5);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(ps->GetParticleCount(), 5);
    // The scale is set through a static call and not on this fixture's engine, so the test puts it
    // back to 1. The check above uses EXPECT, which goes on after a failure, so this line is still
    // reached.
    Time::SetTimeScale(1.0f);
}

// ---------------------------------------------------------------- motion and looks

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const auto setup = [](ParticleSystem& p) {
        p.shape.enabled = true;
        p.shape.shapeType = ParticleSystemShapeType::Cone;
        p.main.startSpeed = MinMaxValue(1.0f, 4.0f);
        p.main.startSize = MinMaxValue(0.1f, 0.3f);
        p.emission.rateOverTime = 20.0f;
    };
    ParticleSystem* a = MakeSystem(setup);
    ParticleSystem* b = MakeSystem(setup);
    // Same settings as the other two, with the seed changed after MakeSystem has set it to 7. Any
    // difference from the first system can then come only from the seed.
    ParticleSystem* c = MakeSystem([&](ParticleSystem& p) {
        setup(p);
        p.randomSeed = 8;
    });
    for (ParticleSystem* p : {a, b, c})
        p->Play();
    Frames(30);
    ASSERT_EQ(a->GetParticleCount(), 10);
    ASSERT_EQ(b->GetParticleCount(), 10);
    bool differs = false;
    for (std::size_t i = 0; i < 10; ++i) {
        // Equal seeds must give identical values, hence a tolerance of 0. For the other seed one
        // differing position among the ten is enough, as single draws may happen to agree.
        EXPECT_TRUE(Near(a->GetParticles()[i].position, b->GetParticles()[i].position, 0.0f));
        EXPECT_EQ(a->GetParticles()[i].size, b->GetParticles()[i].size);
        differs = differs || !(a->GetParticles()[i].position == c->GetParticles()[i].position);
    }
    EXPECT_TRUE(differs);

    // A stopped system played again repeats its run.
    const Vector3 firstRun = a->GetParticles()[3].position;
    // Clearing matters here: particles left from the first run would shift the indexes, and index
    // 3 would no longer be the fourth particle of the new run.
    a->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    a->Play();
    Frames(30);
    EXPECT_TRUE(Near(a->GetParticles()[3].position, firstRun, 1e-6f));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesMoveWithTheEmitter) {
    ParticleSystem* world = MakeSystem([](ParticleSystem& p) {
        p.main.simulationSpace = ParticleSystemSimulationSpace::World;
        p.emission.bursts = {{0.0f, 1, 1, 0.01f, 1.0f}};
    });
    // No simulation space is set, so this system relies on local being the default.
    ParticleSystem* local = MakeSystem([](ParticleSystem& p) { p.emission.bursts = {{0.0f, 1, 1, 0.01f, 1.0f}}; });
    world->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    local->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    world->Play();
    local->Play();
    // One frame emits the particle while both emitters stand at x 1. Only then do they move to x
    // 5, so the world particle must stay at 1 and the local one must follow to 5.
    Frames(1);
    world->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    local->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Near(world->GetWorldPosition(world->GetParticles()[0]), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(local->GetWorldPosition(local->GetParticles()[0]), {5.0f, 0.0f, 0.0f}));
}

TEST_F(ParticleSystemTest, GravityAndVelocityOverLifetimeMoveParticles) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.gravityModifier = 1.0f;
        p.main.startSpeed = 2.0f; // along +Z with the shape off
        p.velocityOverLifetime.enabled = true;
        p.velocityOverLifetime.velocity = {1.0f, 0.0f, 0.0f};
        p.emission.bursts = {{0.0f, 1, 1, 0.01f, 1.0f}};
    });
    // The turn about Z leaves +Z alone, so the start speed still points along world Z, while the
    // module's velocity now points along world Y. That shows it is taken in local space, while
    // gravity stays a world direction.
    ps->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f)); // local +X is world +Y
    ps->Play();
    Frames(1); // emitted at the origin
    Frames(30);
    const Particle& p = ps->GetParticles()[0];
    const float t = 0.5f;
    // The stored velocity is local and is turned into world space for the check. It holds start
    // speed and gravity, -9.81 * 0.5 = -4.905 on y, but not the +1 from the lifetime module, which
    // acts on the position only.
    EXPECT_TRUE(Near(ps->GetTransform().TransformDirection(p.velocity), {0.0f, -9.81f * t, 2.0f}, 1e-3f));
    // z: 2 m/s for 0.5 s; y: +1 m/s from the local velocity minus the fall, summed per frame.
    const Vector3 at = ps->GetWorldPosition(p);
    EXPECT_NEAR(at.z, 2.0f * t, 1e-3f);
    // Each frame updates the velocity first and moves by the new value, so the fall is 9.81 * (1 +
    // 2 + ... + 30) / 3600 = 1.267 and y ends near -0.767. The continuous formula gives 1.226,
    // outside the tolerance.
    EXPECT_NEAR(at.y, 1.0f * t - 9.81f * (1.0f / 60.0f) * (30.0f * 31.0f / 2.0f) / 60.0f, 1e-3f);
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetimeModules) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.startLifetime = 1.0f;
        p.main.startSize = 2.0f;
        p.main.startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        p.colorOverLifetime.enabled = true;
        p.colorOverLifetime.color = Gradient::Linear(Color::White(), Color(1.0f, 1.0f, 1.0f, 0.0f));
        p.sizeOverLifetime.enabled = true;
        p.sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        p.emission.bursts = {{0.0f, 1, 1, 0.01f, 1.0f}};
    });
    ps->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(ps->GetParticles()[0].size, 2.0f);
    // At age 0.5 of 1 s the curve and the gradient's alpha both stand at 0.5: size is 2 * 0.5 = 1
    // and alpha is 1 * 0.5. Both modules scale the start value and do not replace it.
    Frames(30); // half its life
    const Particle& p = ps->GetParticles()[0];
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-6f); // start colour times the gradient's white
}

struct ShapeCase {
    const char* name;
    ParticleSystemShapeType type;
};

class ParticleShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapeTest, ParticlesStartInsideTheShapeAndHeadTheRightWay) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.shape.enabled = true;
        // GetParam is static, so this lambda can call it without capturing anything. The settings
        // for every shape are filled in each time, and the checks below look at those that matter
        // for the current one.
        p.shape.shapeType = GetParam().type;
        p.shape.radius = 2.0f;
        p.shape.angle = 30.0f;
        p.shape.boxSize = {1.0f, 2.0f, 3.0f};
        p.main.startSpeed = 1.0f;
        p.emission.bursts = {{0.0f, 300, 1, 0.01f, 1.0f}};
    });
    ps->Play();
    // After a single frame the particles have not moved yet, so their positions are the starting
    // points that the shape chose.
    Frames(1);
    ASSERT_EQ(ps->GetParticleCount(), 300);
    for (const Particle& p : ps->GetParticles()) {
        const Vector3 d = p.velocity;
        EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-4f);
        switch (GetParam().type) {
        case ParticleSystemShapeType::Sphere:
            EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
            // The small negative bound leaves room for rounding and for a particle at the very
            // centre, where the product is 0.
            EXPECT_GT(Vector3::Dot(p.position, d), -1e-4f); // outward
            break;
        case ParticleSystemShapeType::Cone:
            // The cone emits from a flat disc of radius 2 at z 0, and directions may lean at most
            // 30 degrees away from +Z.
            EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
            EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
            EXPECT_LE(Vector3::Angle(Vector3::Forward(), d), 30.0f + 1e-2f);
            break;
        case ParticleSystemShapeType::Box:
            // The box is centred on the emitter, so each limit is half of the matching side in
            // boxSize {1, 2, 3}.
            EXPECT_LE(Mathf::Abs(p.position.x), 0.5f);
            EXPECT_LE(Mathf::Abs(p.position.y), 1.0f);
            EXPECT_LE(Mathf::Abs(p.position.z), 1.5f);
            EXPECT_TRUE(Near(d, Vector3::Forward(), 1e-6f));
            break;
        case ParticleSystemShapeType::Circle:
            EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
            EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
            // The circle lies in the XY plane and its particles head outward within that plane.
            EXPECT_NEAR(d.z, 0.0f, 1e-6f);
            EXPECT_GT(Vector3::Dot(p.position, d), -1e-4f);
            break;
        }
    }
}

// The lambda uses each row's name as the test suffix. GoogleTest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, ParticleShapeTest,
                         ::testing::Values(ShapeCase{"Sphere", ParticleSystemShapeType::Sphere},
                                           ShapeCase{"Cone", ParticleSystemShapeType::Cone},
                                           ShapeCase{"Box", ParticleSystemShapeType::Box},
                                           ShapeCase{"Circle", ParticleSystemShapeType::Circle}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
} // namespace engine::test
