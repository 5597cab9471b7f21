// The maximised map (its opening and closing animation, the pans by button, swipe and key under the bounds rule,
// the zoom and the reset on close) and the weapon button switcher.

#include "EffectsTestSupport.h"

#include "level/Indicators/MiniMapMaximizedControllre.h"
#include "level/Indicators/WeaponButtonSwitcher.h"

#include "platform/input/TouchControls.h"
#include "platform/math/Bounds.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/mesh/Renderer.h"
#include "platform/ui/controls/Slider.h"

namespace level_test {
namespace {

using Quorvane::MiniMapMaximizedControllre;
using Quorvane::WeaponButtonSwitcher;

/// A map whose extent the test sets.
class MapRenderer : public engine::Renderer {
public:
    // Tests write this field directly, so they can move the map's edges in the middle of a test
    // without any mesh.
    engine::Bounds bounds;
    engine::Bounds GetBounds() const override { return bounds; }
};

// Builds a closed map scene: a downward-looking camera above the centre of a flat 200 by 200 map,
// a zoom slider, the two holders and the buttons, all wired to the controller. A test that sets
// the camera enabled by hand gets the swipe behaviour of an open map without going through Open().
class MiniMapTest : public LevelEffectsTest {
protected:
    // The animation test steps through this in thirds: 0.2 s for the first phase of opening and
    // 0.4 s for the second, and the other way round for closing.
    static constexpr float kDuration = 0.6f;

    MiniMapTest() {
        engine::GameObject* eye = engine::GameObject::Create("Map camera");
        eye->GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
        eye->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f}); // looking down, its up along +z
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->SetEnabled(false);
        map = engine::GameObject::Create("Map")->AddComponent<MapRenderer>();
        // From the origin every edge lies 100 away, above the limit of 85, so one pan is allowed
        // in each direction. After a 30-unit pan just 70 remain that way.
        map->bounds.SetMinMax({-100.0f, 0.0f, -100.0f}, {100.0f, 0.0f, 100.0f});

        engine::GameObject* zoomObject = engine::GameObject::Create("Zoom");
        zoomObject->AddComponent<engine::RectTransform>();
        zoom = zoomObject->AddComponent<engine::Slider>();
        // The range has to take in 100 here, the 60 set in the animation test and the 155 that
        // closing sets.
        zoom->SetRange(10.0f, 300.0f);
        zoom->SetValue(100.0f);

        engine::GameObject* go = engine::GameObject::Create("Map controller");
        controller = go->AddComponent<MiniMapMaximizedControllre>();
        controller->miniMap_Maximized_Markers_Camera = camera;
        controller->minimap = map;
        controller->MaximizedMiniMapZoomSlider = zoom;
        controller->openingDuration = kDuration;
        // The swipe tests drag 600 or 200 pixels, well past this range.
        controller->swipeRange = 100.0f;
        small = engine::GameObject::Create("Small map");
        big = engine::GameObject::Create("Big map");
        big->GetTransform().SetLocalScale(engine::Vector3::Zero());
        controller->miniMap_NormalHolder = &small->GetTransform();
        controller->miniMap_MaxiMized_Holder = &big->GetTransform();
        cross = engine::GameObject::Create("Close");
        crossCopy = engine::GameObject::Create("Close copy");
        crossCopy->SetActive(false);
        open = engine::GameObject::Create("Open");
        open->SetActive(false);
        controller->crossBtn = cross;
        controller->crossBtn_Copy = crossCopy;
        controller->openBtn = open;
        // The references above must be assigned before this frame, in which the controller puts
        // the buttons into their closed state.
        engine.RunFrames(1);
    }

    engine::Vector3 Eye() const { return camera->GetTransform().GetPosition(); }
    engine::TouchControls& Touches() { return engine.GetService<engine::TouchControls>(); }

    engine::Camera* camera = nullptr;
    MapRenderer* map = nullptr;
    engine::Slider* zoom = nullptr;
    MiniMapMaximizedControllre* controller = nullptr;
    engine::GameObject* small = nullptr;
    engine::GameObject* big = nullptr;
    engine::GameObject* cross = nullptr;
    engine::GameObject* crossCopy = nullptr;
    engine::GameObject* open = nullptr;
};

// The fixture leaves the cross shown and the open button hidden, the reverse of what is expected
// here, so the test passes only if the controller sets both itself.
TEST_F(MiniMapTest, StartsClosedWithTheOpenButtonShown) {
    EXPECT_FALSE(cross->GetActiveSelf());
    EXPECT_TRUE(open->GetActiveSelf());
}

