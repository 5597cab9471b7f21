// The animator in the frame: which clock it follows, when it is skipped, and that a warmed-up frame allocates nothing.

#include "AllocationCounter.h"
#include "AnimationTestSupport.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Reflection.h"

namespace engine::test {
namespace {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

class CountingBehaviour : public StateMachineBehaviour {
public:
    // The sum of enters and exits serves as a measure of state changes, which lets a test prove
    // that transitions really ran.
    int enters = 0, updates = 0, exits = 0, moves = 0, iks = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++enters; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
    void OnStateMove(Animator&, const AnimatorStateInfo&, int) override { ++moves; }
    void OnStateIK(Animator&, const AnimatorStateInfo&, int) override { ++iks; }
};

class Busy : public Behaviour {
public:
    int pings = 0;
    int steps = 0;
    void Ping() { ++pings; }
    // Counts the event only if its clip had some weight in the blend, so a call for a fully faded
    // clip would leave the count unchanged.
    void Step(const AnimationEvent* e) { steps += e->animatorClipInfo.weight > 0.0f ? 1 : 0; }
    void OnAnimatorIK(int) override {
        auto* a = GetComponent<Animator>();
        // The goal is read first and then raised by 0.1, so the foot aims just above its current
        // place instead of at a fixed point.
        a->SetIKPosition(AvatarIKGoal::LeftFoot, a->GetIKPosition(AvatarIKGoal::LeftFoot) + Vector3(0.0f, 0.1f, 0.0f));
        a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
        a->SetLookAtPosition({1.0f, 1.6f, 2.0f});
        a->SetLookAtWeight(1.0f, 0.3f, 1.0f, 1.0f, 0.5f);
    }
    static void RegisterType() {
        // Clip events name their handler as text, so Ping and Step are registered under those
        // names. One takes no argument and the other takes the event, which covers both call
        // forms.
        auto t = TypeRegistry::Register<Busy, Behaviour>("Busy", "test.Busy");
        TESS_METHOD(t, Ping);
        TESS_METHOD(t, Step);
    }
};

class AnimatorFrameTest : public AnimationTest {
protected:
    AnimatorFrameTest() {
        TypeRegistry::Register<CountingBehaviour, StateMachineBehaviour>("CountingBehaviour", "test.CountingBehaviour");
        Busy::RegisterType();
    }

