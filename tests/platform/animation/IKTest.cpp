// Inverse kinematics: the two-bone solver, the look-at solver, and goals set from OnAnimatorIK.

#include "AnimationTestSupport.h"

#include "platform/animation/LookAtIK.h"
#include "platform/animation/TwoBoneIK.h"

#include <functional>

namespace engine::test {
namespace {

constexpr float kMillimetre = 1e-3f;

// std::isfinite refuses both NaN and the infinities, so a single bad component fails the whole
// vector.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// A leg from a hip at the origin: thigh 0.45 m down, shin 0.45 m down, with the knee slightly forward.
TwoBoneChain Leg() {
    // The knee's 0.02 m offset gives the chain a bend direction to keep. It also makes each bone
    // 0.4504 m long, so the leg reaches 0.9009 m at full stretch, slightly more than the 0.9 m
    // from hip to foot in this pose.
    return {
        {0.0f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.02f}, {0.0f, -0.9f, 0.0f}, Quaternion::Identity(), Quaternion::Identity()};
}

/// Where the chain's joints go when its first two bones take the solution's rotations.
struct Placed {
    Vector3 middle, end;
};
// The solution gives full rotations, not changes. Multiplying by the inverse of the old rotation
// leaves the turn from old to new, which is applied to the old bone vector. The shin takes the
// middle bone's turn alone, without the root's on top, because both are expressed in the same
// space as the positions.
Placed Apply(const TwoBoneChain& c, const TwoBoneSolution& s) {
    const Vector3 middle = c.root + (s.rootRotation * c.rootRotation.Inverse()) * (c.middle - c.root);
    const Vector3 end = middle + (s.middleRotation * c.middleRotation.Inverse()) * (c.end - c.middle);
    return {middle, end};
}

TEST(TwoBoneIK, ReachesReachableTargetsKeepingTheBoneLengths) {
    const TwoBoneChain leg = Leg();
    // Lengths are measured from the pose instead of taken as 0.45, since the knee's offset makes
    // the bones slightly longer.
    const float thigh = Vector3::Distance(leg.root, leg.middle);
    const float shin = Vector3::Distance(leg.middle, leg.end);
    const Vector3 targets[] = {
        {0.0f, -0.6f, 0.2f},    // a step forward, knee well bent
        {0.3f, -0.7f, 0.0f},    // out to the side
        {0.0f, -0.2f, 0.1f},    // pulled up close to the hip
        {0.0f, -0.8996f, 0.0f}, // almost straight
        {-0.2f, -0.5f, -0.4f},  // behind
    };
    for (const Vector3& target : targets) {
        const TwoBoneSolution s = TwoBoneIK::Solve(leg, target, Vector3::Forward());
        const Placed p = Apply(leg, s);
        // s.end is where the solver says the end goes, and p.end is where its rotations really put
        // it. Both are checked, as either could be right without the other.
        EXPECT_TRUE(Near(s.end, target, kMillimetre)) << "target " << target.ToString();
        EXPECT_TRUE(Near(p.end, target, kMillimetre)) << "the rotations place the end there too";
        EXPECT_NEAR(Vector3::Distance(leg.root, p.middle), thigh, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(p.middle, p.end), shin, 1e-4f);
    }
}

TEST(TwoBoneIK, KeepsTheKneeOnTheSideThePoseBendsIt) {
    const TwoBoneChain leg = Leg(); // knee slightly forward (+Z)
    // The hint points backward, against the pose's own bend. With the foot 0.5 m from the hip the
    // knee stands about 0.37 m off the line between them, so the 0.1 limit leaves no doubt about
    // the side.
    const TwoBoneSolution s = TwoBoneIK::Solve(leg, {0.0f, -0.5f, 0.0f}, Vector3::Back());
    EXPECT_GT(s.middle.z, 0.1f) << "the pose's bend wins over the hint";

    TwoBoneChain straight = leg;
    // With the three joints in one line the pose has no bend direction, and only the hint can
    // choose the side.
    straight.middle = {0.0f, -0.45f, 0.0f};
    for (const Vector3& hint : {Vector3::Forward(), Vector3::Back()}) {
        const TwoBoneSolution h = TwoBoneIK::Solve(straight, {0.0f, -0.5f, 0.0f}, hint);
        // The root is at the origin, so the dot product is simply how far the knee has moved along
        // the hint.
        EXPECT_GT(Vector3::Dot(h.middle, hint), 0.1f) << "a straight limb bends toward the hint " << hint.ToString();
    }
}

TEST(TwoBoneIK, StretchesTowardUnreachableTargetsWithoutNaN) {
    const TwoBoneChain leg = Leg();
    struct Case {
        Vector3 target;
        Vector3 end;
    };
    // The second target is 5 m away, so its direction is (3, 0, 4) / 5 = (0.6, 0, 0.8). The leg's
    // full reach of 0.9009 m is less than a millimetre over the 0.9 used here, which is inside the
    // tolerance.
    const Case cases[] = {
        {{0.0f, -5.0f, 0.0f}, {0.0f, -0.9f, 0.0f}},             // far below: straight down
        {{3.0f, 0.0f, 4.0f}, Vector3(0.6f, 0.0f, 0.8f) * 0.9f}, // far off: pointing at it, fully extended
    };
    for (const Case& c : cases) {
        const TwoBoneSolution s = TwoBoneIK::Solve(leg, c.target, Vector3::Forward());
        EXPECT_TRUE(Finite(s.rootRotation) && Finite(s.middleRotation) && Finite(s.end));
        EXPECT_TRUE(Near(s.end, c.end, kMillimetre)) << "target " << c.target.ToString();
    }
    // A target on the hip, or next to it, gives no usable direction to divide by its length. Only
    // finite results are required here; no particular pose is.
    for (const Vector3& degenerate : {Vector3::Zero(), Vector3(0.0f, -1e-8f, 0.0f)}) {
        const TwoBoneSolution s = TwoBoneIK::Solve(leg, degenerate, Vector3::Forward());
        EXPECT_TRUE(Finite(s.rootRotation) && Finite(s.middleRotation) && Finite(s.middle) && Finite(s.end));
    }
    TwoBoneChain collapsed = leg;
    // A thigh of zero length is the matching case inside the chain itself.
    collapsed.middle = collapsed.root;
    EXPECT_TRUE(Finite(TwoBoneIK::Solve(collapsed, {1.0f, 0.0f, 0.0f}, Vector3::Forward()).rootRotation));
}

// ---------------------------------------------------------------- through the animator

/// Runs `ik` from OnAnimatorIK and notes the layers it was called for.
class IKDriver : public Behaviour {
public:
    // The tests' lambdas capture locals by reference, so one must be replaced or cleared before
    // another frame runs once those locals are gone. Left empty, the driver only records layers.
    std::function<void(Animator&, int)> ik;
    // Grows with each call and is not cleared between frames, so it shows a single frame's calls
    // only after the first one.
    std::vector<int> layers;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        // The animator is looked up on the driver's own object and dereferenced unchecked, so both
        // components must sit on the same object; the fixture puts them on body.root.
        if (ik) ik(*GetComponent<Animator>(), layer);
    }
};

class AnimatorIKTest : public AnimationTest {
protected:
    AnimatorIKTest() {
        body.leftLowerLeg->SetLocalPosition({0.0f, -0.45f, 0.03f}); // a knee bent a little forward
        AnimatorController c;
        c.name = "IK";
        for (const char* layerName : {"Base", "Upper", "Hands"}) {
            AnimatorControllerLayer layer;
            layer.name = layerName;
            // Only the middle layer goes without the IK pass, so the callback's layer numbers have
            // a gap: 0 and 2. A count of IK layers passed in place of the index would give 0 and
            // 1.
            layer.iKPass = std::string(layerName) != "Upper";
            layer.states = {State("Idle", HoldClip("Idle", 1.0f, "Hips", {0.0f, 1.0f, 0.0f}))};
            c.layers.push_back(layer);
        }
        animator = MakeAnimator(AnimatorController::Build(c).controller, body.root);
        // The avatar is set before any frame runs, so the first IK pass already has it.
        animator->avatar = Humanoid::MakeAvatar();
        driver = body.root->AddComponent<IKDriver>();
    }

