/*
 * Checks when the engine notifies components and in what order, from creation through activation,
 * frames, destruction and quitting. Most tests attach a component that writes its notifications to
 * the shared journal, step the engine by hand and compare the exact lines, so a missing, extra or
 * misplaced call fails. Frames from RunFrames last 1/60 s here, which turns frame counts into
 * times for the delay and clock tests. Handles show whether an object still exists, since a raw
 * pointer must not be used after the frame that destroys its object.
 */
#include "EngineFixture.h"

#include "platform/core/Handle.h"

namespace engine::test {

using Lines = std::vector<std::string>;

TEST_F(EngineTest, AddComponentRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstStep) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal.lines, (Lines{"a:Awake", "a:OnEnable"}));
    // Start comes before even the fixed step, although it waits for the first frame instead of
    // running inside AddComponent.
    engine.StepWithFixedSteps(1);
    EXPECT_EQ(journal.lines, (Lines{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    engine.StepWithoutFixedStep();
    EXPECT_EQ(journal.With("a:Start").size(), 1u);
}

TEST_F(EngineTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("A");
    // Must come before AddComponent, which would otherwise run Awake at once.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(journal, "a");
    engine.RunFrames(2);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(r->IsAwake());
    go->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"a:Awake", "a:OnEnable"}));
}