TEST_F(MiniMapTest, APanMovesTheCameraOnlyWhileTheMapReachesMoreThan85UnitsBeyondIt) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop drive all four button handlers.
        void (MiniMapMaximizedControllre::*pan)();
        // The expected camera displacement. The method names describe how the picture shifts, so
        // the camera goes the opposite way: upward moves it toward -z although its own up is +z.
        engine::Vector3 move;
    };
    const Case cases[] = {
        {"upward", &MiniMapMaximizedControllre::MoveMaximizedMapUpward, {0.0f, 0.0f, -30.0f}},
        {"downward", &MiniMapMaximizedControllre::MoveMaximizedMapDownward, {0.0f, 0.0f, 30.0f}},
        {"leftward", &MiniMapMaximizedControllre::MoveMaximizedMapLeftward, {30.0f, 0.0f, 0.0f}},
        {"rightward", &MiniMapMaximizedControllre::MoveMaximizedMapRightward, {-30.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends 30 units off centre. Without this reset, downward would start at
        // z = -30 and finish at 0 instead of 30.
        camera->GetTransform().SetPosition({0.0f, 30.0f, 0.0f}); // the map reaches 100 beyond it every way
        (controller->*c.pan)();
        RunFor(0.2f);
        // Subtracting the start leaves the distance covered so far. The loose limits of 1 and 29
        // show that the pan glides rather than jumps, without fixing its easing curve.
        const engine::Vector3 halfway = Eye() - engine::Vector3(0.0f, 30.0f, 0.0f);
        EXPECT_GT(halfway.Magnitude(), 1.0f);
        EXPECT_LT(halfway.Magnitude(), 29.0f);
        // With the 0.2 s above this makes 0.45 s, by which time the pan must have finished.
        RunFor(0.25f);
        EXPECT_NEAR(Eye().x, c.move.x, 1e-3f);
        EXPECT_NEAR(Eye().z, c.move.z, 1e-3f);
        // Now only 70 beyond: refused.
        (controller->*c.pan)();
        // Waits longer than a whole pan takes, so a wrongly accepted one would show in the
        // position.
        RunFor(0.5f);
        EXPECT_NEAR(Eye().x, c.move.x, 1e-3f);
        EXPECT_NEAR(Eye().z, c.move.z, 1e-3f);
    }
}

TEST_F(MiniMapTest, EachTouchPansOnceWhileTheMapIsOpenAndASecondSwipePansAgain) {
    camera->SetEnabled(true);
    // The extra 100 units toward lower x leave room for two swipes: the reach is 200, then 165
    // after the first 35. With the fixture's map the second swipe would find just 65 and be
    // refused.
    map->bounds.SetMinMax({-200.0f, 0.0f, -100.0f}, {100.0f, 0.0f, 100.0f});
    engine::TouchControls& touches = Touches();
    auto swipeLeft = [&] {
        touches.BeginTouch(1, {1000.0f, 500.0f});
        engine.RunFrames(1);
        // Twelve steps of 50 pixels, one per frame, take the finger six times the swipe range. A
        // single 35-unit pan from such a long drag shows that a touch counts once.
        for (float x = 950.0f; x >= 400.0f; x -= 50.0f) {
            touches.MoveTouch(1, {x, 500.0f});
            engine.RunFrames(1);
        }
        touches.EndTouch(1);
        // The controller gets a frame in which the touch has ended. The check of stopTouch below
        // expects the block on further pans to be lifted by then.
        engine.RunFrames(1);
        RunFor(0.3f);
    };
    // Dragging toward lower x pans rightward: 35 units toward lower x.
    swipeLeft();
    EXPECT_NEAR(Eye().x, -35.0f, 1e-3f);
    EXPECT_FALSE(controller->stopTouch);
    swipeLeft();
    EXPECT_NEAR(Eye().x, -70.0f, 1e-3f);
    camera->GetTransform().SetPosition({-120.0f, 30.0f, 0.0f}); // the map reaches only 80 beyond
    swipeLeft();
    EXPECT_NEAR(Eye().x, -120.0f, 1e-3f);

    camera->SetEnabled(false);
    // Back at the centre the reach toward lower x is 200, so the bounds would allow a pan and only
    // the disabled camera can explain that nothing moves.
    camera->GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    swipeLeft();
    EXPECT_EQ(Eye().x, 0.0f) << "no swipes while the map is closed";
}

TEST_F(MiniMapTest, ASwipeAlongEachAxisPansTheWayItsButtonDoes) {
    camera->SetEnabled(true);
    struct Case {
        const char* drag;
        // Each end point lies 200 pixels from the start along one axis, reached in a single jump
        // instead of small steps.
        engine::Vector2 to;
        engine::Vector3 move;
    };
    const Case cases[] = {
        {"toward lower x", {800.0f, 500.0f}, {-35.0f, 0.0f, 0.0f}},
        {"toward higher x", {1200.0f, 500.0f}, {35.0f, 0.0f, 0.0f}},
        {"up the screen", {1000.0f, 700.0f}, {0.0f, 0.0f, 35.0f}},
        {"down the screen", {1000.0f, 300.0f}, {0.0f, 0.0f, -35.0f}},
    };
    engine::TouchControls& touches = Touches();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        camera->GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
        touches.BeginTouch(1, {1000.0f, 500.0f});
        engine.RunFrames(1);
        touches.MoveTouch(1, c.to);
        // The move needs a frame of its own while the finger is still down, before the touch ends.
        engine.RunFrames(1);
        touches.EndTouch(1);
        RunFor(0.3f);
        EXPECT_NEAR(Eye().x, c.move.x, 1e-3f);
        EXPECT_NEAR(Eye().z, c.move.z, 1e-3f);
    }
}

