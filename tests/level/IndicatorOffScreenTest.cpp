// The level's off-screen indicators: a box over each target on screen, an arrow on the screen's inner border
// toward each target off screen (ahead, behind, left, right), redrawn every 0.1 s and a frame; the pooled graphics
// swap when a target crosses the edge, and the driver stops and restarts with the level.

#include "EffectsTestSupport.h"

#include "level/Indicators/Indicator.h"
#include "level/Indicators/IndicatorObjectPool.h"
#include "level/Indicators/IndicatorTarget.h"
#include "level/Indicators/OffScreenIndicator.h"

#include "platform/render/Screen.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/graphics/Text.h"

namespace level_test {
namespace {

using Quorvane::Indicator;
using Quorvane::IndicatorObjectPool;
using Quorvane::IndicatorTarget;
using Quorvane::IndicatorType;
using Quorvane::OffScreenIndicator;

// Sets up a 1920 by 1080 screen, a camera at the origin looking along +z, a pool for each kind of
// graphic and the driver that uses them. The camera is not handed over here:
// InitializeMainCamera() draws at once, so each test first places its targets and then calls it.
class OffScreenIndicatorTest : public LevelEffectsTest {
protected:
    OffScreenIndicatorTest() {
        // Set before the driver exists, because the driver derives its centre and arrow bounds
        // from the screen size.
        engine.GetService<engine::Screen>().SetResolution(1920, 1080);
        engine::GameObject* view = engine::GameObject::Create("Player camera");
        view->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        camera = view->AddComponent<engine::Camera>();

        engine::Canvas* hud = MakeCanvas("Indicators");
        boxes = MakePool(*hud, "Boxes", IndicatorType::BOX);
        arrows = MakePool(*hud, "Arrows", IndicatorType::ARROW);
        engine::GameObject* driverObject = engine::GameObject::Create("Driver");
        driver = driverObject->AddComponent<OffScreenIndicator>();
        driver->boxPool = boxes;
        driver->arrowPool = arrows;
        engine.RunFrames(1);
    }

    // Builds a graphic template with an image and a distance label, and a pool under the canvas
    // that takes its graphics from it. Tests tell the two pools' graphics apart by the type stored
    // on the template.
    IndicatorObjectPool* MakePool(engine::Canvas& hud, const char* name, IndicatorType type) {
        engine::GameObject* templ = engine::GameObject::CreateTemplate(std::string(name) + " graphic");
        templ->AddComponent<engine::RectTransform>();
        auto* indicator = templ->AddComponent<Indicator>();
        indicator->indicatorImage = templ->AddComponent<engine::Image>();
        engine::GameObject* label = engine::GameObject::Create("Distance");
        label->GetTransform().SetParent(&templ->GetTransform(), false);
        label->AddComponent<engine::RectTransform>();
        // This reference points into the template, yet each pooled graphic must end up with its
        // own label: the colour test expects "12 m" on one box and an empty text on the other.
        indicator->distanceText = label->AddComponent<engine::Text>();
        indicator->indicatorType = type;
        engine::GameObject* poolObject = engine::GameObject::Create(name);
        poolObject->GetTransform().SetParent(&hud.GetTransform(), false);
        poolObject->AddComponent<engine::RectTransform>();
        auto* pool = poolObject->AddComponent<IndicatorObjectPool>();
        pool->pooledObject = templ;
        return pool;
    }

    // Colour and distance text keep the target's defaults. A test that wants others sets them
    // before the camera is handed in, since that call already draws.
    IndicatorTarget* MakeTarget(const engine::Vector3& at, bool box = true, bool arrow = true) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->GetTransform().SetPosition(at);
        auto* target = go->AddComponent<IndicatorTarget>();
        target->needBoxIndicator = box;
        target->needArrowIndicator = arrow;
        return target;
    }

    // Read in pixels from the bottom-left corner: the middle of the screen is (960, 540).
    static engine::Vector2 At(const Indicator& indicator) {
        return indicator.GetGameObject().GetComponent<engine::RectTransform>()->GetAnchoredPosition();
    }
    static float Roll(const Indicator& indicator) {
        // Folds the angle into -180 to 180, so a downward arrow stored as 270 reads as -90. A half
        // turn can come out with either sign.
        return std::remainder(indicator.GetTransform().GetLocalEulerAngles().z, 360.0f);
    }

