// Cross-fades, Play at a time, and the blending of states, blend trees and layers as the bones show it.

#include "AnimationTestSupport.h"

namespace engine::test {
namespace {

using PT = AnimatorControllerParameterType;
// An eighth of a second is exact in binary floating point, so sums of steps carry no rounding:
// four steps are exactly 0.5 s.
constexpr float kStep = 0.125f;

class CrossFadeTest : public AnimationTest {
protected:
    Humanoid body;
    // A holds the hips at x = 0, B at x = 1: the hips' x is B's weight.
    std::shared_ptr<AnimationClip> a = HoldClip("A", 1.0f, "Hips", {0.0f, 1.0f, 0.0f});
    std::shared_ptr<AnimationClip> b = HoldClip("B", 1.0f, "Hips", {1.0f, 1.0f, 0.0f});

    // The state called A can play another clip through `first`. It is listed first and is the
    // state the animator starts in, which the tests rely on.
    Animator* MakeAB(std::shared_ptr<const AnimationClip> first = nullptr) {
        auto controller = BuildController([&](AnimatorController& c) {
            c.layers[0].states = {State("A", first ? first : a), State("B", b)};
        });
        return MakeAnimator(controller, body.root);
    }
    float HipsX() const { return body.hips->GetLocalPosition().x; }
};

TEST_F(CrossFadeTest, FixedTimeWeightsMoveLinearlyOverTheGivenSeconds) {
    Animator* anim = MakeAB();
    // The first frame enters A at time 0 without advancing it, so a test needs this frame before
    // its request has a playing state to fade from.
    Frame(kStep);
    anim->CrossFadeInFixedTime("B", 0.5f);
    struct Row {
        const char* when;
        float weightOfB;
        bool inTransition;
    };
    // The request takes effect on the next frame at weight 0, and each later step adds 0.125 / 0.5
    // = 0.25. On the frame that reaches 1 the fade is already over, so IsInTransition is false
    // there.
    const Row rows[] = {
        {"at the start", 0.0f, true},    {"a quarter in", 0.25f, true}, {"half way", 0.5f, true},
        {"three quarters", 0.75f, true}, {"at the end", 1.0f, false},
    };
    for (const Row& r : rows) {
        Frame(kStep);
        EXPECT_NEAR(HipsX(), r.weightOfB, 1e-5f) << r.when;
        EXPECT_EQ(anim->IsInTransition(0), r.inTransition) << r.when;
    }
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(CrossFadeTest, TheFadingStateKeepsAdvancingAndTheNextStartsAtZero) {
    Animator* anim = MakeAB();
    Frame(kStep);
    Frame(kStep); // A at 0.125
    anim->CrossFadeInFixedTime("B", 0.5f);
    Frame(kStep); // applied: nothing advances on this frame
    Frame(kStep);
    Frame(kStep);
    // The state being left stays the current one until the fade ends; B is reported as the next
    // state until then.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // 0.125 before the request plus two steps of 0.125; the clip is one second long, so seconds
    // and normalized time agree. B has had the same two steps from 0, hence 0.25.
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(anim->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(CrossFadeTest, NormalizedDurationIsAFractionOfThePlayingStatesLength) {
    // The clip is changed before MakeAB builds a controller from it. Its keys are replaced too, so
    // that they span the new length.
    a->length = 2.0f; // half of A is one second
    a->Track("Hips").SetPositionKeys({{0.0f, {0.0f, 1.0f, 0.0f}}, {2.0f, {0.0f, 1.0f, 0.0f}}});
    Animator* anim = MakeAB();
    Frame(kStep);
    anim->CrossFade("B", 0.5f);
    Frame(kStep);
    // One frame has applied the request; four more make 0.5 s of a fade lasting 0.5 * 2 s = 1 s.
    // Had B's length of one second been used, the fade would last 0.5 s and already be complete.
    for (int i = 0; i < 4; ++i)
        Frame(kStep);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f) << "half a second of a one-second fade";
}

TEST_F(CrossFadeTest, PlayShowsTheRequestedNormalizedTimeOnTheNextFrame) {
    // The hips' x equals the clip time in seconds, so the position shows directly which time was
    // sampled. At length 2 one step adds 0.125 / 2 = 0.0625 of normalized time.
    auto move = PositionClip("Move", 2.0f, false, "Hips", {{0.0f, {0.0f, 1.0f, 0.0f}}, {2.0f, {2.0f, 1.0f, 0.0f}}});
    Animator* anim = MakeAB(move);
    Frame(kStep);
    Frame(kStep);
    anim->Play("B");
    anim->Play("A", 0, 0.25f); // the last request wins
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0625f) << "applies at the next frame";
    Frame(kStep);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f) << "a quarter of a two-metre move";
    Frame(kStep);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3125f);

