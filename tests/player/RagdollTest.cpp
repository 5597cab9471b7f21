// The dynamic ragdoll on a small humanoid whose bones carry real rigid bodies and joints: going limp, the blend back
// after the frame's animation with its timings and events, the get-up state chosen by how the body lies, the root
// stood up under the hips, and the state behaviour that sets parameters.

#include "player/PlayerTypes.h"
#include "player/Ragdoll/DynamicRagdoll.h"
#include "player/Ragdoll/UpdateParameter.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::test::Humanoid;
using VeloranFPSRuntime::SystemModules::DynamicRagdoll;
using State = DynamicRagdoll::RagdollState;

/// The ragdoll as a character would derive it: the animator on its own object.
class TestRagdoll : public DynamicRagdoll {
public:
    // MakeCharacter adds the Animator to the root, the object that also carries this component, so
    // the lookup finds it there.
    engine::Animator* CopyAnimator() const override { return GetGameObject().GetComponent<Animator>(); }
};

/// The animated pose: the left thigh straight; the get-up states hold the same pose.
const Quaternion kAnimated = Quaternion::Identity();
/// The limp pose of the left thigh before the blend back.
const Quaternion kLimp = Quaternion::Euler(90.0f, 0.0f, 0.0f);

// Tests build a character with MakeCharacter, which sets ragdoll to the newest one and logs its
// callbacks in events. A test that loops over cases first replaces body, because MakeCharacter
// adds its components to whatever humanoid body holds.
class RagdollTest : public engine::test::AnimationTest {
protected:
    RagdollTest() {
        // The player types come first, then the test's own subclass with DynamicRagdoll as its
        // base; no registration of the game knows that subclass.
        VeloranFPSRuntime::RegisterPlayerTypes();
        engine::TypeRegistry::Register<TestRagdoll, DynamicRagdoll>("TestRagdoll", "RagdollTest.TestRagdoll");
    }

    /// The humanoid with bodies on the hips, chest and thighs, joined at the spine and the hips, an animator whose
    /// states hold the animated pose, a capsule on the root, and the ragdoll (not limp at start).
    TestRagdoll* MakeCharacter(float blendTime = 0.25f, bool limpAtStart = false) {
        // Kept inactive until the end, so that simulateOnStart, the blend time and the callbacks
        // are set before the ragdoll can start.
        body.root->SetActive(false);
        // Two equal keys hold the thigh still for the whole loop. The thigh is the only bone with
        // a track, so it is the one on which the tests can measure the blend against a known
        // animated rotation.
        const auto hold = [](const std::string& name) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->length = 1.0f;
            clip->loop = true;
            clip->Track("Hips/LeftUpperLeg").SetRotationKeys({{0.0f, kAnimated}, {1.0f, kAnimated}});
            return clip;
        };
        auto* animator = body.root->AddComponent<Animator>();
        animator->avatar = Humanoid::MakeAvatar();
        animator->runtimeAnimatorController = engine::test::BuildController([&](engine::AnimatorController& c) {
            // All three states share one pose, so the thigh's expected angle does not depend on
            // which get-up was chosen or how far its cross-fade has come. Stand is listed first
            // and is where the animator starts.
            for (const char* name : {"Stand", "FromBelly", "FromBack"})
                c.layers[0].states.push_back(engine::test::State(name, hold(name)));
        });
        // This is the collider that has to be switched off while limp. The root gets no rigid
        // body, so the ragdoll finds exactly the four added below.
        body.root->AddComponent<engine::CapsuleCollider>()->height = 1.8f;
        // The hips come first because the other three connect their joints to the hips' body,
        // which must already exist.
        Bone(*body.hips, {0.3f, 0.2f, 0.2f}, nullptr);
        Bone(*body.chest, {0.3f, 0.4f, 0.2f}, body.hips);
        Bone(*body.leftUpperLeg, {0.12f, 0.4f, 0.12f}, body.hips);
        Bone(*body.rightUpperLeg, {0.12f, 0.4f, 0.12f}, body.hips);
        ragdoll = body.root->AddComponent<TestRagdoll>();
        ragdoll->simulateOnStart = limpAtStart;
        ragdoll->ragdollToAnimBlendTime = blendTime;
        // The three callbacks write to one list, so the tests can check their order as well as
        // their number.
        ragdoll->OnSimulateRagdollCallback.Add([this] { events.push_back("simulate"); });
        ragdoll->OnPlayAnimatorCallback.Add([this] { events.push_back("play"); });
        ragdoll->OnBlendCompleteCallback.Add([this] { events.push_back("complete"); });
        body.root->SetActive(true);
        return ragdoll;
    }

    /// A box body on `bone`, jointed to its parent's body.
    static void Bone(Transform& bone, const Vector3& size, Transform* parent) {
        auto* box = bone.GetGameObject().AddComponent<engine::BoxCollider>();
        box->size = size;
        // The hips' box is centred on the bone. The others are raised by half their height so that
        // they start at the joint: the chest, 0.4 high, has its centre at 0.2 and reaches from 0
        // to 0.4.
        box->center = {0.0f, size.y * (parent == nullptr ? 0.0f : 0.5f), 0.0f};
        bone.GetGameObject().AddComponent<engine::Rigidbody>()->mass = 5.0f;
        // The hips have no parent body; they are the free end from which the rest hangs.
        if (!parent) return;
        auto* joint = bone.GetGameObject().AddComponent<engine::CharacterJoint>();
        joint->connectedBody = parent->GetGameObject().GetComponent<engine::Rigidbody>();
    }

    // The box is 1 m thick, so its centre lies 0.5 below the wanted top. With 40 m sides it
    // reaches from -20 to 20 in x and z, and a body beyond that has no floor under it.
    void Floor(float top) {
        GameObject* floor = GameObject::Create("Floor");
        floor->GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    }

    // One flag per body, in the ragdoll's order. Comparing it with a vector of four equal values
    // checks the number of bodies too.
    std::vector<bool> Kinematic() const {
        std::vector<bool> out;
        for (const auto& rb : ragdoll->GetRigidbodies())
            out.push_back(rb.Get()->isKinematic);
        return out;
    }

    Humanoid body;
    TestRagdoll* ragdoll = nullptr;
    // MakeCharacter does not clear this, so a test that wants only the later events has to do so
    // itself.
    std::vector<std::string> events;
};

