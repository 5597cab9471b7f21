// Root motion: measured from the root bone, applied to the object, or handed to a receiver.

#include "AnimationTestSupport.h"

#include "platform/animation/IAnimatorMoveReceiver.h"

namespace engine::test {
namespace {

// Steps animators frame by frame and compares what they report as root motion (delta, velocity,
// root position) with what happens to the object's transform. A shared walk clip covers looping,
// motion that is reported but not applied, and a receiver that takes the motion over; a turn clip
// and a clip on a child bone cover rotation and a named root bone. In every test the first frame
// only enters the state, so motion starts with the second. The step is exact in binary, and eight
// of them play a one-second clip once.
constexpr float kStep = 0.125f;

/// Takes root motion over: adds up the deltas and moves the object only half as far.
class HalfSpeedMover : public Behaviour, public IAnimatorMoveReceiver {
public:
    Vector3 total;
    int calls = 0;
    void OnAnimatorMove(Animator& animator) override {
        ++calls;
        // The whole delta is summed but only half of it moves the object, so the two results
        // differ: over one metre, total reaches 1.0 while the position gains 0.5.
        total += animator.GetDeltaPosition();
        GetTransform().SetPosition(GetTransform().GetPosition() + animator.GetDeltaPosition() * 0.5f);
    }
};

class RootMotionTest : public AnimationTest {
protected:
    /// Walks the object itself forward one metre per second, looping.
    Animator* Walker(bool apply) {
        // The empty path addresses the animated object itself. One metre over a one-second loop
        // gives 0.125 m per step.
        auto walk = PositionClip("Walk", 1.0f, true, "", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {0.0f, 0.0f, 1.0f}}});
        Animator* a =
            MakeAnimator(BuildController([&](AnimatorController& c) { c.layers[0].states = {State("Walk", walk)}; }));
        a->applyRootMotion = apply;
        // The offset and the 90 degree yaw show that motion is added to the object's own pose: a
        // clip pose written directly would put it near the origin and move it along +Z.
        a->GetTransform().SetPositionAndRotation({5.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        return a;
    }
};

TEST_F(RootMotionTest, MovesTheObjectAlongItsOwnHeadingAcrossLoops) {
    Animator* a = Walker(true);
    Frame(kStep); // enters at 0: no motion yet
    struct Row {
        int frames;
        float x; // the object faces +X, so the clip's +Z walks it along +X
    };
    // The rows add up: 4 frames give 0.5 m, 8 end on the first loop boundary at 1 m, and 20 cross
    // the second one and stop at 2.5 m, so x is 5 + 2.5 = 7.5.
    for (const Row& r : {Row{4, 5.5f}, Row{4, 6.0f}, Row{12, 7.5f}}) {
        for (int i = 0; i < r.frames; ++i)
            Frame(kStep);
        EXPECT_TRUE(Near(a->GetTransform().GetPosition(), {r.x, 0.0f, 0.0f}, 1e-4f)) << "no snap back at a loop";
    }
    // Velocity and delta are in world space and describe the last frame: 0.125 m in 0.125 s is 1
    // m/s along +X.
    EXPECT_TRUE(Near(a->GetVelocity(), {1.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(Near(a->GetDeltaPosition(), {0.125f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(Near(a->GetRootPosition(), a->GetTransform().GetPosition(), 1e-5f));
}

TEST_F(RootMotionTest, WithoutApplyRootMotionTheObjectStaysButTheMotionIsStillReported) {
    Animator* a = Walker(false);
    for (int i = 0; i < 6; ++i)
        Frame(kStep);
    EXPECT_TRUE(Near(a->GetTransform().GetPosition(), {5.0f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(Near(a->GetVelocity(), {1.0f, 0.0f, 0.0f}, 1e-3f));
    // Only the last frame's delta is added to the object's unmoved position, 5 + 0.125. The five
    // moving frames do not accumulate, which would give 5.625.
    EXPECT_TRUE(Near(a->GetRootPosition(), {5.125f, 0.0f, 0.0f}, 1e-4f));
}

TEST_F(RootMotionTest, TurnsTheObjectByTheRootsYaw) {
    auto turn = std::make_shared<AnimationClip>();
    turn->name = "Turn";
    turn->Track("").SetEulerKeys({{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {0.0f, 90.0f, 0.0f}}});
    Animator* a =
        MakeAnimator(BuildController([&](AnimatorController& c) { c.layers[0].states = {State("Turn", turn)}; }));
    a->applyRootMotion = true;
    Frame(kStep);
    for (int i = 0; i < 4; ++i)
        Frame(kStep);
    EXPECT_TRUE(Near(a->GetAngularVelocity(), {0.0f, 90.0f, 0.0f}, 1e-2f)) << "degrees per second about +Y";
    // Twelve moving frames come to 1.5 s, half a second past the end of the clip, yet the yaw must
    // stay at 90.
    for (int i = 0; i < 8; ++i)
        Frame(kStep);
    EXPECT_NEAR(Quaternion::Angle(a->GetTransform().GetRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.0f, 0.05f)
        << "a clip that does not loop stops turning at its end";
}

// The avatar names the hips as the root bone: its ground motion goes to the object, its height stays on the bone.
TEST_F(RootMotionTest, AChildRootBoneKeepsItsHeightAndGivesUpItsGroundMotion) {
    for (const bool apply : {true, false}) {
        Humanoid body;
        auto rise = PositionClip("Rise", 1.0f, false, "Hips", {{0.0f, {0.0f, 1.0f, 0.0f}}, {1.0f, {0.0f, 1.2f, 2.0f}}});
        Animator* a = MakeAnimator(
            BuildController([&](AnimatorController& c) { c.layers[0].states = {State("Rise", rise)}; }), body.root);
        a->avatar = Humanoid::MakeAvatar("Hips");
        a->applyRootMotion = apply;
        // One frame enters the state and eight reach the clip's last key, so the expected values
        // are that key's 1.2 and 2.0.
        for (int i = 0; i < 9; ++i)
            Frame(kStep);
        if (apply) {
            EXPECT_TRUE(Near(body.hips->GetLocalPosition(), {0.0f, 1.2f, 0.0f}, 1e-4f));
            EXPECT_TRUE(Near(body.root->GetTransform().GetPosition(), {0.0f, 0.0f, 2.0f}, 1e-4f));
        } else {
            // With root motion off nothing is taken out of the pose: the bone keeps its forward
            // travel too, and the body stays at the origin.
            EXPECT_TRUE(Near(body.hips->GetLocalPosition(), {0.0f, 1.2f, 2.0f}, 1e-4f));
            EXPECT_TRUE(Near(body.root->GetTransform().GetPosition(), {0.0f, 0.0f, 0.0f}, 1e-6f));
        }
        Object::Destroy(body.root);
        Frame(kStep);
    }
}

TEST_F(RootMotionTest, AMoveReceiverGetsTheMotionInsteadOfTheObject) {
    Animator* a = Walker(true);
    auto* mover = a->GetGameObject().AddComponent<HalfSpeedMover>();
    Frame(kStep);
    for (int i = 0; i < 8; ++i)
        Frame(kStep);
    // The entering frame calls the receiver as well, with no motion: 9 calls, but only 8 deltas of
    // 0.125, which sum to 1.0.
    EXPECT_EQ(mover->calls, 9);
    EXPECT_TRUE(Near(mover->total, {1.0f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(Near(a->GetTransform().GetPosition(), {5.5f, 0.0f, 0.0f}, 1e-4f)) << "moved only by the receiver";
    // With the receiver off, the next full delta goes straight to the object: 5.5 + 0.125 = 5.625,
    // where the receiver would have given 5.5625.
    mover->SetEnabled(false);
    Frame(kStep);
    EXPECT_TRUE(Near(a->GetTransform().GetPosition(), {5.625f, 0.0f, 0.0f}, 1e-4f)) << "a disabled one is skipped";
}

} // namespace
} // namespace engine::test
