// Body IK on a small humanoid in the animator's IK pass: the feet's ground ray and the capsule shortened on a
// step, the hand weights of the all-in-one IK and of HandsIK, the foot weights from animator curves; and the remote
// bodies: speeds, turning in place and the third-person weapon.

#include "player/Body/CharacterBody/RemoteBody.h"
#include "player/Body/CharacterIKSystem.h"
#include "player/Body/FootIK.h"
#include "player/Body/HandsIK.h"
#include "player/Body/RemoteBody.h"
#include "player/Body/RemoteBodyDuplicator.h"
#include "player/Body/RemoteBodyWeapon.h"
#include "player/PlayerTypes.h"

#include "BodyTestSupport.h"
#include "PlayerTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/platform/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::test::Humanoid;
using engine::test::Near;
namespace SM = VeloranFPSRuntime::SystemModules;

// The expected smoothing steps are worked out from this frame length: a rate of 10 per second
// moves 10 / 60, a sixth of the way, in one frame.
constexpr float kFrame = 1.0f / 60.0f;

/// The all-in-one IK with the velocity and capsule a test gives it.
class TestIK : public SM::CharacterIKSystem {
public:
    // A test sets this before it steps a frame; the override below hands it to the IK as the
    // character's velocity.
    Vector3 velocity;
    engine::Handle<engine::CapsuleCollider> capsule;
    Vector3 GetVelocity() const override { return velocity; }
    Animator* GetAnimator() const override { return GetGameObject().GetComponent<Animator>(); }
    engine::CapsuleCollider* GetCapsuleCollider() const override { return capsule.Get(); }
};

/// An animator on a humanoid playing one still state on an IK layer, with the given float parameters.
Animator* MakeIKAnimator(Humanoid& body, std::vector<std::string> floats = {}) {
    // The callers switch the root off before they come here, so the animator has its avatar and
    // controller by the time it is activated.
    auto* animator = body.root->AddComponent<Animator>();
    animator->avatar = Humanoid::MakeAvatar();
    animator->runtimeAnimatorController = engine::test::BuildController([&](engine::AnimatorController& c) {
        for (const std::string& f : floats)
            c.parameters.push_back(engine::test::Param(f, engine::AnimatorControllerParameterType::Float));
        // The IK components set their goals during the layer's IK pass; without this flag the
        // weights and positions the tests read back would not be set.
        c.layers[0].iKPass = true;
        // The clip holds the hips at one point, so the animated pose stands still and whatever
        // moves a goal comes from the IK.
        c.layers[0].states.push_back(
            engine::test::State("Still", engine::test::HoldClip("Still", 1.0f, "Hips", {0.0f, 1.0f, 0.0f})));
    });
    return animator;
}

/// A static box whose top face is at `top`, under (x, z).
void Ground(float top, float x = 0.0f, float z = 0.0f, float width = 0.15f) {
    GameObject* go = GameObject::Create("Ground");
    // The box is 1 m high, so its centre lies half a metre below the top: a top of 0.2 gives a
    // centre of -0.3. The default width of 0.15 keeps boxes at x -0.1 and 0.1 apart (-0.175 to
    // -0.025 and 0.025 to 0.175), so each foot can have ground of its own height.
    go->GetTransform().SetPosition({x, top - 0.5f, z});
    go->AddComponent<engine::BoxCollider>()->size = {width, 1.0f, 1.0f};
}

/// What the inventory has in hand, set by the test.
class FakeInventory : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IEquipmentSource {
public:
    // The item and the object are set separately, so a test can have an item equipped while its
    // object is still null.
    engine::Object* item = nullptr;
    engine::GameObject* object = nullptr;
    // Tests raise this themselves; raising it changes neither the item nor the object above.
    engine::Event<engine::Object*> equipStarted;
    engine::Object* GetEquippedItem() const override { return item; }
    engine::GameObject* GetEquippedObject() const override { return object; }
    engine::Event<engine::Object*>& OnEquipStarted() override { return equipStarted; }
    static void RegisterType() {
        engine::TypeRegistry::Register<FakeInventory, engine::Behaviour>("FakeInventory", "BodyIKTest.FakeInventory");
    }
};

// It has no fields of its own, so the tests tell two items apart by instance alone.
class ItemAsset : public engine::DataAsset {};