    /// Two states that hand over to each other near the end of each play-through, with events, a blend tree, an
    /// additive layer, behaviours, root motion and IK: every per-frame path at once.
    std::shared_ptr<const AnimatorController> BusyController() {
        // The empty path moves the object itself: 0.7 in 0.5 s is 1.4 units per second for the
        // walk, while the run below covers 1.2 in 0.4 s, which is 3.
        auto walk = PositionClip("Walk", 0.5f, true, "", {{0.0f, {}}, {0.5f, {0.0f, 0.0f, 0.7f}}});
        walk->Track("Hips/LeftUpperLeg").SetEulerKeys({{0.0f, {-20.0f, 0.0f, 0.0f}}, {0.5f, {20.0f, 0.0f, 0.0f}}});
        walk->AddEvent({0.1f, "Ping", 0.0f, 0, {}, {}, {}});
        // Text this long needs heap storage, so copying the event during playback would show up in
        // the allocation count; a short string could hide it.
        walk->AddEvent({0.3f, "Step", 0.0f, 0, "a string longer than the small-string buffer", {}, {}});
        auto run = PositionClip("Run", 0.4f, true, "", {{0.0f, {}}, {0.4f, {0.0f, 0.0f, 1.2f}}});
        run->Track("Hips").SetPositionKeys(
            {{0.0f, {0.0f, 1.0f, 0.0f}}, {0.2f, {0.0f, 0.95f, 0.0f}}, {0.4f, {0.0f, 1.0f, 0.0f}}});
        auto idle = HoldClip("Idle", 1.0f, "Hips/Spine", {0.0f, 0.1f, 0.0f});
        auto breathe =
            PositionClip("Breathe", 1.0f, true, "Hips/Spine/Chest",
                         {{0.0f, {0.0f, 0.2f, 0.0f}}, {0.5f, {0.0f, 0.21f, 0.0f}}, {1.0f, {0.0f, 0.2f, 0.0f}}});
        AnimatorController c;
        c.name = "Busy";
        c.parameters = {Param("Speed", PT::Float), Param("Hit", PT::Trigger)};
        AnimatorControllerLayer base;
        base.name = "Base";
        base.iKPass = true;
        AnimatorState move;
        move.name = "Move";
        // The tree plays walk alone at Speed 0, run alone at Speed 1 and a mix in between. Only
        // walk has events, so Speed has to leave walk some weight for Busy::Step to count.
        move.hasBlendTree = true;
        move.blendTree.parameter = "Speed";
        move.blendTree.children = {{walk, 0.0f, -1, {}}, {run, 1.0f, -1, {}}};
        move.behaviours = {"CountingBehaviour"};
        AnimatorState rest = State("Rest", idle);
        rest.behaviours = {"CountingBehaviour"};
        base.states = {move, rest};
        auto there = Transition("Move", "Rest", {}, 0.2f);
        there.hasExitTime = true;
        // Exit time counts play-throughs, so Move leaves late in its third loop: after 2.9 x 0.5 =
        // 1.45 s at the walk's length or 2.9 x 0.4 = 1.16 s at the run's. Rest leaves after 0.9 s,
        // so a full round fits into four seconds.
        there.exitTime = 2.9f;
        auto back = Transition("Rest", "Move", {}, 0.1f);
        back.hasExitTime = true;
        back.exitTime = 0.9f;
        base.transitions = {there, back, Transition(std::string(kAnyStateName), "Rest", {Cond(CM::If, "Hit")}, 0.1f)};
        AnimatorControllerLayer add;
        add.name = "Breath";
        add.blending = AnimatorLayerBlendingMode::Additive;
        add.mask = {"Hips/Spine"};
        add.states = {State("Breathe", breathe)};
        c.layers = {base, add};
        auto built = AnimatorController::Build(std::move(c));
        EXPECT_TRUE(built.errors.empty());
        return built.controller;
    }
};

TEST_F(AnimatorFrameTest, FollowsScaledOrUnscaledTimeAsAsked) {
    auto clip = HoldClip("A", 1.0f, "", {});
    auto controller = BuildController([&](AnimatorController& c) { c.layers[0].states = {State("A", clip)}; });
    Animator* scaled = MakeAnimator(controller);
    Animator* unscaled = MakeAnimator(controller);
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator* off = MakeAnimator(controller);
    Animator* fast = MakeAnimator(controller);
    fast->speed = 2.0f;
    // This frame only starts the states at time 0. The two frames at half time scale then give
    // scaled 2 x 0.0625 = 0.125, unscaled 2 x 0.125 = 0.25 and fast 0.125 x 2 = 0.25.
    Frame(0.125f);
    off->SetEnabled(false);
    Time::SetTimeScale(0.5f);
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(fast->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "a disabled animator is skipped";
    Time::SetTimeScale(0.0f);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f) << "paused with the game";
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
    // The scale is set through a static call and not on one animator, so it is put back to 1
    // before the test ends. Four animators were made and one is disabled, which leaves a count of
    // 3.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(engine.GetService<AnimationSystem>().Count(), 3u);
    Object::Destroy(&scaled->GetGameObject());
    // The count is read after another frame, which gives the destroyed object time to leave.
    Frame(0.125f);
    EXPECT_EQ(engine.GetService<AnimationSystem>().Count(), 2u) << "a destroyed animator leaves the list";
}

TEST_F(AnimatorFrameTest, MoveAndIKCallbacksReachThePlayingStatesEveryFrame) {
    Humanoid body;
    Animator* a = MakeAnimator(BusyController(), body.root);
    a->avatar = Humanoid::MakeAvatar();
    for (int i = 0; i < 10; ++i)
        Frame(1.0f / 60.0f);
    auto* counting = a->GetBehaviour<CountingBehaviour>(); // the Move state's
    ASSERT_NE(counting, nullptr);
    // The first frame enters the state without updating it, so ten frames give nine updates, while
    // move and IK callbacks come from the first frame on. Ten frames last about 0.17 s, too short
    // for Move to reach its exit time.
    EXPECT_EQ(counting->moves, 10);
    EXPECT_EQ(counting->iks, 10) << "the base layer has the IK pass";
    EXPECT_EQ(counting->updates, 9);
}

TEST_F(AnimatorFrameTest, AWarmedUpFrameAllocatesNothing) {
    Humanoid body;
    Animator* a = MakeAnimator(BusyController(), body.root);
    a->avatar = Humanoid::MakeAvatar();
    a->applyRootMotion = true;
    auto* busy = body.root->AddComponent<Busy>();
    AnimationSystem& system = engine.GetService<AnimationSystem>();
    for (int i = 0; i < 240; ++i) { // four seconds: every state, transition and event has run at least once
        a->SetFloat("Speed", 0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.05f));
        if (i == 100) a->SetTrigger("Hit");
        Frame(1.0f / 60.0f);
    }
    // Taken after the warm-up and compared at the end, because zero allocations would prove little
    // if no event or transition had run meanwhile.
    const int pings = busy->pings;
    const int steps = busy->steps;
    const auto* counting = a->GetBehaviour<CountingBehaviour>();
    const int switches = counting->enters + counting->exits;

    StartCountingAllocations();
    for (int i = 0; i < 240; ++i) { // the Animation stage alone: the engine's own frame work is not ours
        // Setting by name and triggering by hash both happen while allocations are counted; the
        // trigger fires at i = 45, 135 and 225. Expectations stay outside the loop, since they
        // could allocate themselves.
        a->SetFloat("Speed", 0.5f + 0.5f * std::cos(static_cast<float>(i) * 0.05f));
        if (i % 90 == 45) a->SetTrigger(Animator::StringToHash("Hit"));
        system.Step();
    }
    EXPECT_EQ(StopCountingAllocations(), 0);
    EXPECT_GT(busy->pings, pings) << "events fired while measured";
    EXPECT_GT(busy->steps, steps);
    EXPECT_GT(counting->enters + counting->exits, switches) << "transitions ran while measured";
    // Errors()[0] is evaluated only when the check fails, so an empty list is not indexed.
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

} // namespace
} // namespace engine::test
