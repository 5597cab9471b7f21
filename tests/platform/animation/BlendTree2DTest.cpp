// Two-parameter blend trees: gradient band weights in the plane and in polar form, a 2D tree read from a
// controller file playing its blended pose, and the mistakes a controller file can make with one.

#include "AnimationTestSupport.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/BlendTree2D.h"

#include <array>

namespace engine::test {
namespace {

// Idle in the middle, one motion in each of the four directions and a run further forward. Positions are
// (Direction, Speed).
const std::array<Vector2, 6> kPlus = {{{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {0, 3}}};
enum { kIdle, kForward, kBack, kLeft, kRight, kRun };

// One sample point and the weights it must give. expected[i] belongs to kPlus[i], so each row
// reads idle, forward, back, left, right, run; adding or moving a child in kPlus means editing the
// rows too.
struct WeightCase {
    const char* what;
    Vector2 point;
    std::array<float, 6> expected;
};

// The total has a check of its own because a blended pose is a weighted sum of its children: six
// weights each off by just under 1e-5 would pass singly and still add up to almost 6e-5 of drift.
void ExpectWeights(BlendTreeType type, const WeightCase& c) {
    std::array<float, 6> w{};
    BlendTree2DWeights(type, kPlus, c.point, w);
    float sum = 0.0f;
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_NEAR(w[i], c.expected[i], 1e-5f) << c.what << ", child " << i;
        sum += w[i];
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f) << c.what;
}

// Under the gradient band rule a child's weight falls from 1 at its own position to 0 at another
// child's, measured along the line between the two. The smallest value over the other children
// counts, and the results are scaled to total 1. At (0.5, 0.5) idle, forward and right each come
// to 0.5, which makes 1.5 in all, so each ends at a third.
TEST(BlendTree2DWeights, CartesianBandsFollowTheTableOfSpeedAndDirection) {
    constexpr float third = 1.0f / 3.0f;
    // On an axis just the two children around the point take part: (0, 2) lies half way from
    // forward at 1 to run at 3. Past the outermost child that child keeps the full weight and
    // nothing is extrapolated, as (0, 5) and (-4, 0) show.
    const WeightCase cases[] = {
        {"standing", {0, 0}, {1, 0, 0, 0, 0, 0}},
        {"on the forward child", {0, 1}, {0, 1, 0, 0, 0, 0}},
        {"half way to forward", {0, 0.5f}, {0.5f, 0.5f, 0, 0, 0, 0}},
        {"half way forward to run", {0, 2}, {0, 0.5f, 0, 0, 0, 0.5f}},
        {"a quarter to the right", {0.25f, 0}, {0.75f, 0, 0, 0, 0.25f, 0}},
        {"between idle, forward and right", {0.5f, 0.5f}, {third, third, 0, 0, third, 0}},
        {"backwards, half way", {0, -0.5f}, {0.5f, 0, 0.5f, 0, 0, 0}},
        {"beyond the run", {0, 5}, {0, 0, 0, 0, 0, 1}},
        {"far left", {-4, 0}, {0, 0, 0, 1, 0, 0}},
    };
    for (const WeightCase& c : cases)
        ExpectWeights(BlendTreeType::FreeformCartesian2D, c);
}

TEST(BlendTree2DWeights, DirectionalBandsBlendByAngleThenByMagnitude) {
    // Sine and cosine of 45 degrees, so the diagonal points lie at distance 1 from the centre, as
    // forward and right do. A point such as (0.5, 0.5) is only 0.707 out, and the difference in
    // magnitude would bring idle in.
    constexpr float diagonal = 0.70710678f;
    // Forward and run share a direction, so magnitude alone divides them: 2 is half way from 1 to
    // 3. Idle sits at the centre and has no direction, so against it only magnitude can count,
    // which gives one half at speed 0.5.
    const WeightCase cases[] = {
        {"standing", {0, 0}, {1, 0, 0, 0, 0, 0}},
        {"on the run child", {0, 3}, {0, 0, 0, 0, 0, 1}},
        {"half speed forward", {0, 0.5f}, {0.5f, 0.5f, 0, 0, 0, 0}},
        {"half way forward to run", {0, 2}, {0, 0.5f, 0, 0, 0, 0.5f}},
        {"half speed backwards", {0, -0.5f}, {0.5f, 0, 0.5f, 0, 0, 0}},
        // Unit speed half way between forward and right: the two blend by angle alone and idle takes no part
        // (the plane's bands would give idle a share here).
        {"unit speed at 45 degrees", {diagonal, diagonal}, {0, 0.5f, 0, 0, 0.5f, 0}},
        {"unit speed at -45 degrees", {-diagonal, diagonal}, {0, 0.5f, 0, 0.5f, 0, 0}},
    };
    for (const WeightCase& c : cases)
        ExpectWeights(BlendTreeType::FreeformDirectional2D, c);
}

TEST(BlendTree2DWeights, OneChildPlaysAloneEverywhereAndWeightsChangeContinuously) {
    const std::array<Vector2, 1> one = {{{2, 2}}};
    std::array<float, 1> w1{};
    // With no second child there is no band to fall off along, so even a point far from (2, 2)
    // must give the full weight.
    BlendTree2DWeights(BlendTreeType::FreeformCartesian2D, one, {-7, 3}, w1);
    EXPECT_FLOAT_EQ(w1[0], 1.0f);

    // Walking the point around a circle through every band never jumps a weight.
    for (BlendTreeType type : {BlendTreeType::FreeformCartesian2D, BlendTreeType::FreeformDirectional2D}) {
        std::array<float, 6> before{};
        // Angle 0 is the starting sample that step 1 is compared with; step 720 comes back to this
        // same point and closes the circle.
        BlendTree2DWeights(type, kPlus, {1.5f, 0.0f}, before);
        for (int step = 1; step <= 720; ++step) {
            // The angle is worked out from the step number instead of being added up, so rounding
            // does not build up over the circle. Half a degree at radius 1.5 moves the point about
            // 0.013, and the 0.05 limit below leaves room for steep bands but not for a jump.
            const float a = step * 0.5f * Mathf::Deg2Rad;
            std::array<float, 6> now{};
            BlendTree2DWeights(type, kPlus, {1.5f * std::cos(a), 1.5f * std::sin(a)}, now);
            for (std::size_t i = 0; i < now.size(); ++i)
                ASSERT_LT(std::abs(now[i] - before[i]), 0.05f)
                    << BlendTreeTypeName(type) << " child " << i << " at " << step * 0.5f << " degrees";
            // Neighbouring samples are compared, not each sample with the start, since the weights
            // do change a great deal over the whole circle.
            before = now;
        }
    }
}

/// A controller file whose 2D tree moves the hips to each child's (Direction, 0, Speed).
std::string Controller2D(const char* type) {
    std::string clips;
    std::string children;
    // Same order as kPlus: the loop pairs names[i] with kPlus[i], so the two lists must keep the
    // same length and order.
    const char* names[] = {"Idle", "Forward", "Back", "Left", "Right", "Run"};
    for (std::size_t i = 0; i < kPlus.size(); ++i) {
        // std::to_string writes six decimals, which loses nothing here because the positions are
        // whole numbers.
        const std::string x = std::to_string(kPlus[i].x);
        const std::string y = std::to_string(kPlus[i].y);
        // A comma goes before each entry but the first, since JSON allows none at the end. The
        // single key is [time, x, y, z]: the child at (0, 3) holds the hips at (0, 1, 3)
        // throughout, so the pose depends on the weights and not on the clip's time.
        clips += std::string(i ? "," : "") + R"({"name": ")" + names[i] +
                 R"(", "length": 1, "loop": true, "bones": [{"path": "Hips", "position": [[0, )" + x + ", 1, " + y +
                 "]]}]}";
        children +=
            std::string(i ? "," : "") + R"({"clip": ")" + names[i] + R"(", "position": [)" + x + ", " + y + "]}";
    }
    // Children refer to clips by name, so both lists must use the same spelling. "parameter"
    // drives the first number of a child's position and "parameterY" the second.
    return R"({"name": "Strafe", "clips": [)" + clips +
           R"(], "parameters": [{"name": "Direction", "type": "Float"}, {"name": "Speed", "type": "Float"}],
              "layers": [{"name": "Base", "states": [{"name": "Move", "blendTree": {"type": ")" +
           type + R"(", "parameter": "Direction", "parameterY": "Speed", "children": [)" + children + "]}}]}]}";
}

class BlendTree2DTest : public AnimationTest {};

TEST_F(BlendTree2DTest, AControllerFileTreePlaysTheWeightedPoseOfItsChildren) {
    for (const char* type : {"FreeformCartesian2D", "FreeformDirectional2D"}) {
        auto loaded = AnimationAssetLoader::ParseController(Controller2D(type), "strafe.controller.json", ".");
        // The message is evaluated only when the check fails, so front() is not called on the
        // empty error list of a good load.
        ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
        // A new body for each tree type, so no pose carries over from the first animator to the
        // second.
        Humanoid body;
        Animator* anim = MakeAnimator(loaded.asset, body.root);
        // The comparison goes through std::string because == on two const char pointers would
        // compare addresses, not text.
        const bool polar = std::string(type) == "FreeformDirectional2D";
        const float third = 1.0f / 3.0f;
        // hips is the weighted sum of the children's held positions. Its y stays at 1 only while
        // the weights total 1, so it checks the total as well.
        struct Case {
            float direction;
            float speed;
            Vector3 hips;
        };
        // At (0, 2) half of forward's z of 1 and half of run's z of 3 make 2. In polar form the
        // diagonal gives half of (0, 1, 1) plus half of (1, 1, 0), which is (0.5, 1, 0.5) and not
        // the 0.707 of the parameters.
        const Case cases[] = {
            {0, 0, {0, 1, 0}},
            {0, 0.5f, {0, 1, 0.5f}},
            {0, 2, {0, 1, 2}},
            {-1, 0, {-1, 1, 0}},
            {0, -0.5f, {0, 1, -0.5f}},
            // The two forms part ways off the axes: a third each of idle, forward and right in the plane; forward
            // and right by angle alone in polar form.
            polar ? Case{0.70710678f, 0.70710678f, {0.5f, 1, 0.5f}} : Case{0.5f, 0.5f, {third, 1, third}},
        };
        for (const Case& c : cases) {
            anim->SetFloat("Direction", c.direction);
            anim->SetFloat("Speed", c.speed);
            Frame(0.1f);
            EXPECT_TRUE(Near(body.hips->GetLocalPosition(), c.hips, 1e-4f))
                << type << " at direction " << c.direction << ", speed " << c.speed;
        }
    }
}

TEST(BlendTree2DFile, MistakesNameTheFileAndTheField) {
    // Each case supplies just the blend tree object between head and tail. N is an Int on purpose,
    // for the case that uses it where a Float is needed.
    const std::string head = R"({"name": "C", "clips": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
        "parameters": [{"name": "X", "type": "Float"}, {"name": "Y", "type": "Float"}, {"name": "N", "type": "Int"}],
        "layers": [{"name": "L", "states": [{"name": "S", "blendTree": )";
    // Closes, in order, the state, the states array, the layer, the layers array and the document;
    // a change to the nesting in head needs the same change here.
    const std::string tail = "}]}]}";
    struct Case {
        const char* tree;
        const char* expected;
    };
    // Mistakes in the JSON's shape are reported with the file name and the path to the field,
    // while those in the meaning of a well-formed tree name the state. The last case gives no type
    // and is treated as a 1D tree, which is why its second parameter is refused.
    const Case cases[] = {
        {R"({"type": "Radial", "parameter": "X", "children": []})",
         "bad.json: /layers/0/states/0/blendTree/type: expected one of 1D, FreeformDirectional2D, "
         "FreeformCartesian2D, got \"Radial\""},
        {R"({"type": "FreeformCartesian2D", "parameter": "X", "children": [{"clip": "A", "position": [0, 0]}]})",
         "bad.json: /layers/0/states/0/blendTree/parameterY: missing"},
        {R"({"type": "FreeformCartesian2D", "parameter": "X", "parameterY": "N",
             "children": [{"clip": "A", "position": [0, 0]}]})",
         "state 'S': blendTree.parameterY: parameter 'N' is Int, not Float"},
        {R"({"type": "FreeformCartesian2D", "parameter": "X", "parameterY": "Y",
             "children": [{"clip": "A", "position": [0, 0, 1]}]})",
         "bad.json: /layers/0/states/0/blendTree/children/0/position: expected [x, y], got [0,0,1]"},
        {R"({"type": "FreeformCartesian2D", "parameter": "X", "parameterY": "Y",
             "children": [{"clip": "A", "threshold": 1}]})",
         "bad.json: /layers/0/states/0/blendTree/children/0/threshold: unknown member"},
        {R"({"type": "FreeformDirectional2D", "parameter": "X", "parameterY": "Y",
             "children": [{"clip": "A", "position": [1, 2]}, {"clip": "B", "position": [1, 2]}]})",
         "state 'S': blendTree.children[1]: position (1.00, 2.00) is also children[0]'s"},
        {R"({"parameter": "X", "parameterY": "Y", "children": [{"clip": "A", "threshold": 0}]})",
         "bad.json: /layers/0/states/0/blendTree/parameterY: only a 2D blend tree reads a second parameter"},
    };
    for (const Case& c : cases) {
        const auto r = AnimationAssetLoader::ParseController(head + c.tree + tail, "bad.json", ".");
        EXPECT_FALSE(r.Ok()) << c.tree;
        // All errors are joined, so a case passes wherever its message stands in the list; the
        // line breaks keep a match from running across two messages.
        std::string all;
        for (const std::string& e : r.errors)
            all += e + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << all;
    }

    AnimatorController big;
    big.name = "Big";
    big.parameters = {Param("X", AnimatorControllerParameterType::Float),
                      Param("Y", AnimatorControllerParameterType::Float)};
    big.layers.emplace_back();
    big.layers[0].name = "L";
    AnimatorState s;
    s.name = "S";
    s.hasBlendTree = true;
    s.blendTree.type = BlendTreeType::FreeformCartesian2D;
    s.blendTree.parameter = "X";
    s.blendTree.parameterY = "Y";
    auto clip = HoldClip("A", 1.0f, "Hips", {});
    // The <= adds one child more than the limit: i runs from 0 to 16, which makes 17. Using i as
    // the x position keeps the positions distinct, so the duplicate position error cannot take the
    // place of the one wanted.
    for (int i = 0; i <= kMaxBlendTreeChildren2D; ++i)
        s.blendTree.children.push_back({clip, 0.0f, -1, {static_cast<float>(i), 0.0f}});
    big.layers[0].states = {s};
    const auto built = AnimatorController::Build(std::move(big));
    // ASSERT stops the test here, because the next check reads errors[0].
    ASSERT_FALSE(built.errors.empty());
    EXPECT_NE(built.errors[0].find("a 2D blend tree has at most 16 children, not 17"), std::string::npos)
        << built.errors[0];
}

} // namespace
} // namespace engine::test