class BodyIKTest : public engine::test::AnimationTest {
protected:
    // GoogleTest builds the fixture anew for each test, so these registrations are repeated and
    // come before a test adds its components.
    BodyIKTest() {
        VeloranFPSRuntime::RegisterPlayerTypes();
        engine::TypeRegistry::Register<TestIK, SM::CharacterIKSystem>("TestIK", "BodyIKTest.TestIK");
    }

    // Builds the character while it is switched off and activates it last, so the IK starts with
    // its capsule and both feet already assigned. The velocity and the hand targets can be set
    // afterwards, as they are read while frames run.
    TestIK* MakeIK(Humanoid& body) {
        body.root->SetActive(false);
        MakeIKAnimator(body);
        auto* capsule = body.root->AddComponent<engine::CapsuleCollider>();
        // With its centre at 0.9 the capsule spans y 0 to 1.8, so its bottom is level with the
        // root.
        capsule->height = 1.8f;
        capsule->center = {0.0f, 0.9f, 0.0f};
        // The foot rays start inside the height of the character's own capsule, so on layer 0 they
        // could find the character instead of the ground.
        body.root->SetLayer(2); // the feet's rays see only layer 0
        auto* ik = body.root->AddComponent<TestIK>();
        ik->capsule = capsule;
        ik->leftFoot = body.leftFoot;
        ik->rightFoot = body.rightFoot;
        body.root->SetActive(true);
        return ik;
    }
};

// Each case places the ground just inside or just outside one end of the ray and reads the hit
// from the foot's IK weight after a single frame.
TEST_F(BodyIKTest, TheFootRayReachesFurtherAboveAndBelowTheSlowerTheCharacterMoves) {
    // The left foot stands at y 0.05 (x -0.1); standing, the leg distance is 1 / 0.8 = 1.25 m, so the ray runs from
    // 1.5 m above the foot to 0.625 m below it; at 1.2 m/s it is 0.5 m: 0.75 above to 0.25 below.
    struct Case {
        const char* what;
        float groundBelowFoot; // negative: above the foot
        float speed;
        bool hit;
    };
    // Both rays fit the leg distance plus 0.25 m above the foot and half the leg distance below
    // it: 1.25 gives 1.5 and 0.625, 0.5 gives 0.75 and 0.25. The distances in the cases lie 0.025
    // to 0.05 m from those ends.
    const Case cases[] = {
        {"standing, ground 0.6 m below", 0.6f, 0.0f, true},
        {"standing, ground 0.65 m below is out of reach", 0.65f, 0.0f, false},
        {"standing, ground 1.45 m above the foot is found", -1.45f, 0.0f, true},
        {"walking at 1.2 m/s, ground 0.2 m below", 0.2f, 1.2f, true},
        {"walking at 1.2 m/s, ground 0.3 m below is out of reach", 0.3f, 1.2f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop does not remove its ground boxes, so each case gets a place 10 m further on,
        // where an earlier box cannot be under the foot.
        x += 10.0f;
        Humanoid body("Character");
        body.root->GetTransform().SetPosition({x, 0.0f, 0.0f});
        TestIK* ik = MakeIK(body);
        ik->velocity = {0.0f, -3.0f, c.speed}; // the vertical part does not count
        // Read before the frame runs, so this is the height of the foot before the IK has moved
        // it.
        const float foot = body.leftFoot->GetPosition().y;
        // The narrow box is centred under the left foot at x - 0.1 and does not reach the right
        // one. For 0.6 m below, the top is at 0.05 - 0.6 = -0.55; for -1.45 it is at 1.5.
        Ground(foot - c.groundBelowFoot, x - 0.1f);
        Frame(kFrame);
        Animator* animator = body.root->GetComponent<Animator>();
        // The weight is already full or zero after one frame; it does not fade as the hand weight
        // does.
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), c.hit ? 1.0f : 0.0f);
        if (c.hit) {
            EXPECT_NEAR(ik->GetLeftFootY(), foot - c.groundBelowFoot + 0.125f, 1e-3f) << "the offset above the ground";
            // The goal moves the foot straight up or down and keeps its x and z. In the first case
            // it is (9.9, -0.425, 0), with -0.425 = -0.55 + 0.125.
            EXPECT_TRUE(Near(animator->GetIKPosition(AvatarIKGoal::LeftFoot),
                             {x - 0.1f, foot - c.groundBelowFoot + 0.125f, 0.0f}, 1e-3f));
        }
    }
}