    engine::Camera* camera = nullptr;
    IndicatorObjectPool* boxes = nullptr;
    IndicatorObjectPool* arrows = nullptr;
    OffScreenIndicator* driver = nullptr;
};

// The bounds are 0.9 of the half screen: 960 * 0.9 = 864 and 540 * 0.9 = 486. The tolerance is
// there because 0.9 has no exact float form.
TEST_F(OffScreenIndicatorTest, TheScreenCentreAndTheArrowBoundsComeFromTheScreenSize) {
    EXPECT_EQ(driver->screenCentre, engine::Vector3(960.0f, 540.0f, 0.0f));
    EXPECT_NEAR(driver->screenBounds.x, 864.0f, 1e-3f);
    EXPECT_NEAR(driver->screenBounds.y, 486.0f, 1e-3f);
    EXPECT_EQ(driver->screenBounds.z, 0.0f);
}

TEST_F(OffScreenIndicatorTest, ATargetOnScreenGetsABoxOverItAndOneOffScreenAnArrowOnTheBorderTowardIt) {
    struct Case {
        const char* where;
        engine::Vector3 at;
        IndicatorType type;
        engine::Vector2 position;
        // Degrees turned from an arrow pointing right: 0 is right, 180 left and -90 down. A target
        // straight behind gets the bottom border, at y = 540 - 486 = 54.
        float roll;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 10.0f}, IndicatorType::BOX, {960.0f, 540.0f}, 0.0f},
        {"right", {100.0f, 0.0f, 1.0f}, IndicatorType::ARROW, {960.0f + 864.0f, 540.0f}, 0.0f},
        {"left", {-100.0f, 0.0f, 1.0f}, IndicatorType::ARROW, {960.0f - 864.0f, 540.0f}, 180.0f},
        {"behind", {0.0f, 0.0f, -10.0f}, IndicatorType::ARROW, {960.0f, 540.0f - 486.0f}, -90.0f},
        {"behind and to the left", {-10.0f, 0.0f, -10.0f}, IndicatorType::ARROW, {960.0f - 864.0f, 540.0f}, 180.0f},
    };
    // Kept in the order of the cases, so that the same index finds a target and its expectation.
    std::vector<IndicatorTarget*> targets;
    for (const Case& c : cases)
        targets.push_back(MakeTarget(c.at));
    // No frame runs between this call and the checks, so they also prove that the first draw
    // happens inside it.
    driver->InitializeMainCamera(*camera);
    EXPECT_TRUE(driver->IsDrawing());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.where);
        const Indicator* shown = targets[i]->indicator.Get();
        // Stops the test here, as the lines below dereference the pointer.
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->Active());
        EXPECT_EQ(shown->Type(), c.type);
        EXPECT_NEAR(At(*shown).x, c.position.x, 0.5f);
        EXPECT_NEAR(At(*shown).y, c.position.y, 0.5f);
        const float roll = Roll(*shown);
        // Takes -180 and 180 as the same half turn, since the left-pointing arrow may report
        // either.
        EXPECT_NEAR(std::abs(roll) == 180.0f ? 180.0f : roll, c.roll, 0.1f);
    }
    // One graphic per target: a single box for the one ahead and four arrows for the others.
    EXPECT_EQ(boxes->Size(), 1u);
    EXPECT_EQ(arrows->Size(), 4u);
}

TEST_F(OffScreenIndicatorTest, ATargetCrossingIntoViewSwapsItsArrowForABoxAtTheNextDraw) {
    IndicatorTarget* target = MakeTarget({0.0f, 0.0f, -10.0f});
    driver->InitializeMainCamera(*camera);
    // Kept so that later checks can compare identity, not just type: first that nothing was
    // redrawn, then that the very same graphic is reused.
    Indicator* arrow = target->indicator.Get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->Type(), IndicatorType::ARROW);

    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    RunFor(0.05f);
    EXPECT_EQ(target->indicator.Get(), arrow) << "drawn again only after 0.1 s and a frame";
    // 0.15 s since the move, enough for the 0.1 s wait and the extra frame.
    RunFor(0.1f);
    const Indicator* box = target->indicator.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type(), IndicatorType::BOX);
    EXPECT_FALSE(arrow->Active()) << "the arrow went back to its pool";

    // Back off screen: the same pooled arrow is taken again.
    target->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    RunFor(0.15f);
    EXPECT_EQ(target->indicator.Get(), arrow);
    // Still one arrow in the pool, so the return off screen reused it instead of creating a
    // second.
    EXPECT_EQ(arrows->Size(), 1u);
}