// Everything SimulateRagdoll changes is checked directly after the call, before a frame runs; only
// the fall itself needs time.
TEST_F(RagdollTest, GoingLimpHandsTheBonesToPhysicsOnceAndTheBodyFalls) {
    Floor(0.0f);
    MakeCharacter();
    Frame(1.0f / 60.0f);
    // Hips, chest and the two thighs. An assertion, because the comparisons with four flags below
    // rest on it.
    ASSERT_EQ(ragdoll->GetRigidbodies().size(), 4u);
    EXPECT_EQ(Kinematic(), std::vector<bool>(4, true)) << "animated bones are kinematic";
    EXPECT_EQ(ragdoll->GetBonesTransform().size(), 20u) << "the root and every bone below it";
    EXPECT_EQ(ragdoll->GetHipsTransform(), body.hips);

    ragdoll->SimulateRagdoll();
    // Going limp has no blend to wait for, so its completion is reported within the same call.
    EXPECT_EQ(events, (std::vector<std::string>{"simulate", "complete"}));
    EXPECT_TRUE(ragdoll->StateIs(State::Radolled));
    // An enabled animator would go on writing the bones that the bodies now move, and the root's
    // capsule would stand in the way of the falling parts.
    EXPECT_FALSE(body.root->GetComponent<Animator>()->GetEnabled());
    EXPECT_FALSE(body.root->GetComponent<engine::CapsuleCollider>()->GetEnabled());
    EXPECT_EQ(Kinematic(), std::vector<bool>(4, false));

    ragdoll->SimulateRagdoll();
    EXPECT_EQ(events.size(), 2u) << "a second call while limp does nothing";

    const float standing = body.chest->GetPosition().y;
    // 180 frames of 1/60 s give the body 3 s to fall and settle, which RagdollStabilized needs
    // below.
    for (int i = 0; i < 180; ++i)
        Frame(1.0f / 60.0f);
    EXPECT_LT(body.chest->GetPosition().y, standing - 0.5f) << "the upper body fell";
    EXPECT_GT(body.hips->GetPosition().y, -0.05f) << "the floor holds it";
    EXPECT_TRUE(ragdoll->RagdollStabilized());
}

// Activation alone does not make the body limp: the state is still Animated after MakeCharacter
// and changes only when a frame runs.
TEST_F(RagdollTest, SimulateOnStartGoesLimpInTheFirstFrame) {
    MakeCharacter(0.25f, true);
    EXPECT_TRUE(ragdoll->StateIs(State::Animated));
    Frame(1.0f / 60.0f);
    EXPECT_TRUE(ragdoll->StateIs(State::Radolled));
}