    // Rotations of ten bones of the trunk and legs in a fixed order, so two snapshots can be
    // compared element by element.
    std::vector<Quaternion> Pose() const {
        std::vector<Quaternion> out;
        for (Transform* t : {body.hips, body.spine, body.chest, body.neck, body.head, body.leftUpperLeg,
                             body.leftLowerLeg, body.leftFoot, body.rightUpperLeg, body.rightLowerLeg})
            out.push_back(t->GetRotation());
        return out;
    }

    Humanoid body;
    Animator* animator = nullptr;
    IKDriver* driver = nullptr;
};

TEST_F(AnimatorIKTest, OnAnimatorIKRunsOncePerIKLayerWithItsIndex) {
    Frame(0.1f);
    EXPECT_EQ(driver->layers, (std::vector<int>{0, 2}));
}

TEST_F(AnimatorIKTest, FootGoalWeightBlendsFromTheAnimatedPositionToTheGoal) {
    const Vector3 goal{-0.1f, 0.25f, 0.3f}; // a step up and forward, in reach
    struct Case {
        float weight;
        float fraction; // of the way from the animated foot to the goal
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}}) {
        // No callback is set here, so this frame puts the leg back from the previous pass's goal,
        // and the two values read next are a clean baseline.
        Frame(0.1f); // the plain animated pose
        const Vector3 animated = body.leftFoot->GetPosition();
        const std::vector<Quaternion> before = Pose();
        Vector3 seenBeforeSet;
        driver->ik = [&](Animator& a, int layer) {
            // The callback also runs for layer 2. Without this return the second call would
            // overwrite seenBeforeSet with a reading taken after the first had set the goal.
            if (layer != 0) return;
            seenBeforeSet = a.GetIKPosition(AvatarIKGoal::LeftFoot);
            a.SetIKPosition(AvatarIKGoal::LeftFoot, goal);
            a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, c.weight);
        };
        Frame(0.1f);
        // Cleared so that the next pass starts from a plain frame, and so that no call can reach
        // this pass's locals after they are gone.
        driver->ik = nullptr;
        EXPECT_TRUE(Near(seenBeforeSet, animated, 1e-5f)) << "the goal starts at the animated effector";
        EXPECT_TRUE(Near(body.leftFoot->GetPosition(), Vector3::Lerp(animated, goal, c.fraction), kMillimetre))
            << "weight " << c.weight;
        // The comparison is exact, not within a tolerance: at weight 0 even a rounding error from
        // solving toward the animated position would show.
        if (c.weight == 0.0f) {
            EXPECT_EQ(Pose(), before) << "weight 0 leaves every bone as animated";
        }
        EXPECT_TRUE(Near(body.rightFoot->GetPosition(), {0.1f, 0.05f, 0.0f}, 1e-5f)) << "the other leg is untouched";
    }
}