// Walks through standing, moving and standing again on the same step, to show that the capsule
// shrinks and that its full height comes back.
TEST_F(BodyIKTest, StandingWithOneFootOnAStepShortensTheCapsuleUntilTheCharacterWalks) {
    Humanoid body;
    TestIK* ik = MakeIK(body);
    Ground(0.2f, -0.1f); // the left foot's step
    Ground(0.0f, 0.1f);
    for (int i = 0; i < 3; ++i) // the feet, then the capsule a frame later
        Frame(kFrame);
    // The feet's difference is that of the ground, 0.2 - 0.0, because the same offset above the
    // ground is added to both and cancels out.
    EXPECT_NEAR(ik->GetFootDelta(), 0.2f, 1e-3f);
    auto* capsule = body.root->GetComponent<engine::CapsuleCollider>();
    // The capsule loses more than the difference between the feet: 0.35 m for a step of 0.2 m,
    // which leaves 1.45 m.
    EXPECT_NEAR(capsule->height, 1.8f - 0.35f, 1e-3f);

    ik->velocity = {0.1f, 0.0f, 0.0f};
    Frame(kFrame);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f) << "moving at 0.1 m/s restores the stored height";
    // 0.05 m/s still counts as standing while 0.1 does not, so the limit lies between the two; the
    // capsule shrinks again within one frame.
    ik->velocity = {0.0f, 0.0f, 0.05f};
    Frame(kFrame);
    EXPECT_LT(capsule->height, 1.8f);
}

// The hand weight is shared: it rises while both targets are set and falls as soon as one is
// missing.
TEST_F(BodyIKTest, CharacterIKFadesTheHandsInWithBothTargetsAndOutWithOne) {
    Humanoid body;
    TestIK* ik = MakeIK(body);
    GameObject* left = GameObject::Create("LeftGrip");
    left->GetTransform().SetPosition({-0.3f, 1.2f, 0.4f});
    GameObject* right = GameObject::Create("RightGrip");
    right->GetTransform().SetPosition({0.3f, 1.2f, 0.4f});
    ik->leftHandTarget = &left->GetTransform();
    ik->rightHandTarget = &right->GetTransform();
    Animator* animator = body.root->GetComponent<Animator>();
    float previous = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frame(kFrame);
        // The weight must grow in each of the 90 frames, so it has to approach 1 without arriving.
        // A linear ramp that reached 1 earlier would stop growing and fail here.
        ASSERT_GT(ik->GetHandWeight(), previous);
        previous = ik->GetHandWeight();
    }
    EXPECT_GT(previous, 0.9f);

    // The right hand loses its weight in the very next frame, while the left keeps its target and
    // follows the shared weight down.
    ik->rightHandTarget = nullptr;
    for (int i = 0; i < 5; ++i) {
        Frame(kFrame);
        ASSERT_LT(ik->GetHandWeight(), previous) << "one target fades the weight toward 0";
        previous = ik->GetHandWeight();
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), previous);
        EXPECT_TRUE(Near(animator->GetIKPosition(AvatarIKGoal::LeftHand), left->GetTransform().GetPosition(), 1e-5f))
            << "the hand still steers to its target";
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    }
}

// Unlike the shared weight of the all-in-one IK, each hand here has its own weight. The weight
// acts at once, and the goal's position is what is smoothed.
TEST_F(BodyIKTest, HandsIKSmoothsEachHandTowardItsTargetAtItsWeight) {
    Humanoid body;
    body.root->SetActive(false);
    Animator* animator = MakeIKAnimator(body);
    auto* hands = body.root->AddComponent<SM::HandsIK>();
    body.root->SetActive(true);
    GameObject* grip = GameObject::Create("Grip");
    grip->GetTransform().SetPosition({-0.2f, 1.5f, 0.6f});
    hands->leftHandTarget = &grip->GetTransform();
    hands->leftHandWeight = 0.5f;
    hands->rightHandWeight = 0.8f; // no target: untouched

    // Taken before the first frame, while no IK has pulled the hand: this is the point from which
    // the goal starts its way to the grip.
    const Vector3 animated = body.leftHand->GetPosition();
    Frame(kFrame);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    // 10 per second for 1/60 s: a sixth of the way from the animated hand.
    const Vector3 first = animated + (grip->GetTransform().GetPosition() - animated) / 6.0f;
    EXPECT_TRUE(Near(hands->GetLeftHandIKPosition(), first, 1e-4f));
    for (int i = 0; i < 120; ++i)
        Frame(kFrame);
    // If a sixth of the remaining gap closes each frame, (5/6) to the power of 121 leaves about
    // 3e-10 of it, far below the tolerance.
    EXPECT_TRUE(Near(hands->GetLeftHandIKPosition(), grip->GetTransform().GetPosition(), 1e-3f));

    hands->leftHandWeight = 0.0f;
    Frame(kFrame);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);

    // Unset, then set again: the goal starts over from the animated hand, not from where it was.
    hands->leftHandWeight = 1.0f;
    // The frame without a target is what resets the goal. Without it the goal would still be at
    // the grip, and the check for a sixth of the way would fail.
    hands->leftHandTarget = nullptr;
    Frame(kFrame);
    // With no target the hand carries no IK weight in that frame, so the bone shows the animated
    // pose again.
    const Vector3 animatedNow = body.leftHand->GetPosition();
    hands->leftHandTarget = &grip->GetTransform();
    Frame(kFrame);
    EXPECT_TRUE(Near(hands->GetLeftHandIKPosition(),
                     animatedNow + (grip->GetTransform().GetPosition() - animatedNow) / 6.0f, 2e-3f));
}