// The limp pose and the animated pose of the thigh are 90 degrees apart, so the angle left to the
// animated pose tells how much of the limp pose remains.
TEST_F(RagdollTest, TheBlendBackRunsAfterTheAnimationAndEndsAtTheBlendTime) {
    MakeCharacter(0.25f);
    Frame(0.05f);
    ragdoll->SimulateRagdoll();
    // Written after going limp, when the animator is off and cannot overwrite it, and with no
    // frame before PlayAnimator, so physics cannot move it before the blend takes it as its start.
    body.leftUpperLeg->SetLocalRotation(kLimp);
    // Drops the simulate and complete entries of going limp, so that the lists below hold the
    // blend's events alone.
    events.clear();

    ragdoll->PlayAnimator();
    EXPECT_EQ(events, std::vector<std::string>{"play"});
    // The state, the animator and the bodies switch within PlayAnimator; only the pose takes time.
    EXPECT_TRUE(ragdoll->StateIs(State::BlendingToAnimation));
    EXPECT_TRUE(body.root->GetComponent<Animator>()->GetEnabled());
    EXPECT_EQ(Kinematic(), std::vector<bool>(4, true));

    // 0.125 s in: the thigh lies halfway between the animated pose (written by this frame's animation) and the
    // limp one.
    Frame(0.0625f);
    Frame(0.0625f);
    // Half of 0.25 s leaves half of 90 degrees. It also shows that each frame blends from the
    // stored limp pose: if the second frame started from the first one's result, which is already
    // below 90, the angle would come out below 45.
    EXPECT_NEAR(Quaternion::Angle(body.leftUpperLeg->GetLocalRotation(), kAnimated), 45.0f, 0.5f);
    EXPECT_TRUE(ragdoll->StateIs(State::BlendingToAnimation));
    EXPECT_EQ(events, std::vector<std::string>{"play"});

    // Brings the total to 0.0625 + 0.0625 + 0.125 = 0.25 s, just the blend time. These lengths are
    // powers of two, so their sum is exact and the blend has to end in this frame, not the next.
    Frame(0.125f);
    EXPECT_TRUE(ragdoll->StateIs(State::Animated));
    EXPECT_EQ(events, (std::vector<std::string>{"play", "complete"}));
    EXPECT_NEAR(Quaternion::Angle(body.leftUpperLeg->GetLocalRotation(), kAnimated), 0.0f, 0.5f);
    // Runs past the end to show that a finished blend does not report itself again.
    Frame(0.125f);
    EXPECT_EQ(events.size(), 2u) << "the blend completes once";
}

// Neither length gives a usable blend weight: 0.05 / 0 is infinite and 0.05 / -1 is negative. Both
// have to end in the animated pose in the first frame.
TEST_F(RagdollTest, AZeroBlendTimeEndsTheBlendAtTheNextFrame) {
    for (const float blendTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(blendTime);
        // The size of events serves as a changing number for the name: 0 in the first round, then
        // 4, after simulate, complete, play and complete.
        body = Humanoid("Character" + std::to_string(events.size()));
        events.clear();
        MakeCharacter(blendTime);
        Frame(0.05f);
        ragdoll->SimulateRagdoll();
        body.leftUpperLeg->SetLocalRotation(kLimp);
        ragdoll->PlayAnimator();
        Frame(0.05f);
        EXPECT_TRUE(ragdoll->StateIs(State::Animated));
        EXPECT_EQ(events.back(), "complete");
        EXPECT_NEAR(Quaternion::Angle(body.leftUpperLeg->GetLocalRotation(), kAnimated), 0.0f, 0.5f);
    }
}