TEST_F(EngineTest, DisabledBehaviourAwakesButGetsNoEnableOrSteps) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(journal, "a");
    // Disabled while the object is still inactive, so that activation finds the behaviour awake
    // for the first time but not enabled.
    r->SetEnabled(false);
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(journal.lines, (Lines{"a:Awake"}));
    // OnEnable runs within this call, while Start, held back through the two disabled frames,
    // waits for the next step.
    r->SetEnabled(true);
    engine.StepWithoutFixedStep();
    EXPECT_EQ(journal.lines, (Lines{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(EngineTest, SetActiveNotifiesParentsBeforeChildrenAndSkipsSelfInactiveChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    GameObject* off = GameObject::Create("O");
    child->GetTransform().SetParent(&parent->GetTransform());
    off->GetTransform().SetParent(&parent->GetTransform());
    // Switched off by its own flag before the recorder is added, so "o" never wakes and writes
    // nothing, not even when the parent is activated again.
    off->SetActive(false);
    parent->AddComponent<Recorder>(journal, "p", false);
    child->AddComponent<Recorder>(journal, "c", false);
    off->AddComponent<Recorder>(journal, "o", false);
    journal.lines.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal.lines, (Lines{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // Deactivating a parent leaves the child's own flag alone; that flag decides whether the child
    // comes back with its parent.
    EXPECT_TRUE(child->GetActiveSelf());
    journal.lines.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"p:OnEnable", "c:OnEnable"}));
    EXPECT_FALSE(off->IsActiveInHierarchy());
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndIdempotent) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->GetTransform().SetParent(&parent->GetTransform());
    parent->AddComponent<Recorder>(journal, "p", false);
    child->AddComponent<Recorder>(journal, "c", false);
    Handle<GameObject> hp(parent), hc(child);
    engine.RunFrames(1);
    journal.lines.clear();

    Object::Destroy(parent);
    // The repeated request must not cause a second round of notifications.
    Object::Destroy(parent);
    EXPECT_TRUE(hp); // still there until the frame ends
    EXPECT_TRUE(parent->IsDestroyRequested());
    engine.RunFrames(1);
    // OnDisable goes through the whole tree before the first OnDestroy, and in both passes the
    // parent precedes the child.
    EXPECT_EQ(journal.lines, (Lines{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_EQ(hp.Get(), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(journal.lines.size(), 4u); // notifications ran once
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledTimeAndEarliestRequestWins) {
    GameObject* a = GameObject::Create("A");
    Handle<GameObject> h(a);
    Object::Destroy(a, 1.0f);
    // The shorter delay replaces the 1.0 s request, and the later 2.0 s one must not push it back.
    Object::Destroy(a, 0.5f);
    Object::Destroy(a, 2.0f);
    engine.RunFrames(29); // 0.483 s
    EXPECT_TRUE(h);
    // 31 frames make 0.517 s, past the 0.5 s request but well short of the 1.0 s one.
    engine.RunFrames(2);
    EXPECT_FALSE(h);

    GameObject* b = GameObject::Create("B");
    Handle<GameObject> hb(b);
    Object::Destroy(b, 0.1f);
    // With the scale at 0 the 0.1 s delay makes no progress, though 60 frames pass.
    Time::SetTimeScale(0.0f);
    engine.RunFrames(60);
    EXPECT_TRUE(hb);
    Time::SetTimeScale(1.0f);
    // Seven frames add 0.117 s, just over the delay.
    engine.RunFrames(7);
    EXPECT_FALSE(hb);
}

TEST_F(EngineTest, DestroyingAComponentLeavesTheObjectAndEndsItsHandle) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(journal, "a", false);
    Handle<Recorder> h(r);
    Object::Destroy(r);
    EXPECT_TRUE(h);
    engine.RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.With("a:OnDestroy").size(), 1u);
    // The transform cannot be destroyed by itself; the request is refused with an error.
    Object::Destroy(&go->GetTransform());
    EXPECT_TRUE(log.Contains(LogType::Error, "Destroying a Transform is not allowed"));
}

TEST_F(EngineTest, HandleToAReusedSlotStaysEmpty) {
    GameObject* a = GameObject::Create("A");
    // Taken before the destruction, so it keeps the old generation: even if the new object gets
    // the same slot, this handle must not resolve to it.
    Handle<GameObject> stale(a);
    Object::Destroy(a);
    engine.RunFrames(1);
    GameObject* b = GameObject::Create("B"); // may take a's slot, with a new generation
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Handle<GameObject>(b));
}

/// Records the per-frame phases in order, for the frame-order test.
class PhaseProbe : public Behaviour {
public:
    // Must be set before the first frame, because the notifications use it without a null check.
    Journal* j = nullptr;
    void FixedUpdate() override { j->Add("FixedUpdate"); }
    void Update() override { j->Add("Update"); }
    void LateUpdate() override { j->Add("LateUpdate"); }
    void OnGUI() override { j->Add("OnGUI"); }
    void OnDestroy() override { j->Add("OnDestroy"); }
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    GameObject* go = GameObject::Create("A");
    auto* p = go->AddComponent<PhaseProbe>();
    p->j = &journal;
    engine.StepWithoutFixedStep(); // Start
    // The first step also ran Update and the later phases, so their lines are removed along with
    // it.
    journal.lines.clear();

    engine.AddHook(FrameStage::FrameBegin, [&] { journal.Add("FrameBegin"); });
    engine.AddHook(FrameStage::PhysicsStep, [&] { journal.Add("PhysicsStep"); });
    engine.AddHook(FrameStage::Animation, [&] { journal.Add("Animation"); });
    engine.AddHook(FrameStage::Render, [&] { journal.Add("Render"); });
    engine.AddHook(FrameStage::GuiBegin, [&] { journal.Add("GuiBegin"); });
    engine.AddHook(FrameStage::GuiEnd, [&] { journal.Add("GuiEnd"); });
    engine.AddHook(FrameStage::FrameEnd, [&] { journal.Add("FrameEnd"); });
    // The journal is passed as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, but captures live in the lambda object, which is gone at the end of this
    // statement while the routine still has waits to go through.
    p->StartRoutine([](Journal& j) -> Routine {
        co_await WaitForFixedUpdate();
        j.Add("Routine:FixedStep");
        co_await NextFrame();
        j.Add("Routine:NextFrame");
        co_await WaitForEndOfFrame();
        j.Add("Routine:EndOfFrame");
    }(journal));
    // A delay of 0 does not mean at once: the call runs in the coming frame, after Update.
    p->Invoke(
        "Later", [&] { journal.Add("Invoke"); }, 0.0f);
    // Requested before the frame begins, yet the object still takes part in each phase; OnDestroy
    // comes after the end-of-frame routines and before the FrameEnd hooks.
    Object::Destroy(go);

    engine.StepWithFixedSteps(2);
    // The routine resumes after the first physics step and then waits for NextFrame, so the second
    // fixed step has no routine line. That wait ends after the Update of this same frame, not one
    // frame later.
    EXPECT_EQ(journal.lines,
              (Lines{"FrameBegin", "FixedUpdate", "PhysicsStep", "Routine:FixedStep", "FixedUpdate", "PhysicsStep",
                     "Update", "Routine:NextFrame", "Invoke", "Animation", "LateUpdate", "Render", "GuiBegin", "OnGUI",
                     "GuiEnd", "Routine:EndOfFrame", "OnDestroy", "FrameEnd"}));
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulatorAndAreCappedPerFrame) {
    struct Counter : Behaviour {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = GameObject::Create("A")->AddComponent<Counter>();
    engine.StepWithoutFixedStep(); // runs Start
    const int before = c->n;
    engine.StepWithFixedSteps(3);
    EXPECT_EQ(c->n - before, 3);
    // A frame without a fixed step must leave the count as it was.
    engine.StepWithoutFixedStep();
    EXPECT_EQ(c->n - before, 3);
    const int before2 = c->n;
    // Time left over from earlier frames counts towards the next steps, so it has to be read
    // before the long frame.
    const double carried = engine.GetTime().fixedAccumulator;
    engine.Step(10.0f); // a long stall adds at most maximumDeltaTime of scaled time
    // The 10 s stall contributes only the maximum delta. Adding the carried time, dividing by the
    // step length and cutting off the fraction gives the number of whole steps.
    EXPECT_EQ(c->n - before2, static_cast<int>((carried + Time::MaximumDeltaTime()) / Time::FixedDeltaTime()));
    // A scale of 0 adds nothing to the accumulator, so 30 frames run no fixed step.
    Time::SetTimeScale(0.0f);
    const int before3 = c->n;
    engine.RunFrames(30);
    EXPECT_EQ(c->n, before3);
}

TEST_F(EngineTest, ScaledAndUnscaledClocks) {
    engine.RunFrames(60);
    EXPECT_NEAR(Time::ScaledTime(), 1.0, 1e-6);
    Time::SetTimeScale(0.5f);
    engine.RunFrames(60);
    // 60 frames at full scale give 1.0 s and 60 at half scale another 0.5 s, while the unscaled
    // clocks reach 2.0 s.
    EXPECT_NEAR(Time::ScaledTime(), 1.5, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.0f);
    EXPECT_EQ(Time::FrameCount(), 120u);
}

TEST_F(EngineTest, ExceptionInANotificationIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject* go = GameObject::Create("R");
    go->AddComponent<Recorder>(journal, "r");
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
    // One Update in each of the two frames: the throwing component neither ends a frame nor stops
    // the next.
    EXPECT_EQ(journal.With("r:Update").size(), 2u);
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            // One spawn is enough; without the flag the second step would add another recorder and
            // its lines.
            if (done) return;
            done = true;
            GetGameObject().AddComponent<Recorder>(*j, "late");
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Spawner>();
    s->j = &journal;
    engine.StepWithoutFixedStep();
    // Awake and OnEnable run inside the AddComponent call, but the newcomer does not get even the
    // LateUpdate of this frame, because its Start has not run.
    EXPECT_EQ(journal.lines, (Lines{"late:Awake", "late:OnEnable"}));
    engine.StepWithoutFixedStep();
    EXPECT_EQ(journal.lines, (Lines{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(EngineTest, QuitNotifiesEveryAwakeComponentOnce) {
    struct QuitProbe : Behaviour {
        int* n = nullptr;
        void OnApplicationQuit() override { ++*n; }
    };
    int n = 0;
    GameObject::Create("Q")->AddComponent<QuitProbe>()->n = &n;
    engine.RequestQuit();
    // Further frames after the quit request must not repeat the notification.
    engine.RunFrames(3);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(engine.IsQuitting());
}

} // namespace engine::test

namespace engine::test {

TEST_F(EngineTest, HookRemovedDuringItsStageDoesNotRunAndOneAddedRunsFromTheNextFrame) {
    // Declared ahead of the first hook, which captures it by reference: the real id is only known
    // once the second hook has been added.
    Engine::HookId second = 0;
    int firstRuns = 0, secondRuns = 0, addedRuns = 0;
    engine.AddHook(FrameStage::FrameEnd, [&] {
        ++firstRuns;
        // Runs before the second hook's turn in the same stage, so the second hook must be skipped
        // although it was registered when the stage began.
        engine.RemoveHook(second);
        // Adds a single hook; the second frame would otherwise register one more.
        if (firstRuns == 1)
            engine.AddHook(
                FrameStage::FrameEnd, [&] { ++addedRuns; }, 5);
    });
    second = engine.AddHook(
        FrameStage::FrameEnd, [&] { ++secondRuns; }, 1);
    engine.RunFrames(1);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    // The added hook is placed behind the running one, yet it must wait: a stage does not pick up
    // hooks added while it runs.
    EXPECT_EQ(addedRuns, 0);
    engine.RunFrames(1);
    EXPECT_EQ(addedRuns, 1);
}

} // namespace engine::test