TEST_F(AnimatorIKTest, HandRotationGoalTurnsTheEndBone) {
    const Quaternion grip = Quaternion::Euler(30.0f, 60.0f, 0.0f);
    driver->ik = [&](Animator& a, int layer) {
        // The goal is set from the last IK layer only, which shows that goals work on a layer
        // other than the base.
        if (layer != 2) return;
        a.SetIKPosition(AvatarIKGoal::RightHand, {0.45f, 1.35f, 0.35f});
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        a.SetIKRotation(AvatarIKGoal::RightHand, grip);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
    };
    Frame(0.1f);
    EXPECT_TRUE(Near(body.rightHand->GetPosition(), {0.45f, 1.35f, 0.35f}, kMillimetre));
    EXPECT_LT(Quaternion::Angle(body.rightHand->GetRotation(), grip), 0.1f);
}

// The head looks along +Z at rest; targets sit at head height around it.
TEST_F(AnimatorIKTest, LookAtTurnsTheHeadTowardTheTargetWithinTheClamp) {
    Frame(0.1f);
    // The head keeps this position in the cases below, because a body weight of 0 leaves the bones
    // under it alone; targets can therefore be placed around it once.
    const Vector3 headPos = body.head->GetPosition();
    struct Case {
        float targetYaw; // degrees from the body's forward
        float weight;
        float clampWeight;
        float expectedYaw;
    };
    // A clamp weight of 0.5 limits the turn to 90 degrees either side and 0 lifts the limit. A
    // target at 150 therefore stops at 90, while -120 is reached in full and also checks the sign.
    // The weight then scales the turn: 0.5 of 60 is 30.
    const Case cases[] = {
        {60.0f, 1.0f, 0.5f, 60.0f},     // inside the 90 degree clamp: all the way
        {150.0f, 1.0f, 0.5f, 90.0f},    // beyond it: stops at 90
        {-120.0f, 1.0f, 0.0f, -120.0f}, // clamp 0: anywhere
        {60.0f, 0.5f, 0.5f, 30.0f},     // half weight: half way
        {60.0f, 0.0f, 0.5f, 0.0f},      // weight 0: no turn
    };
    for (const Case& c : cases) {
        const Vector3 target = headPos + Quaternion::Euler(0.0f, c.targetYaw, 0.0f) * Vector3(0.0f, 0.0f, 3.0f);
        driver->ik = [&](Animator& a, int layer) {
            if (layer != 0) return;
            a.SetLookAtPosition(target);
            // The arguments after the overall weight are body, head, eyes and clamp; here the head
            // alone turns.
            a.SetLookAtWeight(c.weight, 0.0f, 1.0f, 0.0f, c.clampWeight);
        };
        Frame(0.1f);
        const Vector3 look = body.head->GetForward();
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), look, Vector3::Up()), c.expectedYaw, 0.5f)
            << "target at " << c.targetYaw << ", weight " << c.weight << ", clamp " << c.clampWeight;
        EXPECT_NEAR(look.y, 0.0f, 1e-3f) << "no tilt toward a target at head height";
        EXPECT_EQ(body.spine->GetRotation(), Quaternion::Identity()) << "body weight 0 leaves the spine";
    }
}