TEST_F(RagdollTest, TheGetUpStateFollowsWhetherTheBodyLiesOnItsBellyOrItsBack) {
    struct Case {
        const char* what;
        // World rotation given to the hips once the body is limp.
        Vector3 hipsEuler;
        const char* state;
        // What GetCharacterLieSide returns: 1 on the back, 0 on the belly.
        int side;
    };
    // Turning about x by an angle leaves the hips' up vector with a height of its cosine: 0.5 at
    // -60 degrees, -0.5 at 120 and 0 at 90. The last case pins down which side wins on the border.
    const Case cases[] = {
        {"hips up pointing up: face up", {-60.0f, 0.0f, 0.0f}, "FromBack", 1},
        {"hips up pointing down: face down", {120.0f, 0.0f, 0.0f}, "FromBelly", 0},
        {"hips up exactly level counts as face up", {90.0f, 0.0f, 0.0f}, "FromBack", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body = Humanoid("Character" + std::to_string(n++));
        MakeCharacter();
        Frame(0.05f);
        ragdoll->SimulateRagdoll();
        // Has to stand between the two calls: before SimulateRagdoll the animator is still
        // running, and PlayAnimator picks the get-up state from this rotation.
        body.hips->SetRotation(Quaternion::Euler(c.hipsEuler));
        EXPECT_EQ(ragdoll->GetCharacterLieSide(), c.side);
        ragdoll->PlayAnimator();
        Frame(0.05f);
        Animator* animator = body.root->GetComponent<Animator>();
        // Only 0.05 s after the call the cross-fade may still be running, and then the get-up is
        // the next state, not the current one.
        const engine::AnimatorStateInfo next = animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0)
                                                                           : animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(next.IsName(c.state));
    }
}

TEST_F(RagdollTest, EmptyGetUpNamesSkipTheCrossFadeButStillBlend) {
    MakeCharacter();
    // Emptying this one name is enough: the upright hips point up, which counts as lying on the
    // back, so PlayAnimator would use it.
    ragdoll->getUpFromBack = VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorState("");
    Frame(0.05f);
    ragdoll->SimulateRagdoll();
    ragdoll->PlayAnimator();
    Frame(0.05f);
    EXPECT_TRUE(body.root->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Stand"));
    // Together with the frame before, 0.3 s have passed, more than the 0.25 s of the blend, which
    // therefore does not depend on a get-up state.
    Frame(0.25f);
    EXPECT_TRUE(ragdoll->StateIs(State::Animated));
}

TEST_F(RagdollTest, TheRootStandsUpUnderTheLyingHipsOnTheFloorFacingTheBody) {
    struct Case {
        const char* what;
        float x;
        // Expected height of the root: the floor's top where there is one, otherwise the height of
        // the hips, 0.35.
        float rootY;
    };
    // The floor ends at x = 20.
    const Case cases[] = {{"on the floor at 0.2 m", 2.0f, 0.2f}, {"with no floor below", 30.0f, 0.35f}};
    Floor(0.2f);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body = Humanoid("Character" + std::to_string(n++));
        MakeCharacter();
        Frame(0.05f);
        ragdoll->SimulateRagdoll();
        // Lying face up along +X: head toward -X.
        body.hips->SetPosition({c.x, 0.35f, 1.0f});
        // Turning by 80 degrees about z points the hips' up vector to about (-0.98, 0.17, 0): the
        // head goes toward -X, and the small upward part still counts as face up.
        body.hips->SetRotation(Quaternion::Euler(0.0f, 0.0f, 80.0f));
        // World positions, taken because the bones are children of the root and would be carried
        // along when it moves.
        const Vector3 hipsBefore = body.hips->GetPosition();
        const Vector3 headBefore = body.head->GetPosition();
        ragdoll->PlayAnimator();
        const Transform& root = body.root->GetTransform();
        EXPECT_NEAR(root.GetPosition().x, c.x, 1e-4f);
        EXPECT_NEAR(root.GetPosition().z, 1.0f, 1e-4f);
        EXPECT_NEAR(root.GetPosition().y, c.rootY, 1e-3f);
        // The root has moved and turned by now, so the bones stay in place only if their world
        // pose is put back afterwards.
        EXPECT_TRUE(engine::test::Near(body.hips->GetPosition(), hipsBefore, 1e-4f)) << "the body stays put";
        EXPECT_TRUE(engine::test::Near(body.head->GetPosition(), headBefore, 1e-4f));
        Vector3 toHips = hipsBefore - headBefore;
        // The root stands upright, so only the level part of the direction can be matched. A dot
        // product above 0.999 allows about 2.5 degrees.
        toHips.y = 0.0f;
        EXPECT_GT(Vector3::Dot(root.GetForward(), toHips.Normalized()), 0.999f) << "facing from the head to the hips";
    }
}