    // No time is given, so the request for the playing state changes nothing: the next frame
    // advances as usual, from 0.3125 to 0.375.
    anim->Play("A"); // already playing: keeps its time
    Frame(kStep);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
    anim->Play(Animator::StringToHash("Base.A"), 0, 0.0f); // full path; an explicit time restarts it
    Frame(kStep);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // Play and CrossFade are both given the same unknown name, and the single error shows that
    // they share the record of what has been reported.
    anim->Play("Nowhere");
    anim->CrossFade("Nowhere", 0.5f);
    ASSERT_EQ(Errors().size(), 1u) << "once per name, not per call";
    EXPECT_NE(Errors()[0].find("no state with hash"), std::string::npos) << Errors()[0];
}

TEST_F(CrossFadeTest, ABlendTreeMixesTheTwoClipsAroundItsParameter) {
    auto controller = BuildController([&](AnimatorController& c) {
        c.parameters = {Param("Speed", PT::Float)};
        AnimatorState s;
        s.name = "Move";
        s.hasBlendTree = true;
        s.blendTree.parameter = "Speed";
        auto run = HoldClip("Run", 1.0f, "Hips", {4.0f, 1.0f, 0.0f});
        // Each child's second value is its threshold. The hips' x is 0 at threshold 0, 1 at 1 and
        // 4 at 3, and the children are listed out of order.
        s.blendTree.children = {{b, 1.0f, -1, {}}, {a, 0.0f, -1, {}}, {run, 3.0f, -1, {}}}; // sorted when built
        c.layers[0].states = {s};
    });
    Animator* anim = MakeAnimator(controller, body.root);
    struct Case {
        float speed;
        float hipsX;
    };
    // Speeds outside 0 to 3 hold the end clip instead of extrapolating. Speed 2 is half way
    // between thresholds 1 and 3, so x is half way from 1 to 4, which is 2.5.
    for (const Case& c :
         {Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{2.0f, 2.5f}, Case{9.0f, 4.0f}}) {
        anim->SetFloat("Speed", c.speed);
        Frame(kStep);
        EXPECT_NEAR(HipsX(), c.hipsX, 1e-5f) << "speed " << c.speed;
    }
}

TEST_F(CrossFadeTest, LayersOverrideWithinTheirMaskOrAddOnTop) {
    auto spineUp = HoldClip("SpineUp", 1.0f, "Hips/Spine", {0.0f, 0.5f, 0.0f});
    spineUp->Track("Hips").SetPositionKeys({{0.0f, {9.0f, 9.0f, 9.0f}}}); // outside the mask: never applied
    auto lean = std::make_shared<AnimationClip>();
    lean->name = "Lean";
    lean->loop = true;
    lean->Track("Hips").SetPositionKeys(
        {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {0.0f, 0.0f, 1.0f}}, {1.0f, {0.0f, 0.0f, 2.0f}}});

    AnimatorController c;
    c.name = "Layers";
    AnimatorControllerLayer base;
    base.name = "Base";
    base.states = {State("A", a)};
    AnimatorControllerLayer upper;
    upper.name = "Upper";
    upper.defaultWeight = 0.5f;
    upper.mask = {"Hips/Spine"};
    upper.states = {State("Up", spineUp)};
    AnimatorControllerLayer add;
    add.name = "Add";
    add.blending = AnimatorLayerBlendingMode::Additive;
    add.states = {State("Lean", lean)};
    // The order sets the layer indices the calls below use: 0 for Base, 1 for Upper, 2 for Add.
    c.layers = {base, upper, add};
    auto built = AnimatorController::Build(c);
    ASSERT_TRUE(built.errors.empty()) << built.errors[0];
    Animator* anim = MakeAnimator(built.controller, body.root);

    Frame(kStep); // enters every layer at 0
    Frame(0.25f);
    Frame(0.25f); // Lean at 0.5: +1 on z relative to its first frame
    EXPECT_NEAR(body.spine->GetLocalPosition().y, 0.3f, 1e-5f) << "half way from rest 0.1 to 0.5";
    EXPECT_TRUE(Near(body.hips->GetLocalPosition(), {0.0f, 1.0f, 1.0f}, 1e-5f))
        << "the base pose plus the additive difference, untouched by the masked layer";
    anim->SetLayerWeight(2, 0.25f);
    // A frame of no length evaluates the pose again with the new weight while Lean stays at 0.5,
    // so z is 0.25 of its offset of 1.
    Frame(0.0f);
    EXPECT_NEAR(body.hips->GetLocalPosition().z, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(2), 0.25f);
    EXPECT_EQ(anim->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(anim->GetLayerName(2), "Add");
}

} // namespace
} // namespace engine::test