TEST_F(OffScreenIndicatorTest, ATargetThatWantsNoneOfItsKindKeepsWhatItHadAndADisabledTargetLosesItsIndicator) {
    // Starts behind the camera and accepts arrows but no box, so moving it into view leaves it
    // without a graphic of the kind it would now need.
    IndicatorTarget* arrowOnly = MakeTarget({0.0f, 0.0f, -10.0f}, false, true);
    // Far to the right, so it holds an arrow of its own by the time it is disabled.
    IndicatorTarget* leaving = MakeTarget({50.0f, 0.0f, 1.0f});
    driver->InitializeMainCamera(*camera);
    Indicator* arrow = arrowOnly->indicator.Get();
    ASSERT_NE(arrow, nullptr);
    arrowOnly->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    RunFor(0.15f);
    EXPECT_EQ(arrowOnly->indicator.Get(), arrow);
    EXPECT_TRUE(arrow->Active()) << "no box wanted: the arrow stays as it was";

    Indicator* leavingArrow = leaving->indicator.Get();
    ASSERT_NE(leavingArrow, nullptr);
    // Takes effect at once: no frame runs before the checks. The arrow is switched off, the target
    // drops its reference and the driver's list shrinks from two targets to one.
    leaving->SetEnabled(false);
    EXPECT_FALSE(leavingArrow->Active());
    EXPECT_EQ(leaving->indicator.Get(), nullptr);
    EXPECT_EQ(driver->targets.size(), 1u);
}

TEST_F(OffScreenIndicatorTest, IndicatorsTakeTheTargetsColourAndItsDistanceWhenItWantsOne) {
    // With the camera at the origin the distance is 12.6, and the expected "12 m" shows that it is
    // cut off, not rounded to 13.
    IndicatorTarget* far = MakeTarget({0.0f, 0.0f, 12.6f});
    far->needDistanceText = true;
    far->targetColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    // Also in view, but with neither colour nor distance set, so its box shows the defaults: red
    // and an empty text.
    IndicatorTarget* plain = MakeTarget({1.0f, 0.0f, 8.0f});
    driver->InitializeMainCamera(*camera);
    const Indicator* farBox = far->indicator.Get();
    const Indicator* plainBox = plain->indicator.Get();
    ASSERT_NE(farBox, nullptr);
    ASSERT_NE(plainBox, nullptr);
    EXPECT_EQ(farBox->distanceText.Get()->GetText(), "12 m");
    EXPECT_EQ(plainBox->distanceText.Get()->GetText(), "");
    EXPECT_EQ(farBox->indicatorImage.Get()->color, far->targetColor);
    EXPECT_EQ(plainBox->indicatorImage.Get()->color, engine::Color::Red());
}

TEST_F(OffScreenIndicatorTest, NothingIsDrawnBeforeTheCameraIsHandedInOrWhileTheDriverIsSwitchedOff) {
    IndicatorTarget* target = MakeTarget({0.0f, 0.0f, 10.0f});
    // Several redraw intervals pass, so a driver that drew without a camera would have been
    // caught.
    RunFor(0.5f);
    EXPECT_EQ(target->indicator.Get(), nullptr);

    // Must come before the camera is handed in, as that call would otherwise draw straight away.
    // The camera is still stored, as the last check shows, though no drawing starts.
    driver->GetGameObject().SetActive(false);
    driver->InitializeMainCamera(*camera);
    EXPECT_FALSE(driver->IsDrawing());
    EXPECT_EQ(target->indicator.Get(), nullptr);
    EXPECT_EQ(driver->mainCamera.Get(), camera);
}

TEST_F(OffScreenIndicatorTest, StoppingSwitchesTheDriverOffAndAResumeDrawsAgain) {
    IndicatorTarget* target = MakeTarget({0.0f, 0.0f, 10.0f});
    driver->InitializeMainCamera(*camera);
    driver->StopIndicators();
    EXPECT_FALSE(driver->GetGameObject().GetActiveSelf());
    EXPECT_FALSE(driver->IsDrawing());

    // Moves the target behind the camera while the driver is stopped. The box from the first draw
    // stays with it, out of date, until the restart.
    target->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    RunFor(0.3f);
    EXPECT_EQ(target->indicator.Get()->Type(), IndicatorType::BOX) << "stopped: not redrawn";
    driver->StopIndicators(); // already stopped: nothing

    // The game manager's resume: the indicator objects on again, then the restart.
    driver->GetGameObject().SetActive(true);
    // The object has to be active first: the previous test shows that drawing does not begin on an
    // inactive driver. The arrow is expected with no frame in between, so the restart redraws
    // immediately and with the camera it was given earlier.
    driver->StartIndicators();
    EXPECT_TRUE(driver->IsDrawing());
    EXPECT_EQ(target->indicator.Get()->Type(), IndicatorType::ARROW);
}

} // namespace
} // namespace level_test