// The test sets the two parameters by hand in place of animation curves; the component passes
// their values on as the feet's weights without scaling or smoothing.
TEST_F(BodyIKTest, FootIKWeighsEachFootByItsCurveAndNeedsBothParameters) {
    Humanoid body;
    body.root->SetActive(false);
    // Nothing here tells the component which parameters to read, so these names have to match the
    // ones it looks up.
    Animator* animator = MakeIKAnimator(body, {"Left Foot IK Weight", "Right Foot IK Weight"});
    auto* feet = body.root->AddComponent<SM::FootIK>();
    body.root->SetActive(true);
    // A box 1 m wide spans x -0.5 to 0.5 and so lies under both feet.
    Ground(0.0f, 0.0f, 0.0f, 1.0f);
    animator->SetFloat("Left Foot IK Weight", 0.75f);
    animator->SetFloat("Right Foot IK Weight", 0.25f);
    Frame(kFrame);
    EXPECT_TRUE(feet->IsActive());
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.75f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.25f);
    // The ground's top is at 0, so the goal is just the offset of 0.125 above it.
    EXPECT_NEAR(animator->GetIKPosition(AvatarIKGoal::LeftFoot).y, 0.125f, 1e-4f);

    Humanoid other("Other");
    other.root->SetActive(false);
    // With one of the two parameters missing the whole component stays inactive, not just the
    // right foot.
    MakeIKAnimator(other, {"Left Foot IK Weight"});
    auto* lacking = other.root->AddComponent<SM::FootIK>();
    other.root->SetActive(true);
    Frame(kFrame);
    EXPECT_FALSE(lacking->IsActive()) << "the right foot's parameter is missing";
}

// The grips come from the dictionary entry of the equipped item. The hands get their weight when
// the item has an entry and the inventory also has an object for it.
TEST_F(BodyIKTest, TheRemoteWeaponHoldsBothHandsOnTheEquippedItemsGripsOnly) {
    // The fixture does not register this type, so each test that adds the fake inventory does so
    // first.
    FakeInventory::RegisterType();
    Humanoid body;
    body.root->SetActive(false);
    Animator* animator = MakeIKAnimator(body);
    // The inventory is not handed to the weapon view, which has to find it by itself; here both
    // are on the same object.
    auto* inventory = body.root->AddComponent<FakeInventory>();
    GameObject* rifle = GameObject::Create("Rifle");
    GameObject* left = GameObject::Create("LeftGrip");
    left->GetTransform().SetParent(&rifle->GetTransform(), false);
    // This sets the world position after parenting, so it is the very point the hand's goal is
    // compared with.
    left->GetTransform().SetPosition({-0.1f, 1.3f, 0.5f});
    GameObject* right = GameObject::Create("RightGrip");
    right->GetTransform().SetParent(&rifle->GetTransform(), false);
    right->GetTransform().SetPosition({0.1f, 1.25f, 0.3f});
    ItemAsset rifleItem, knifeItem;
    auto* view = body.root->AddComponent<SM::RemoteBodyWeapon>();
    SM::RemoteBodyWeapon::WeaponSettings settings;
    settings.weapon = rifle;
    settings.leftHandTarget = &left->GetTransform();
    settings.rightHandTarget = &right->GetTransform();
    view->weaponDictionary.Add(engine::AssetRef<engine::DataAsset>(&rifleItem), settings);
    body.root->SetActive(true);
    // Its presence is all that counts: the hands go to the grips of the third-person rifle, not to
    // this object.
    GameObject* firstPerson = GameObject::Create("FirstPersonRifle");

    struct Case {
        const char* what;
        engine::Object* item;
        GameObject* object;
        float weight;
    };
    // The rifle comes first so that the later cases must bring the weight down from 1 to 0 in one
    // frame; starting from 0 they would prove nothing.
    const Case cases[] = {
        {"the rifle in hand", &rifleItem, firstPerson, 1.0f},
        {"an item without an entry", &knifeItem, firstPerson, 0.0f},
        {"no first-person object yet", &rifleItem, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory->item = c.item;
        inventory->object = c.object;
        Frame(kFrame);
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), c.weight);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), c.weight);
        if (c.weight > 0.0f) {
            EXPECT_TRUE(
                Near(animator->GetIKPosition(AvatarIKGoal::RightHand), right->GetTransform().GetPosition(), 1e-5f));
        }
    }
}

