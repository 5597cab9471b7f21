// The on-screen stick and buttons: worked by the mouse and by fingers, routed around the UI, drawn over the frame.

#include "WindowFixture.h"

#include "platform/input/InputDevices.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/window/sdl/TouchOverlay.h"

#include <SDL2/SDL.h>

namespace engine::test {
namespace {

// Input takes the real route: the helpers push SDL events onto SDL's queue, the next RunFrames
// handles them, and the tests read the result from the touch and mouse services. Nothing changes
// between a push and the following frame.
class TouchOverlayTest : public WindowTest {
protected:
    // Each test here relies on the overlay, which Overlay() dereferences without a check.
    void AdjustOptions(WindowOptions& o) override { o.touchControls = true; }

    const TouchControls& Touch() { return engine.GetService<TouchControls>(); }
    const Mouse& MouseDevice() { return engine.GetService<InputDevices>().GetMouse(); }

    /// SDL window coordinates (origin top-left) of an engine screen point.
    static SDL_Point Sdl(Vector2 screen) { return {static_cast<int>(screen.x), static_cast<int>(kHeight - screen.y)}; }
    // SDL_Event is a union in which motion and button events keep x and y in different places, so
    // the member that matches the type has to be filled.
    static void PushMouse(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window with y down, so y is flipped: on a 240
    // pixel high window, y = 60 from the bottom becomes 0.75.
    static void Finger(Uint32 type, SDL_FingerID id, Vector2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = screen.x / kWidth;
        e.tfinger.y = 1.0f - screen.y / kHeight;
        SDL_PushEvent(&e);
    }
    TouchOverlay& Overlay() { return *Backend().GetTouchOverlay(); }
};

TEST_F(TouchOverlayTest, AMouseDragOnTheLeftHalfWorksTheStickAndNotTheMouseButton) {
    const float radius = TouchOverlay::kStickRadius * kHeight; // 24 px: full deflection
    const SDL_Point start{60, 180};
    PushMouse(SDL_MOUSEBUTTONDOWN, start);
    // The press gets a frame of its own, so its effect on the mouse button can be checked before
    // any motion.
    engine.RunFrames(1);
    EXPECT_FALSE(MouseDevice().GetButton(MouseButton::Left)) << "the overlay took the press";

    struct Case {
        int dx, dy; // SDL pixels from the press, +y down
        float horizontal, vertical;
    };
    const float half = radius / 2.0f;
    // With a 24 pixel radius, 12 pixels give 0.5. Going 48 up is twice the radius and is held at
    // 1. The drag of (30, 40) is 50 long and is cut to length 1 with its direction kept: 0.6 right
    // and 0.8 down.
    for (const Case c : {Case{static_cast<int>(half), 0, 0.5f, 0.0f}, Case{-static_cast<int>(radius), 0, -1.0f, 0.0f},
                         Case{0, -static_cast<int>(radius) * 2, 0.0f, 1.0f}, Case{30, 40, 0.6f, -0.8f}}) {
        // Deflection is measured from the press and not from the last motion, so each case stands
        // alone though the button stays down.
        PushMouse(SDL_MOUSEMOTION, {start.x + c.dx, start.y + c.dy});
        engine.RunFrames(1);
        EXPECT_NEAR(Touch().GetAxis("Horizontal"), c.horizontal, 0.03f) << c.dx << ", " << c.dy;
        EXPECT_NEAR(Touch().GetAxis("Hozrizontal"), c.horizontal, 0.03f) << c.dx << ", " << c.dy;
        EXPECT_NEAR(Touch().GetAxis("Vertical"), c.vertical, 0.03f) << c.dx << ", " << c.dy;
    }
    PushMouse(SDL_MOUSEBUTTONUP, {start.x + 30, start.y + 40});
    engine.RunFrames(1);
    // Letting go centres the stick, whatever the last deflection was.
    EXPECT_FLOAT_EQ(Touch().GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Touch().GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(MouseDevice().GetButtonUp(MouseButton::Left)) << "the release stays with the overlay too";
}

TEST_F(TouchOverlayTest, DraggingOnTheRightHalfLooksForOneFrameAtATime) {
    PushMouse(SDL_MOUSEBUTTONDOWN, {250, 120});
    // Both events fall into one frame. At a height of 240, 12 pixels are 5 % and read as 5.0;
    // SDL's y falls by 6, which reads as a positive 2.5.
    PushMouse(SDL_MOUSEMOTION, {262, 114}); // 12 px right, 6 px up: 5 % and 2.5 % of the height
    engine.RunFrames(1);
    EXPECT_NEAR(Touch().GetAxis("Mouse X"), 5.0f, 1e-3f);
    EXPECT_NEAR(Touch().GetAxis("Mouse Y"), 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Touch().GetAxis("Horizontal"), 0.0f) << "the stick is the left half's";
    engine.RunFrames(1);
    // Unlike the stick, which holds its deflection, looking reports only the motion of the frame,
    // so a finger or mouse at rest turns nothing.
    EXPECT_FLOAT_EQ(Touch().GetAxis("Mouse X"), 0.0f) << "no motion this frame";
}

TEST_F(TouchOverlayTest, FingersOnTheButtonsFireAndJumpAndShowAsTouches) {
    // The two ids only need to differ. Fire goes down first and is expected as touch 0.
    Finger(SDL_FINGERDOWN, 7, Overlay().ButtonCenter(TouchOverlay::Control::Fire));
    Finger(SDL_FINGERDOWN, 9, Overlay().ButtonCenter(TouchOverlay::Control::Jump));
    engine.RunFrames(1);
    EXPECT_TRUE(Touch().GetKeyDown(KeyCode::M));
    EXPECT_TRUE(Touch().GetButtonDown(TouchOverlay::kJumpButton));
    ASSERT_EQ(Touch().TouchCount(), 2);
    EXPECT_EQ(Touch().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Touch().GetTouch(0).position.x, Overlay().ButtonCenter(TouchOverlay::Control::Fire).x, 0.5f);

    Finger(SDL_FINGERUP, 7, Overlay().ButtonCenter(TouchOverlay::Control::Fire));
    engine.RunFrames(1);
    EXPECT_TRUE(Touch().GetKeyUp(KeyCode::M));
    EXPECT_TRUE(Touch().GetButton(TouchOverlay::kJumpButton)) << "the other finger still holds jump";
    // A lifted finger stays in the list for the frame in which it ends, so touch 0 is still the
    // one that was on Fire.
    EXPECT_EQ(Touch().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(TouchOverlayTest, APressOnTheUiGoesToTheUiInsteadOfTheStick) {
    BuildFixtureScene(); // its panel sits at the top-left, in the stick's half
    PushMouse(SDL_MOUSEBUTTONDOWN, {60, 40});
    PushMouse(SDL_MOUSEMOTION, {90, 40});
    engine.RunFrames(1);
    // The opposite of a press on the stick, which the mouse device never sees.
    EXPECT_TRUE(MouseDevice().GetButton(MouseButton::Left));
    // The 30 pixel drag is longer than the stick's radius, so it would read as full deflection had
    // the stick taken the press.
    EXPECT_FLOAT_EQ(Touch().GetAxis("Horizontal"), 0.0f);
    // The mouse goes by pointer id -1 in the overlay.
    EXPECT_FALSE(Overlay().Owns(-1));
}

TEST_F(TouchOverlayTest, APressOverAGuiWindowIsTheGuisAndNotTheSticks) {
    GameObject::Create("Gui")->AddComponent<GuiPanel>()->rect = Rect(20.0f, 120.0f, 100.0f, 80.0f); // left half
    // The GUI window has to have been drawn once before a press can be found to lie over it.
    engine.RunFrames(1);
    struct Case {
        const char* where;
        SDL_Point at;
        bool stick;
    };
    for (const Case c : {Case{"over the GUI window", {70, 160}, false}, Case{"beside it", {140, 60}, true}}) {
        SCOPED_TRACE(c.where);
        // The pointer is moved there first, so the GUI knows what is under it when the button goes
        // down.
        PushMouse(SDL_MOUSEMOTION, c.at);
        PushMouse(SDL_MOUSEBUTTONDOWN, c.at);
        engine.RunFrames(1);
        PushMouse(SDL_MOUSEMOTION, {c.at.x + 20, c.at.y});
        engine.RunFrames(1);
        EXPECT_EQ(Overlay().Owns(-1), c.stick);
        // A drag of 20 pixels out of 24 is about 0.83, well past the limit when the stick has the
        // press.
        EXPECT_EQ(Touch().GetAxis("Horizontal") > 0.5f, c.stick);
        // False in both cases: either the GUI or the stick has taken the press.
        EXPECT_FALSE(MouseDevice().GetButton(MouseButton::Left));
        // Releasing ends the ownership, so the next case starts with a free pointer.
        PushMouse(SDL_MOUSEBUTTONUP, {c.at.x + 20, c.at.y});
        engine.RunFrames(1);
        EXPECT_FALSE(Overlay().Owns(-1));
    }
}

TEST_F(TouchOverlayTest, TheControlsAreDrawnOverTheFrame) {
    MakeCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    engine.RunFrames(1);
    const FrameImage frame = Backend().ReadFrame();
    const auto lighter = [&](Vector2 p) {
        // Red and green both have to exceed the background by more than 20, so slight differences
        // in colour do not pass for a control.
        const Color32 c = PixelAt(frame, p), bg = kBackground.ToColor32();
        return c.r > bg.r + 20 && c.g > bg.g + 20;
    };
    // Nothing is pressed, so this also shows that the stick is drawn at its home position while
    // idle.
    EXPECT_TRUE(lighter(Overlay().StickHome()));
    EXPECT_TRUE(
        lighter(Overlay().ButtonCenter(TouchOverlay::Control::Fire) + Vector2{0.0f, Overlay().ButtonRadius() * 0.7f}));
    EXPECT_FALSE(lighter({kWidth / 2.0f, kHeight - 5.0f})) << "only the controls are overlaid";
}

TEST_F(TouchOverlayTest, TheOverlayGivesWayWhileTheSceneHasItsOwnTouchControls) {
    MakeCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    GameObject* canvasObject = GameObject::Create("Rig");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    RectTransform* crouch = MakeRect(*canvas, "Crouch", {kWidth / 2.0f - 20.0f, 10.0f}, {40.0f, 40.0f});
    crouch->GetGameObject().AddComponent<Image>()->color = kPanel;
    crouch->GetGameObject().AddComponent<TouchButton>()->buttonName = "Crouch";
    const Color32 bg = kBackground.ToColor32();
    const auto lighter = [&](Vector2 p) {
        // Reads the frame again on each call, so it judges whatever the latest RunFrames drew.
        const Color32 c = PixelAt(Backend().ReadFrame(), p);
        return c.r > bg.r + 20 && c.g > bg.g + 20;
    };
    const Vector2 fire = Overlay().ButtonCenter(TouchOverlay::Control::Fire);

    engine.RunFrames(1);
    EXPECT_FALSE(lighter(Overlay().StickHome())) << "the overlay is not drawn";
    PushMouse(SDL_MOUSEBUTTONDOWN, Sdl(fire));
    engine.RunFrames(2);
    EXPECT_FALSE(Touch().GetKey(KeyCode::M)) << "nor fed";
    // Released before the scene's button goes away, so that the press further down is a new one.
    PushMouse(SDL_MOUSEBUTTONUP, Sdl(fire));
    engine.RunFrames(1);

    // Deactivating the object is enough to bring the overlay back; the component need not be
    // removed.
    crouch->GetGameObject().SetActive(false);
    engine.RunFrames(1);
    EXPECT_TRUE(lighter(Overlay().StickHome())) << "the overlay is back";
    PushMouse(SDL_MOUSEBUTTONDOWN, Sdl(fire));
    engine.RunFrames(1);
    EXPECT_TRUE(Touch().GetKey(KeyCode::M));
}

} // namespace
} // namespace engine::test
