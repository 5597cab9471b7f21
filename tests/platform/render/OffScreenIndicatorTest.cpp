/*
 * Checks where indicators for targets are placed and which targets get one. The placement tests
 * call the static placement function with a camera and a world point, and compare pixels and
 * degrees with values worked out by hand. The others add targets to the scene, let a frame or a
 * direct refresh rebuild the lists, and then read the boxes for targets in view and the arrows for
 * the rest. The lists are as old as the last refresh, so each change to a target needs another one
 * before the next check.
 */
#include "RenderFixture.h"

#include "platform/render/indicators/OffScreenIndicator.h"
#include "platform/render/indicators/Target.h"

namespace engine::test {
namespace {

class OffScreenIndicatorTest : public RenderTest {
protected:
    // The indicator is added to the camera's own object, so it uses that camera. The numbers in
    // the tests below depend on this camera's place, screen size and field of view.
    OffScreenIndicatorTest() {
        camera = MakeCamera(); // at the origin looking down +Z, 1280 x 720, 60 degrees
        indicator = camera->GetGameObject().AddComponent<OffScreenIndicator>();
    }
    Target* MakeTarget(const Vector3& at, const std::string& name = "Enemy") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        return go->AddComponent<Target>();
    }

    Camera* camera = nullptr;
    OffScreenIndicator* indicator = nullptr;
};

// One world point and where its arrow belongs. Pixels count from the bottom left, and the angle
// runs counterclockwise from the right: 0 points right, 90 up.
struct PlacementCase {
    const char* name;
    Vector3 world;
    bool onScreen;
    Vector2 arrow; // pixels
    float angle;   // degrees
};

class IndicatorPlacement : public OffScreenIndicatorTest, public ::testing::WithParamInterface<PlacementCase> {};

// The arrow sits where the line from the screen centre toward the target meets the border. For
// (-30, -10, 10) the direction (-30, -10) is scaled until x reaches -576, which makes y -192 and
// the position (64, 168).
TEST_P(IndicatorPlacement, ArrowsSitOnTheBorderPointingTowardTheTarget) {
    const PlacementCase& c = GetParam();
    // No margin, and a border at 0.9 of the half screen. Place fills in the arrow even for a point
    // in view, which the InView row relies on.
    const auto p = OffScreenIndicator::Place(*camera, c.world, 0.0f, 0.9f);
    EXPECT_EQ(p.onScreen, c.onScreen);
    EXPECT_NEAR(p.arrowPosition.x, c.arrow.x, 0.05f);
    EXPECT_NEAR(p.arrowPosition.y, c.arrow.y, 0.05f);
    // Compares the angles around the circle, so -180 and 180 count as the same direction.
    EXPECT_NEAR(Mathf::DeltaAngle(p.arrowAngle, c.angle), 0.0f, 1e-3f) << p.arrowAngle;
}

// The border rectangle: centre (640, 360), half-size 0.9 * (640, 360) = (576, 324).
INSTANTIATE_TEST_SUITE_P(
    Targets, IndicatorPlacement,
    ::testing::Values(PlacementCase{"AheadToTheRight", {100.0f, 0.0f, 10.0f}, false, {1216.0f, 360.0f}, 0.0f},
                      PlacementCase{"AheadAbove", {0.0f, 100.0f, 10.0f}, false, {640.0f, 684.0f}, 90.0f},
                      PlacementCase{"AheadToTheLeft", {-100.0f, 0.0f, 10.0f}, false, {64.0f, 360.0f}, 180.0f},
                      // Equal metres right and up are equal pixels right and up: 45 degrees, meeting the top edge.
                      PlacementCase{"UpAndRight", {50.0f, 50.0f, 10.0f}, false, {964.0f, 684.0f}, 45.0f},
                      PlacementCase{"BelowAndLeft", {-30.0f, -10.0f, 10.0f}, false, {64.0f, 168.0f}, -161.565f},
                      // Behind: the projection would mirror these; the arrows still point the way to turn.
                      PlacementCase{"BehindToTheRight", {5.0f, 0.0f, -10.0f}, false, {1216.0f, 360.0f}, 0.0f},
                      PlacementCase{"BehindToTheLeft", {-5.0f, 0.0f, -10.0f}, false, {64.0f, 360.0f}, 180.0f},
                      PlacementCase{"BehindAndAbove", {0.0f, 5.0f, -10.0f}, false, {640.0f, 684.0f}, 90.0f},
                      PlacementCase{"DeadBehind", {0.0f, 0.0f, -10.0f}, false, {640.0f, 36.0f}, -90.0f},
                      PlacementCase{"InView", {1.0f, 1.0f, 10.0f}, true, {964.0f, 684.0f}, 45.0f}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(OffScreenIndicatorTest, OnScreenTargetsGetABoxOnTheirScreenPosition) {
    // Half the width of the view at that depth: 10 * tan(30) is about 5.77, times 16:9 about
    // 10.26. A target at half of this lies a quarter of the screen right of the centre, at 640 +
    // 320 = 960.
    const float halfWidth = 10.0f * Mathf::Tan(30.0f * Mathf::Deg2Rad) * (1280.0f / 720.0f); // at 10 m
    Target* t = MakeTarget({halfWidth * 0.5f, 0.0f, 10.0f});
    t->targetColor = Color::Yellow();
    t->needDistanceText = true;
    t->boxIndicatorStyle = "EnemyBox";
    Frames(1); // refreshed by the frame
    ASSERT_EQ(indicator->GetBoxes().size(), 1u);
    EXPECT_TRUE(indicator->GetArrows().empty());
    const IndicatorRecord& box = indicator->GetBoxes()[0];
    EXPECT_EQ(box.target.Get(), t);
    EXPECT_NEAR(box.screenPosition.x, 960.0f, 0.05f);
    EXPECT_NEAR(box.screenPosition.y, 360.0f, 0.05f);
    EXPECT_FLOAT_EQ(box.angle, 0.0f);
    // The straight distance from the camera, about 11.24 here, and not the depth of 10.
    EXPECT_NEAR(box.distance, Vector3(halfWidth * 0.5f, 0.0f, 10.0f).Magnitude(), 1e-4f);
    EXPECT_EQ(box.color, Color::Yellow());
    EXPECT_TRUE(box.showDistance);
    EXPECT_EQ(box.style, "EnemyBox");
}

TEST_F(OffScreenIndicatorTest, TheMarginCountsTargetsNearTheEdgeAsOffScreen) {
    // 20 pixels inside the right edge.
    const Vector3 world = camera->ScreenToWorldPoint({1260.0f, 360.0f, 10.0f});
    // The margin moves the edge inward. The point is 20 pixels inside, so it is still in view with
    // margins of 0 and 19 but not with 21.
    EXPECT_TRUE(OffScreenIndicator::Place(*camera, world, 0.0f, 0.9f).onScreen);
    EXPECT_TRUE(OffScreenIndicator::Place(*camera, world, 19.0f, 0.9f).onScreen);
    EXPECT_FALSE(OffScreenIndicator::Place(*camera, world, 21.0f, 0.9f).onScreen);
}

TEST_F(OffScreenIndicatorTest, TheCamerasRectIsTheScreenTheIndicatorsUse) {
    camera->rect = {0.5f, 0.5f, 0.5f, 0.5f}; // the top-right quarter: centre (960, 540), 640 x 360
    const auto p = OffScreenIndicator::Place(*camera, {0.0f, 100.0f, 10.0f}, 0.0f, 1.0f);
    EXPECT_FALSE(p.onScreen);
    EXPECT_NEAR(p.arrowPosition.x, 960.0f, 0.05f);
    // The border factor is 1 here, so the arrow reaches the top of the camera's own area: 540 +
    // 180 = 720.
    EXPECT_NEAR(p.arrowPosition.y, 720.0f, 0.05f);
}

TEST_F(OffScreenIndicatorTest, TargetsChooseWhichIndicatorsTheyWant) {
    Target* ahead = MakeTarget({0.0f, 0.0f, 10.0f}, "Ahead");
    Target* behind = MakeTarget({0.0f, 0.0f, -10.0f}, "Behind");
    // A disabled target gets no indicator of either kind, so the single arrow expected below has
    // to belong to `behind`.
    MakeTarget({0.0f, 0.0f, -20.0f}, "Hidden")->SetEnabled(false);
    // A target in view that wants no box gets nothing at all: it does not fall back to an arrow.
    ahead->needBoxIndicator = false;
    indicator->Refresh();
    EXPECT_TRUE(indicator->GetBoxes().empty());
    ASSERT_EQ(indicator->GetArrows().size(), 1u);
    EXPECT_EQ(indicator->GetArrows()[0].target.Get(), behind);

    behind->needArrowIndicator = false;
    ahead->needBoxIndicator = true;
    indicator->Refresh();
    EXPECT_TRUE(indicator->GetArrows().empty());
    ASSERT_EQ(indicator->GetBoxes().size(), 1u);
    EXPECT_EQ(indicator->GetBoxes()[0].target.Get(), ahead);
}

TEST_F(OffScreenIndicatorTest, RecordsArePooledAcrossFrames) {
    Target* a = MakeTarget({100.0f, 0.0f, 10.0f});
    Target* b = MakeTarget({-100.0f, 0.0f, 10.0f});
    Target* c = MakeTarget({0.0f, 0.0f, -10.0f});
    Frames(1);
    ASSERT_EQ(indicator->GetArrows().size(), 3u);
    // Kept to show that later frames reuse the same memory. If the records were reallocated, this
    // address would be expected to change.
    const IndicatorRecord* storage = indicator->GetArrows().data();

    // Leaves two arrows in use. The list shrinks to 2 while the pool stays at 3.
    c->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(indicator->GetArrows().size(), 2u);
    EXPECT_EQ(indicator->GetArrowPoolSize(), 3u); // the third record waits for the next use
    EXPECT_EQ(indicator->GetArrows().data(), storage);

    c->GetGameObject().SetActive(true);
    a->GetTransform().SetPosition({0.0f, 0.0f, 10.0f}); // walks into view: its arrow becomes a box
    Frames(1);
    EXPECT_EQ(indicator->GetArrows().size(), 2u);
    EXPECT_EQ(indicator->GetBoxes().size(), 1u);
    EXPECT_EQ(indicator->GetArrows().data(), storage);
    // `a` had the first record. It is now in view, so that record is filled again for `b`, which
    // means a record belongs to a target only until the next refresh.
    EXPECT_EQ(indicator->GetArrows()[0].target.Get(), b);
    for (int i = 0; i < 10; ++i)
        Frames(1);
    // The most arrows in use at one time was 3, and more frames with the same targets add no
    // records.
    EXPECT_EQ(indicator->GetArrowPoolSize(), 3u);
    EXPECT_EQ(indicator->GetBoxPoolSize(), 1u);
}

TEST_F(OffScreenIndicatorTest, WithoutACameraThereAreNoIndicators) {
    // Off to the side, so it would get an arrow if there were a camera. Without it the empty list
    // at the end would prove nothing.
    MakeTarget({100.0f, 0.0f, 10.0f});
    auto* loose = GameObject::Create("Hud")->AddComponent<OffScreenIndicator>();
    EXPECT_EQ(loose->GetCamera(), camera); // none on its object: the main camera
    camera->GetGameObject().SetActive(false);
    // Refreshed by hand so that the lists reflect the missing camera without a frame having to
    // run.
    loose->Refresh();
    EXPECT_EQ(loose->GetCamera(), nullptr);
    EXPECT_TRUE(loose->GetArrows().empty());
}

} // namespace
} // namespace engine::test