TEST_F(AnimatorIKTest, LookAtSharesTheTurnWithTheBodyAndTurnsTheEyes) {
    Frame(0.1f);
    // Equal offsets to the right and forward put the target at 45 degrees, at the height of the
    // head.
    const Vector3 target = body.head->GetPosition() + Vector3(3.0f, 0.0f, 3.0f); // 45 degrees right
    driver->ik = [&](Animator& a, int layer) {
        if (layer == 0) {
            a.SetLookAtPosition(target);
            a.SetLookAtWeight(1.0f, 0.5f, 1.0f, 1.0f, 0.0f);
        }
    };
    Frame(0.1f);
    // Half of 45 degrees is 22.5, shared equally by two bones. The chest sits on the spine and
    // carries its turn, so the spine faces 11.25 and the chest 11.25 + 11.25 = 22.5.
    const float spineYaw = Vector3::SignedAngle(Vector3::Forward(), body.spine->GetForward(), Vector3::Up());
    const float chestYaw = Vector3::SignedAngle(Vector3::Forward(), body.chest->GetForward(), Vector3::Up());
    EXPECT_NEAR(spineYaw, 11.25f, 1.0f) << "the body takes half the turn, split over spine and chest";
    EXPECT_NEAR(chestYaw, 22.5f, 1.0f);
    for (Transform* eye : {body.leftEye, body.rightEye}) {
        // Each eye is measured from its own position, since the two sit apart and need slightly
        // different directions to meet the same point.
        const Vector3 toTarget = (target - eye->GetPosition()).Normalized();
        EXPECT_LT(Vector3::Angle(eye->GetForward(), toTarget), 0.5f) << eye->GetGameObject().GetName();
    }
    // The head itself still faces the target in full: it makes up what the body's half share
    // leaves over.
    EXPECT_LT(Vector3::Angle(body.head->GetForward(), (target - body.head->GetPosition()).Normalized()), 0.5f);
}

} // namespace
} // namespace engine::test