// The parameter's effect is read from the state the animator ends in: Reset leads to Target only
// while the trigger Go is set.
TEST_F(RagdollTest, UpdateParameterSetsItsParameterOnlyAtItsChosenMoment) {
    using VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours::UpdateParameter;
    using Kind = engine::AnimatorControllerParameterType;
    GameObject* go = GameObject::Create("Animated");
    auto* animator = go->AddComponent<Animator>();
    animator->runtimeAnimatorController = engine::test::BuildController([](engine::AnimatorController& c) {
        c.parameters = {engine::test::Param("Go", Kind::Trigger), engine::test::Param("Speed", Kind::Float)};
        const auto state = [](const char* name) {
            return engine::test::State(name, engine::test::HoldClip(name, 1.0f, "", {}));
        };
        engine::AnimatorState reset = state("Reset");
        // Named here by type; the instance the test changes is fetched from the animator after its
        // first frame.
        reset.behaviours = {"UpdateParameter"};
        c.layers[0].states = {state("Idle"), reset, state("Target")};
        c.layers[0].transitions = {
            engine::test::Transition("Reset", "Target", {engine::test::Cond(engine::AnimatorConditionMode::If, "Go")})};
    });
    Frame(1.0f / 60.0f);
    auto* behaviour = animator->GetBehaviour<UpdateParameter>();
    ASSERT_NE(behaviour, nullptr);
    behaviour->type = Kind::Trigger;
    behaviour->parameter = "Go";
    // For a trigger, false means resetting it.
    behaviour->boolValue = false;

    struct Case {
        const char* what;
        UpdateParameter::Callback callback;
        const char* endState;
    };
    // On entering, Go is cleared before the transition can use it, so the animator stays in Reset.
    // With OnStateExit nothing touches Go on the way in, so the transition to Target is taken.
    const Case cases[] = {
        {"a trigger with false is reset on entering", UpdateParameter::Callback::OnStateEnter, "Reset"},
        {"another moment leaves the trigger set", UpdateParameter::Callback::OnStateExit, "Target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        behaviour->callback = c.callback;
        // Going through Idle makes each case enter Reset afresh, even when the case before ended
        // there.
        animator->Play("Idle");
        Frame(1.0f / 60.0f);
        // Set before Reset is played, so that the trigger is already up when the state is entered.
        animator->SetTrigger("Go");
        animator->Play("Reset");
        for (int i = 0; i < 3; ++i)
            Frame(1.0f / 60.0f);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.endState));
    }

    // The same instance is turned to a float parameter, which shows that its settings are read
    // when it acts.
    behaviour->type = Kind::Float;
    behaviour->parameter = "Speed";
    behaviour->floatValue = 2.5f;
    behaviour->callback = UpdateParameter::Callback::OnStateUpdate;
    animator->Play("Reset");
    // The first frame enters the state and the second gives it an update after entering.
    Frame(1.0f / 60.0f);
    Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
}

TEST_F(RagdollTest, UpdateParameterTakesItsSettingsFromTheControllerFile) {
    using VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours::UpdateParameter;
    // Two behaviours of one type sit on the same state with different fields, so each must get its
    // own instance and settings.
    const auto loaded = engine::AnimationAssetLoader::ParseController(R"({"name": "GetUp",
        "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Lying", "type": "Int"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Stand", "behaviours": [
            {"type": "UpdateParameter", "fields": {"callback": "OnStateEnter", "type": "Float", "floatValue": 3.5,
                                                   "parameter": {"name": "Speed", "nameHash": 174817312}}},
            {"type": "UpdateParameter", "fields": {"callback": "OnStateExit", "type": "Int", "intValue": 2,
                                                   "parameter": {"name": "Lying", "nameHash": -1}}}]}]}]})",
                                                                      "getup.controller.json", ".");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    auto* animator = GameObject::Create("Animated")->AddComponent<Animator>();
    animator->runtimeAnimatorController = loaded.asset;
    Frame(1.0f / 60.0f);
    // The animator is still in Idle, which has no behaviours, so nothing has written Speed yet.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    animator->Play("Stand");
    Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f) << "set on entering";
    ASSERT_EQ(animator->GetBehaviours().size(), 2u);
    // The list keeps the file's order, so index 1 is the exit behaviour. Its state is not left
    // here, so the test reads its fields instead of its effect.
    const auto* onExit = dynamic_cast<const UpdateParameter*>(animator->GetBehaviours()[1]);
    ASSERT_NE(onExit, nullptr);
    EXPECT_EQ(onExit->callback, UpdateParameter::Callback::OnStateExit);
    EXPECT_EQ(onExit->intValue, 2);
}

} // namespace