// The camera stays disabled here, unlike in the swipe tests, and the keys move it all the same.
TEST_F(MiniMapTest, HeldKeysPanAUnitPerFrameAlongTheCamerasOwnAxesUnderTheSameRule) {
    engine::TouchControls& touches = Touches();
    camera->GetTransform().SetPosition({13.0f, 30.0f, 0.0f}); // the map reaches 87 beyond it toward +x
    touches.SetKey(engine::KeyCode::J, true);
    // Five frames are held but two count: 87 > 85 moves x to 14, 86 > 85 moves it to 15, and 85 >
    // 85 fails, so the limit itself is refused.
    engine.RunFrames(5);
    EXPECT_NEAR(Eye().x, 15.0f, 1e-3f) << "two frames allowed, then the map no longer reaches more than 85 beyond";
    touches.SetKey(engine::KeyCode::J, false);
    touches.SetKey(engine::KeyCode::K, true);
    engine.RunFrames(3);
    EXPECT_NEAR(Eye().z, 3.0f, 1e-3f) << "K pans toward +z, the camera's own up";
    touches.SetKey(engine::KeyCode::K, false);
    touches.SetKey(engine::KeyCode::I, true);
    engine.RunFrames(1);
    EXPECT_NEAR(Eye().z, 2.0f, 1e-3f);
}

TEST_F(MiniMapTest, OpeningAndClosingAnimateTheHoldersAndClosingResetsTheCameraAndZoom) {
    controller->Open();
    EXPECT_TRUE(camera->GetEnabled());
    EXPECT_FALSE(open->GetActiveSelf());
    // 0.25 s in, the small map has finished shrinking and the big one has been growing for about
    // 0.05 s, hence a scale still below a half.
    RunFor(kDuration / 3.0f + 0.05f);
    EXPECT_NEAR(small->GetTransform().GetLocalScale().x, 0.0f, 1e-4f);
    EXPECT_LT(big->GetTransform().GetLocalScale().x, 0.5f);
    EXPECT_FALSE(cross->GetActiveSelf());
    // Brings the total to 0.65 s, just past the full 0.6 s, so the end state is settled.
    RunFor(kDuration * 2.0f / 3.0f);
    EXPECT_NEAR(big->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(cross->GetActiveSelf());
    EXPECT_TRUE(crossCopy->GetActiveSelf());

    zoom->SetValue(60.0f);
    // Moves the camera away and the zoom off its reset value first, so that the checks after
    // closing can't pass by chance.
    controller->MoveMaximizedMapRightward();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 60.0f);

    controller->Close();
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_FALSE(cross->GetActiveSelf());
    EXPECT_FALSE(crossCopy->GetActiveSelf());
    // Stops at 0.35 s, shortly before the 0.4 s the big map takes to shrink. The next step reaches
    // 0.45 s, shortly after it.
    RunFor(kDuration * 2.0f / 3.0f - 0.05f);
    EXPECT_FALSE(open->GetActiveSelf()) << "the open button comes back once the map has shrunk";
    RunFor(0.1f);
    EXPECT_TRUE(open->GetActiveSelf());
    // About 0.65 s after Close() the small map has grown back too.
    RunFor(kDuration / 3.0f);
    EXPECT_NEAR(small->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(big->GetTransform().GetLocalScale().x, 0.0f, 1e-4f);
    EXPECT_EQ(Eye(), MiniMapMaximizedControllre::kDefaultCameraPosition);
    EXPECT_FLOAT_EQ(zoom->GetValue(), 155.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 155.0f);
}

// Uses its own engine, declared before the objects are created. The pistol starts hidden, so
// Replace() has to change both buttons.
TEST(WeaponButtonSwitcherTest, ReplaceHidesItsButtonAndShowsTheNext) {
    engine::Engine engine;
    engine::GameObject* rifle = engine::GameObject::Create("Rifle button");
    engine::GameObject* pistol = engine::GameObject::Create("Pistol button");
    pistol->SetActive(false);
    auto* switcher = rifle->AddComponent<WeaponButtonSwitcher>();
    switcher->nextWeaponButton = pistol;
    switcher->Replace();
    EXPECT_FALSE(rifle->GetActiveSelf());
    EXPECT_TRUE(pistol->GetActiveSelf());
}

} // namespace
} // namespace level_test
