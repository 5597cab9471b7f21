// Joints: a ragdoll of capsules settling on the floor, breaking by force and by torque, and the hinge and
// character joint limits.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

namespace engine::test {
namespace {

// Stores each reported break, so a test can check both the value and that the report came once.
class BreakRecorder : public Behaviour {
public:
    std::vector<float> forces;
    void OnJointBreak(float force) override { forces.push_back(force); }
};

class JointTest : public PhysicsTest {
protected:
    /// A capsule bone from `from` to `to` (world), radius `r`, with a rigid body.
    Rigidbody* Bone(const std::string& name, const Vector3& from, const Vector3& to, float r, float mass) {
        // The bone's centre lies halfway between the two points, and its local Y axis is turned
        // onto the line joining them. The points must differ, since their difference gives the
        // direction.
        GameObject* go = GameObject::Create(name);
        const Vector3 axis = to - from;
        go->GetTransform().SetPositionAndRotation((from + to) * 0.5f, Quaternion::FromToRotation(Vector3::Up(), axis));
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = r;
        // The height includes both round ends, so the cap centres land on `from` and `to`. The
        // pelvis, 0.3 m between its points with radius 0.15, gets a height of 0.6.
        capsule->height = axis.Magnitude() + 2.0f * r;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    /// Joins `child` to `parent` at the world point `at`, twisting about the child's length.
    CharacterJoint* Join(Rigidbody& child, Rigidbody& parent, const Vector3& at) {
        auto* j = child.GetGameObject().AddComponent<CharacterJoint>();
        j->connectedBody = &parent;
        // The anchor is kept in the child's local space, so the child must already be in its
        // starting pose when the world point is converted.
        j->anchor = child.GetTransform().InverseTransformPoint(at);
        // Local up is the bone's length, because Bone turned that axis onto it.
        j->axis = Vector3::Up();
        j->swingAxis = Vector3::Forward();
        return j;
    }
    /// Turn of `rb` about world `axis` since `start`, degrees, signed.
    static float TurnAbout(const Rigidbody& rb, const Quaternion& start, const Vector3& axis) {
        // Multiplying by the inverse of the start on the right leaves the turn in world space. The
        // angle carries no direction of its own: a turn of -60° about Z may come back as 60° about
        // -Z, and the dot product restores the sign. The full angle is returned whatever its axis,
        // so the result means something only when the body turned about `axis`.
        const AngleAxisRotation aa = (rb.GetRotation() * Quaternion::Inverse(start)).ToAngleAxis();
        return Vector3::Dot(aa.axis, axis) >= 0.0f ? aa.degrees : -aa.degrees;
    }
};

TEST_F(JointTest, RagdollFallsAndSettlesOnTheFloor) {
    Floor();
    const float h = 2.0f;
    Rigidbody* pelvis = Bone("Pelvis", {0.0f, h, 0.0f}, {0.0f, h + 0.3f, 0.0f}, 0.15f, 10.0f);
    Rigidbody* chest = Bone("Chest", {0.0f, h + 0.4f, 0.0f}, {0.0f, h + 0.9f, 0.0f}, 0.18f, 15.0f);
    Rigidbody* leftLeg = Bone("LeftLeg", {-0.15f, h - 0.1f, 0.0f}, {-0.15f, h - 0.9f, 0.1f}, 0.08f, 5.0f);
    Rigidbody* rightLeg = Bone("RightLeg", {0.15f, h - 0.1f, 0.0f}, {0.25f, h - 0.9f, -0.1f}, 0.08f, 5.0f);
    // Each anchor sits in the gap between two bones: the pelvis line ends at 2.3 and the chest
    // line starts at 2.4, so they join at 2.35.
    std::vector<CharacterJoint*> joints{Join(*chest, *pelvis, {0.0f, h + 0.35f, 0.0f}),
                                        Join(*leftLeg, *pelvis, {-0.15f, h - 0.05f, 0.0f}),
                                        Join(*rightLeg, *pelvis, {0.15f, h - 0.05f, 0.0f})};
    pelvis->AddTorque({30.0f, 0.0f, 20.0f}, ForceMode::Impulse); // fall untidily
    const std::vector<Rigidbody*> bones{pelvis, chest, leftLeg, rightLeg};
    // Where each joint's anchor sits in its parent's frame.
    const auto anchorInParent = [](const CharacterJoint& j) {
        // The connected body is dereferenced without a check, so the lambda may be used only while
        // the parent exists.
        const Rigidbody& parent = *j.connectedBody.Get();
        const Vector3 anchor = j.GetTransform().TransformPoint(j.anchor);
        // Taking out the parent's position and rotation gives a point that stays constant while
        // the joint holds, however the ragdoll tumbles. Comparing world positions would say
        // nothing, since all the bones move.
        return Quaternion::Inverse(parent.GetRotation()) * (anchor - parent.GetPosition());
    };
    std::vector<Vector3> before;
    for (const CharacterJoint* j : joints)
        before.push_back(anchorInParent(*j));
    Steps(400); // 8 s
    for (Rigidbody* rb : bones) {
        SCOPED_TRACE(rb->GetGameObject().GetName());
        EXPECT_TRUE(rb->IsSleeping() || rb->GetVelocity().Magnitude() < 0.05f);
        EXPECT_LT(rb->GetAngularVelocity().Magnitude(), 0.1f);
        EXPECT_GT(rb->GetPosition().y, 0.0f);
        // The bones' centres start between 1.5 m (the legs) and 2.65 m (the chest), so a height
        // below 0.5 m shows that the whole ragdoll came down.
        EXPECT_LT(rb->GetPosition().y, 0.5f) << "lies on the floor";
    }
    // The joints held: each anchor is still where its parent had it.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        ASSERT_TRUE(joints[i]->IsActing());
        // A drift of up to 5 cm is accepted, which leaves room for solver error but not for a
        // joint that came apart.
        EXPECT_NEAR((anchorInParent(*joints[i]) - before[i]).Magnitude(), 0.0f, 0.05f);
    }
}

TEST_F(JointTest, BreaksWhenTheForceOrTorqueIsTooLarge) {
    // A 10 kg box held to the world: its weight, 98 N, pulls on the joint; held 1 m to the side, its weight also
    // twists the joint by 98 N·m.
    struct Case {
        const char* label;
        float breakForce;
        float breakTorque;
        Vector3 anchor;
        bool breaks;
        float atLeast; // the reported force or torque exceeds the limit that broke it
    };
    const float inf = Physics::kInfinity;
    // The limits lie well to either side of the 98 N load. With the anchor at the centre the
    // weight has no lever arm, so a torque limit of 50 holds; 1 m to the side the torque is about
    // 98 and the same limit breaks.
    const Case cases[] = {
        {"strong enough", 200.0f, inf, Vector3::Zero(), false, 0.0f},
        {"too weak", 50.0f, inf, Vector3::Zero(), true, 50.0f},
        {"torque is fine at the centre", inf, 50.0f, Vector3::Zero(), false, 0.0f},
        {"torque breaks it off centre", inf, 50.0f, {-1.0f, 0.0f, 0.0f}, true, 50.0f},
        {"strong in both", 200.0f, 200.0f, {-1.0f, 0.0f, 0.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new engine for each case keeps bodies and joints of earlier cases out. It must exist
        // before the box is created, and the loop steps it directly instead of calling Steps().
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Rigidbody* box = Crate("Box", {0.0f, 5.0f, 0.0f}, Vector3::One(), 10.0f);
        // No connected body is set, which fixes the box to the world.
        auto* joint = box->GetGameObject().AddComponent<FixedJoint>();
        joint->anchor = c.anchor;
        joint->breakForce = c.breakForce;
        joint->breakTorque = c.breakTorque;
        auto* recorder = box->GetGameObject().AddComponent<BreakRecorder>();
        // Breaking destroys the joint, so the handle is what tells whether it still exists. The
        // raw pointer may be used only in the branch where the joint holds.
        const Handle<FixedJoint> handle(joint);
        for (int i = 0; i < 30; ++i)
            fresh.StepWithFixedSteps(1);
        if (c.breaks) {
            ASSERT_EQ(recorder->forces.size(), 1u);
            EXPECT_GT(recorder->forces[0], c.atLeast);
            // Twice the weight is the upper bound, so the reported value must be of the size of
            // the real load and not merely above the limit.
            EXPECT_LT(recorder->forces[0], 2.0f * 98.1f);
            EXPECT_FALSE(handle) << "a broken joint is destroyed";
            // A free fall of 1 m takes about 0.45 s, so the joint has to break early in the run
            // for the box to get this low.
            EXPECT_LT(box->GetPosition().y, 4.0f) << "and the box falls";
        } else {
            EXPECT_TRUE(recorder->forces.empty());
            ASSERT_TRUE(handle);
            EXPECT_NEAR(box->GetPosition().y, 5.0f, 0.02f);
            // At rest the joint carries exactly the weight, 10 × 9.81 = 98.1 N upwards. Its torque
            // is that force times the anchor's distance: zero at the centre, 98.1 N·m at 1 m.
            EXPECT_NEAR(joint->GetCurrentForce().y, 98.1f, 1.0f);
            EXPECT_NEAR(joint->GetCurrentTorque().Magnitude(), c.anchor.Magnitude() * 98.1f, 2.0f);
        }
    }
}

TEST_F(JointTest, HingeTurnsAboutItsAxisWithinItsLimits) {
    struct Case {
        float torque; // about world Z, N·m
        bool useLimits;
        float expectedAngle;
    };
    // Unequal limits of -60° and 30° expose a swapped sign or swapped limits. The zero torque case
    // shows that the limits alone do not move the door. The free case does not read expectedAngle.
    const Case cases[] = {{20.0f, true, 30.0f}, {-20.0f, true, -60.0f}, {0.0f, true, 0.0f}, {5.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "torque " << c.torque << (c.useLimits ? " limited" : " free"));
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Rigidbody* door = Crate("Door", {0.0f, 5.0f, 0.0f}, {0.2f, 2.0f, 1.0f});
        door->useGravity = false;
        // The drag takes speed out of the door, which helps it come to rest against a limit before
        // the angle is read.
        door->angularDrag = 2.0f;
        auto* hinge = door->GetGameObject().AddComponent<HingeJoint>();
        hinge->axis = Vector3::Forward();
        hinge->useLimits = c.useLimits;
        hinge->minLimit = -60.0f;
        hinge->maxLimit = 30.0f;
        const Quaternion start = door->GetRotation();
        for (int i = 0; i < 120; ++i) {
            // The torque is applied again before every step, so the door is still pressed against
            // its limit when it is measured.
            door->AddTorque({0.0f, 0.0f, c.torque});
            fresh.StepWithFixedSteps(1);
        }
        const float turned = TurnAbout(*door, start, Vector3::Forward());
        if (c.useLimits) {
            EXPECT_NEAR(turned, c.expectedAngle, 4.0f);
            // The hinge's own angle must agree in sign and size with the one measured from the
            // body's rotation.
            EXPECT_NEAR(hinge->GetAngle(), turned, 1.0f);
        } else {
            // A free door may pass a full turn, which a rotation cannot count, so its speed is
            // checked instead of its angle.
            EXPECT_GT(Mathf::Abs(door->GetAngularVelocity().z), 0.5f) << "turns freely";
        }
        EXPECT_NEAR((door->GetPosition() - Vector3(0.0f, 5.0f, 0.0f)).Magnitude(), 0.0f, 0.01f) << "about its anchor";
        const Vector3 axisNow = door->GetRotation() * Vector3::Forward();
        // The door's local Z must still point along world Z. Any tilt away from the hinge axis
        // would bring this component below 1.
        EXPECT_NEAR(axisNow.z, 1.0f, 1e-3f) << "only about the hinge axis";
    }
}

TEST_F(JointTest, CharacterJointTwistStaysWithinItsAsymmetricLimits) {
    struct Case {
        float torque; // about the twist axis (world X)
        float expected;
    };
    // Equal and opposite torques must stop at 50° and -10°, so limits applied symmetrically or
    // with the wrong sign would fail one of the cases.
    const Case cases[] = {{15.0f, 50.0f}, {-15.0f, -10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "torque " << c.torque);
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Rigidbody* arm = Crate("Arm", {0.0f, 5.0f, 0.0f}, {1.0f, 0.3f, 0.3f});
        arm->useGravity = false;
        arm->angularDrag = 2.0f;
        auto* joint = arm->GetGameObject().AddComponent<CharacterJoint>();
        joint->axis = Vector3::Right();
        // The anchor is at the arm's left end and the twist axis runs through it along the arm, so
        // a pure twist leaves the arm's centre in place.
        joint->anchor = {-0.5f, 0.0f, 0.0f};
        joint->lowTwistLimit = -10.0f;
        joint->highTwistLimit = 50.0f;
        const Quaternion start = arm->GetRotation();
        for (int i = 0; i < 150; ++i) {
            arm->AddTorque({c.torque, 0.0f, 0.0f});
            fresh.StepWithFixedSteps(1);
        }
        EXPECT_NEAR(TurnAbout(*arm, start, Vector3::Right()), c.expected, 5.0f);
    }
}

TEST_F(JointTest, CharacterJointSwingIsLimited) {
    // The centre is at x = 0.5 and the anchor 0.5 to its left, so the arm is held at world (0, 5,
    // 0), the point checked at the end. Gravity stays on here, because the arm's weight drives the
    // swing.
    Rigidbody* arm = Crate("Arm", {0.5f, 5.0f, 0.0f}, {1.0f, 0.2f, 0.2f});
    auto* joint = arm->GetGameObject().AddComponent<CharacterJoint>();
    joint->axis = Vector3::Right();
    joint->swingAxis = Vector3::Forward();
    joint->anchor = {-0.5f, 0.0f, 0.0f};
    joint->swing1Limit = 30.0f;
    arm->angularDrag = 2.0f;
    const Quaternion start = arm->GetRotation();
    Steps(150); // gravity swings the free end down about the swing axis (world Z)
    // The absolute value leaves the direction of the swing open; only the size of the angle is
    // compared with the limit.
    EXPECT_NEAR(Mathf::Abs(TurnAbout(*arm, start, Vector3::Forward())), 30.0f, 5.0f);
    const Vector3 anchor = arm->GetTransform().TransformPoint(joint->anchor);
    EXPECT_NEAR((anchor - Vector3(0.0f, 5.0f, 0.0f)).Magnitude(), 0.0f, 0.01f);
}

TEST_F(JointTest, JointWithoutARigidbodyIsReported) {
    GameObject* go = GameObject::Create("Loose");
    go->AddComponent<FixedJoint>();
    Steps(3);
    const auto errors = log.Messages(LogType::Error);
    // Exactly one message after three steps: the error is reported once and not again on later
    // steps.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Loose'"), std::string::npos);
    EXPECT_NE(errors[0].find("needs a Rigidbody"), std::string::npos);
}

TEST_F(JointTest, DestroyingTheConnectedBodyReleasesTheJoint) {
    Rigidbody* anchorBody = Crate("Anchor", {0.0f, 5.0f, 0.0f});
    // A kinematic body does not fall, so it serves as a fixed support.
    anchorBody->isKinematic = true;
    // The centres are 1.5 m apart, which leaves a gap of 0.5 m between the unit boxes: the joint
    // alone holds the lower one up.
    Rigidbody* hanging = Crate("Hanging", {0.0f, 3.5f, 0.0f});
    auto* joint = hanging->GetGameObject().AddComponent<FixedJoint>();
    joint->connectedBody = anchorBody;
    Steps(20);
    EXPECT_TRUE(joint->IsActing());
    EXPECT_NEAR(hanging->GetPosition().y, 3.5f, 0.02f);
    Object::Destroy(&anchorBody->GetGameObject());
    Steps(20);
    // The joint component still exists here, unlike after a break, but it no longer acts. A joint
    // that never had a connected body is held to the world; losing one must not turn into that, or
    // the box would stay where it is.
    EXPECT_FALSE(joint->IsActing());
    EXPECT_LT(hanging->GetPosition().y, 3.0f);
}

} // namespace
} // namespace engine::test