// ---- remote bodies, on a player whose velocity and states the test sets.

using player_test::ScriptedController;

// The body is a child of the player, so turning the player carries it along, and a body that is to
// keep its world facing has to turn back against its parent. The constructor leaves the body
// switched off, and each test activates it once its component is set up.
class RemoteBodyTest : public player_test::PlayerTest {
protected:
    RemoteBodyTest() {
        // The type has to be registered before the player is built with it.
        ScriptedController::RegisterType();
        Floor();
        player = MakePlayer<ScriptedController>();
        bodyObject = GameObject::Create("Body");
        bodyObject->GetTransform().SetParent(&player->GetTransform(), false);
        bodyObject->SetActive(false);
        animator = bodyObject->AddComponent<Animator>();
        using T = engine::AnimatorControllerParameterType;
        animator->runtimeAnimatorController = engine::test::BuildController([](engine::AnimatorController& c) {
            // The names and types are those the bodies write to. The jump is a trigger and the
            // turn axis an integer, which is -1, 0 or 1 in these tests.
            c.parameters = {engine::test::Param("Speed", T::Float),      engine::test::Param("Direction", T::Float),
                            engine::test::Param("IsGrounded", T::Bool),  engine::test::Param("IsCrouched", T::Bool),
                            engine::test::Param("IsCrouching", T::Bool), engine::test::Param("IsJumped", T::Trigger),
                            engine::test::Param("TurnAxis", T::Int)};
            // The weapon settings in the last test name this state, so the two names have to
            // agree.
            c.layers[0].states.push_back(engine::test::State("Still", engine::test::HoldClip("Still", 1.0f, "", {})));
        });
    }

    // Adds a new component on each call, so call it once per test; its values are set before
    // activation.
    SM::RemoteBody* MakeBody(float tolerance, float duration) {
        auto* body = bodyObject->AddComponent<SM::RemoteBody>();
        body->controller = player;
        body->angleTolerance = tolerance;
        body->rotateDuration = duration;
        bodyObject->SetActive(true);
        return body;
    }
    /// Turns the player (and so its view) about the vertical axis.
    void Look(float yaw) { player->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f}); }
    // The yaw in world space, from -180 to 180 and positive to the right, so it compares directly
    // with the angle given to Look.
    float BodyYaw() const {
        const Vector3 f = bodyObject->GetTransform().GetForward();
        return Vector3::SignedAngle(Vector3::Forward(), f, Vector3::Up());
    }

    ScriptedController* player = nullptr;
    GameObject* bodyObject = nullptr;
    Animator* animator = nullptr;
};

// Looks past the tolerance of 30 degrees and checks the first frame, the second and the end of the
// turn.
TEST_F(RemoteBodyTest, TurningInPlaceSetsTheTurnAxisOfTheNewFacingForOneFrame) {
    struct Case {
        const char* what;
        float from, to;
        int axis;
    };
    // In the last case -150 - 170 = -320, which is the same as +40: past the tolerance, and to the
    // right.
    const Case cases[] = {
        {"a look to the right turns right", 0.0f, 60.0f, 1},
        {"a look to the left turns left", 0.0f, -60.0f, -1},
        {"after a right turn, a look back left turns left", 60.0f, 0.0f, -1},
        {"across the back: the short way round", 170.0f, -150.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one body, so each starts from the facing the previous one ended with.
        SM::RemoteBody* body = bodyObject->GetComponent<SM::RemoteBody>();
        if (!body) body = MakeBody(30.0f, 0.2f);
        Look(c.from);
        engine.RunFrames(30);
        // Within the tolerance the body may rest off the view, so up to 30 degrees, and 1 for
        // rounding, are accepted here.
        ASSERT_NEAR(Vector3::Angle(body->GetFacing(), player->GetTransform().GetForward()), 0.0f, 31.0f);
        if (Vector3::Angle(body->GetFacing(), player->GetTransform().GetForward()) > 1.0f) {
            // Bring the body round to the start first.
            engine.RunFrames(30);
        }
        Look(c.to);
        // Steps exactly one frame, because the turn axis is set for a single frame and would be
        // back at 0 after two.
        engine.StepWithoutFixedStep();
        EXPECT_EQ(animator->GetInteger("TurnAxis"), c.axis);
        EXPECT_TRUE(body->IsTurning());
        engine.StepWithoutFixedStep();
        EXPECT_EQ(animator->GetInteger("TurnAxis"), 0) << "only the turn's first frame";
        // A turn of 0.2 s takes 12 frames at 60 per second, so 20 are enough to finish it.
        engine.RunFrames(20);
        EXPECT_FALSE(body->IsTurning());
        EXPECT_NEAR(Vector3::Angle(bodyObject->GetTransform().GetForward(), player->GetTransform().GetForward()), 0.0f,
                    0.5f);
    }
}

TEST_F(RemoteBodyTest, TheBodyStaysPutWithinTheToleranceAndFollowsWhileMoving) {
    MakeBody(45.0f, 0.2f);
    engine.RunFrames(2);
    // 30 degrees are less than the tolerance of 45, so no turn starts. To stay at 0 in the world
    // the body has to stand at -30 relative to the player.
    Look(30.0f);
    engine.RunFrames(10);
    EXPECT_NEAR(BodyYaw(), 0.0f, 0.01f) << "the body keeps its world facing while the view turns a little";
    EXPECT_EQ(animator->GetInteger("TurnAxis"), 0);
    // Moving lifts the tolerance: the body takes on the full 30 degrees in one frame and without a
    // timed turn.
    player->moving = true;
    engine.RunFrames(1);
    EXPECT_NEAR(BodyYaw(), 30.0f, 0.01f) << "moving, it follows the controller";
}

TEST_F(RemoteBodyTest, AZeroToleranceNeverTurnsAndAZeroDurationTurnsAtOnce) {
    // A tolerance of 0 switches turning in place off; it does not mean that the smallest look
    // starts a turn.
    SM::RemoteBody* body = MakeBody(0.0f, 0.0f);
    engine.RunFrames(2);
    Look(120.0f);
    engine.RunFrames(5);
    EXPECT_FALSE(body->IsTurning());
    EXPECT_EQ(animator->GetInteger("TurnAxis"), 0);
    EXPECT_NEAR(BodyYaw(), 120.0f, 0.01f) << "without turning the body just rides on its parent";

    body->angleTolerance = 10.0f;
    engine.RunFrames(2); // takes up the view as its facing
    // From 120 to 60 is 60 degrees to the left, past the new tolerance of 10, hence the axis of
    // -1.
    Look(60.0f);
    engine.StepWithoutFixedStep();
    EXPECT_EQ(animator->GetInteger("TurnAxis"), -1);
    EXPECT_NEAR(BodyYaw(), 60.0f, 0.01f) << "a duration of 0 completes the turn in its first frame";
    engine.StepWithoutFixedStep();
    EXPECT_FALSE(body->IsTurning());
}

TEST_F(RemoteBodyTest, SpeedsFollowTheControllerAndAtTheStandingLimitDropAtOnce) {
    SM::RemoteBody* body = MakeBody(0.0f, 0.0f);
    player->velocity = {1.0f, 0.0f, 2.0f};
    // One second is enough for the smoothed speeds to settle within 1e-3. Forward speed ends up in
    // y and sideways speed in Direction.
    engine.RunFrames(60);
    EXPECT_NEAR(body->GetDeltaVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(animator->GetFloat("Direction"), 1.0f, 1e-3f);
    // Exactly at the limit still counts as standing, and the speeds go to zero in one step instead
    // of being smoothed down.
    player->velocity = {0.0f, 0.0f, SM::RemoteBody::VELOCITY_RATIO};
    engine.StepWithoutFixedStep();
    EXPECT_EQ(body->GetDeltaVelocity(), Vector3::Zero());
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(RemoteBodyTest, TheCharacterBodyAndItsDuplicateFollowTheControllerInTheBodysAxes) {
    // This is a different class from the SM::RemoteBody of the other tests, though the short name
    // is the same.
    auto* body = bodyObject->AddComponent<VeloranFPSRuntime::RemoteBody>();
    body->controller = player;
    bodyObject->SetActive(true);
    GameObject* shadow = GameObject::Create("Shadow");
    shadow->SetActive(false);
    auto* shadowAnimator = shadow->AddComponent<Animator>();
    // Both animators play the same controller, but each keeps its own parameter values, so the
    // duplicate's have to be carried over.
    shadowAnimator->runtimeAnimatorController = animator->runtimeAnimatorController;
    shadow->AddComponent<SM::RemoteBodyDuplicator>()->target = body;
    shadow->SetActive(true);
    // The player still faces +Z. A velocity along +X is sideways for the player but straight ahead
    // for the body, so it must show up in y and leave x at 0.
    bodyObject->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // the body faces +X
    player->velocity = {3.0f, 0.0f, 0.0f};
    engine.RunFrames(1);
    // 0.9 per second for one frame: 1.5 % of the way.
    EXPECT_NEAR(body->GetDeltaVelocity().y, 3.0f * 0.9f / 60.0f, 1e-4f);
    // Ten seconds at 1.5 % per frame leave about 0.985 to the power of 600, or 0.0001 of the gap,
    // well within the tolerance.
    engine.RunFrames(600);
    EXPECT_NEAR(body->GetDeltaVelocity().y, 3.0f, 0.01f);
    EXPECT_NEAR(body->GetDeltaVelocity().x, 0.0f, 0.01f);
    EXPECT_NEAR(shadowAnimator->GetFloat("Speed"), body->GetDeltaVelocity().y, 0.05f);
    EXPECT_TRUE(shadowAnimator->GetBool("IsGrounded"));
    player->SetEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(body->GetDeltaVelocity(), Vector3::Zero()) << "a switched-off controller stops the body at once";
}

TEST_F(RemoteBodyTest, TheThirdPersonWeaponOfTheItemBeingEquippedIsShown) {
    FakeInventory::RegisterType();
    // This time the inventory is on the player, the body's parent, and the view has to find it
    // from there.
    auto* inventory = player->GetGameObject().AddComponent<FakeInventory>();
    ItemAsset rifle, pistol, knife;
    // Makes a weapon under the body with a left grip alone and returns its settings; the right
    // hand's target stays at its default.
    const auto weapon = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetParent(&bodyObject->GetTransform(), false);
        GameObject* grip = GameObject::Create(std::string(name) + "Grip");
        grip->GetTransform().SetParent(&go->GetTransform(), false);
        grip->GetTransform().SetLocalPosition({0.1f, 1.2f, 0.5f});
        SM::RemoteBodyWeapon::WeaponSettings s;
        s.weapon = go;
        s.animatorState = VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorState("Still");
        s.leftHandTarget = &grip->GetTransform();
        return s;
    };
    auto* view = bodyObject->AddComponent<SM::RemoteBodyWeapon>();
    view->weaponDictionary.Add(engine::AssetRef<engine::DataAsset>(&rifle), weapon("Rifle"));
    view->weaponDictionary.Add(engine::AssetRef<engine::DataAsset>(&pistol), weapon("Pistol"));
    bodyObject->SetActive(true);
    // Reads each weapon's own active flag, in the order rifle, pistol, whatever the state of its
    // parents.
    const auto shown = [&] {
        std::vector<bool> out;
        for (const char* name : {"Rifle", "Pistol"})
            out.push_back(bodyObject->GetTransform().Find(name)->GetGameObject().GetActiveSelf());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false})) << "all hidden at first";
    // No frame runs between the event and the check, so the view must react within the call. The
    // inventory's item is still null, so the choice comes from the event's argument.
    inventory->equipStarted.Raise(&pistol);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
    inventory->equipStarted.Raise(&knife);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false})) << "an item without an entry shows none";
    inventory->equipStarted.Raise(&rifle);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
    EXPECT_NE(view->GetInventorySystem(), nullptr);
}

} // namespace
