// SDL's events as the engine's input: keys, mouse, wheel, gamepads, window close, resizes and the window's own keys.

#include "WindowFixture.h"

#include "platform/gui/GuiSystem.h"
#include "platform/input/InputDevices.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/canvas/UIScreen.h"
#include "platform/window/sdl/Window.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <cstdio>
#include <string>

namespace engine::test {
namespace {

// Feeds hand-made SDL events into SDL's own queue, runs engine frames so they are taken in, then
// checks what the input devices, the UI, the GUI, the window and the engine made of them. A pushed
// event has no effect until the next RunFrames, so the number of frames between a push and a check
// is part of what is tested. InputPumpTest holds the helpers that build and push events;
// GuiCaptureTest adds a scene where a GUI window partly covers a UI button, to see which of the
// two gets the mouse. SDL and GUI positions count from the top-left and engine positions from the
// bottom-left, so y is flipped against kHeight wherever one becomes the other.
class InputPumpTest : public WindowTest {
protected:
    const InputDevices& Devices() { return engine.GetService<InputDevices>(); }

    // SDL_PushEvent copies the event into the queue and returns 1 only if it was added; 0 means an
    // event filter dropped it. A failed ASSERT here leaves only this helper, so the calling test
    // runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Only the scancode is filled in and the keycode stays zero, so these tests depend on the
    // key's physical position, not on a keyboard layout.
    static void Key(SDL_Scancode scancode, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        Push(e);
    }
    /// A motion to, a left press or release at, or one wheel notch up at `gui` (window pixels, origin top-left).
    static void PushMouse(Uint32 type, Vector2 gui) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(gui.x), y = static_cast<int>(gui.y);
        // SDL_Event is a union, so only the member that belongs to the type may be filled in;
        // writing another would overwrite the same bytes.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else if (type == SDL_MOUSEWHEEL) {
            // The position is not used for a wheel notch. The pointer has to be placed by a motion
            // pushed earlier.
            e.wheel.y = 1;
            e.wheel.preciseY = 1.0f;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
};

TEST_F(InputPumpTest, KeysReachTheKeyboardWithOneFrameEdges) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // Each key goes through three frames: pressed (held and down edge), still held (no edge),
    // released (up edge only). It is let go before the next case starts, which the AnyKey check
    // after the loop relies on.
    for (const Case c : {Case{SDL_SCANCODE_W, KeyCode::W}, Case{SDL_SCANCODE_SPACE, KeyCode::Space},
                         Case{SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, Case{SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
                         Case{SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter}}) {
        const std::string name(KeyCodeName(c.key));
        Key(c.scancode, true);
        engine.RunFrames(1);
        EXPECT_TRUE(Devices().GetKeyboard().GetKey(c.key)) << name;
        EXPECT_TRUE(Devices().GetKeyboard().GetKeyDown(c.key)) << name;
        engine.RunFrames(1);
        EXPECT_TRUE(Devices().GetKeyboard().GetKey(c.key)) << name << " is held";
        EXPECT_FALSE(Devices().GetKeyboard().GetKeyDown(c.key)) << name;
        Key(c.scancode, false);
        engine.RunFrames(1);
        EXPECT_FALSE(Devices().GetKeyboard().GetKey(c.key)) << name;
        EXPECT_TRUE(Devices().GetKeyboard().GetKeyUp(c.key)) << name;
    }
    Key(SDL_SCANCODE_MUTE, true); // no code for it: nothing changes and nothing is reported
    engine.RunFrames(1);
    EXPECT_FALSE(Devices().GetKeyboard().AnyKey());
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << LastError();
}

TEST_F(InputPumpTest, TheMouseCountsFromTheBottomLeftAndReportsMotionWheelAndButtons) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 40;
    motion.motion.xrel = 5;
    motion.motion.yrel = -3; // SDL: up the screen
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    Push(wheel);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.state = SDL_PRESSED;
    press.button.x = 100;
    press.button.y = 40;
    Push(press);
    engine.RunFrames(1);

    const Mouse& mouse = Devices().GetMouse();
    // The position is the centre of the pixel: column 100 gives 100.5, and row 40 from the top has
    // its centre 40.5 below the top edge, so kHeight - 40.5 from the bottom.
    EXPECT_FLOAT_EQ(mouse.Position().x, 100.5f);
    EXPECT_FLOAT_EQ(mouse.Position().y, kHeight - 40.5f);
    EXPECT_FLOAT_EQ(mouse.Delta().x, 5.0f);
    // SDL's y grows downwards, so a yrel of -3 becomes a delta of +3.
    EXPECT_FLOAT_EQ(mouse.Delta().y, 3.0f);
    EXPECT_FLOAT_EQ(mouse.Scroll().y, 2.0f);
    EXPECT_TRUE(mouse.GetButtonDown(MouseButton::Right));
    EXPECT_FALSE(mouse.GetButton(MouseButton::Left));

    engine.RunFrames(1); // no events: no motion, no wheel; the button stays down
    EXPECT_FLOAT_EQ(Devices().GetMouse().Delta().x, 0.0f);
    EXPECT_FLOAT_EQ(Devices().GetMouse().Scroll().y, 0.0f);
    // Motion and wheel are amounts for one frame, while a button is a state that lasts until its
    // release event.
    EXPECT_TRUE(Devices().GetMouse().GetButton(MouseButton::Right));
}

TEST_F(InputPumpTest, AClickWithTheMouseReachesTheUiButtonUnderIt) {
    const FixtureScene s = BuildFixtureScene();
    int clicks = 0;
    s.button->GetGameObject().GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    engine.RunFrames(1); // the UI is laid out
    // Corners 0 and 2 are opposite each other, so their average is the button's centre. Its y is
    // then flipped for SDL: a centre 120 above the bottom becomes kHeight - 120.
    const auto c = s.button->GetWorldCorners();
    const int x = static_cast<int>((c[0].x + c[2].x) / 2), y = kHeight - static_cast<int>((c[0].y + c[2].y) / 2);
    // Motion, press and release all arrive within one frame, and must still count as one full
    // click.
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        PushMouse(type, Vector2(static_cast<float>(x), static_cast<float>(y)));
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);

    // The same click on the floor below it clicks nothing.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        // No motion is pushed this time, so the pointer can only leave the button through the
        // position carried by the button events themselves.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = kHeight - 20;
        Push(e);
    }
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

/// Writes down the characters the GUI pass sees.
class TypedText : public Behaviour {
public:
    std::u32string typed;
    void OnGUI() override {
        // A KeyDown event with a zero character carries no text and is passed over.
        for (const GuiEvent& e : Gui::Events())
            if (e.type == GuiEventType::KeyDown && e.character) typed += e.character;
    }
};

TEST_F(InputPumpTest, TypedTextReachesTheGuiAsCharacters) {
    TypedText* text = GameObject::Create("Typing")->AddComponent<TypedText>();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL sends text as UTF-8. The bytes C3 A9 are one character, U+00E9, so these four bytes must
    // arrive as three characters.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9!");
    Push(e);
    engine.RunFrames(1);
    EXPECT_EQ(text->typed, U"h\u00e9!");
}

TEST_F(InputPumpTest, GamepadSticksPointUpAndButtonsGoByPosition) {
    const auto axis = [](SDL_GameControllerAxis a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        return e;
    };
    // 16384 of 32767 is about 0.50002, hence the tolerance in the check below.
    Push(axis(SDL_CONTROLLER_AXIS_LEFTX, 16384));
    Push(axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)); // pushed away from the player
    // SDL's stick y is positive towards the player, so full positive travel must read as -1 and
    // the negative push above as +1.
    Push(axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767));
    Push(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    button.cbutton.state = SDL_PRESSED;
    Push(button);
    engine.RunFrames(1);

    const Gamepad& pad = Devices().GetGamepad();
    EXPECT_NEAR(pad.GetStick(GamepadStick::Left).x, 0.5f, 1e-3f);
    EXPECT_NEAR(pad.GetStick(GamepadStick::Left).y, 1.0f, 1e-3f);
    EXPECT_NEAR(pad.GetStick(GamepadStick::Right).y, -1.0f, 1e-3f);
    EXPECT_NEAR(pad.GetTrigger(GamepadTrigger::Right), 1.0f, 1e-3f);
    EXPECT_TRUE(pad.GetButtonDown(GamepadButton::South));
    EXPECT_FALSE(pad.GetButton(GamepadButton::East));
}

TEST_F(InputPumpTest, TheWindowsOwnKeysAndClosingItActOnTheWindowAndTheEngine) {
    EXPECT_FALSE(Backend().GetDebugLines());
    Key(SDL_SCANCODE_F3, true);
    engine.RunFrames(1);
    EXPECT_TRUE(Backend().GetDebugLines());
    EXPECT_TRUE(Devices().GetKeyboard().GetKeyDown(KeyCode::F3)) << "the game sees the key too";
    Key(SDL_SCANCODE_F3, false);
    engine.RunFrames(1);
    // The release frame must not switch the lines back, or a single tap would show them only while
    // the key is held.
    EXPECT_TRUE(Backend().GetDebugLines()) << "switches on the press only";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The quit event is still in the queue here; it takes a frame to act on it.
    EXPECT_FALSE(engine.IsQuitting());
    engine.RunFrames(1);
    EXPECT_TRUE(engine.IsQuitting());
}

TEST_F(InputPumpTest, AResizedWindowResizesTheScreensAndTheFrame) {
    // The window is looked up by its id and only borrowed; the backend still owns it.
    SDL_Window* window = SDL_GetWindowFromID(Backend().GetWindow()->Id());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 300);
    engine.RunFrames(2);
    EXPECT_EQ(engine.GetService<Screen>().GetWidth(), 400);
    EXPECT_EQ(engine.GetService<Screen>().GetHeight(), 300);
    EXPECT_EQ(engine.GetService<UIScreen>().GetWidth(), 400);
    EXPECT_EQ(engine.GetService<UIScreen>().GetHeight(), 300);
    // Reading the frame back shows that the drawn picture took the new size too, not just the
    // reported screen sizes.
    const FrameImage frame = Backend().ReadFrame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 300);
}

/// A GUI window over the right part of the fixture's UI button, with a GUI button of its own; counts its clicks and
/// keeps where the button was drawn (GUI pixels, origin top-left).
class GuiCover : public Behaviour {
public:
    // Covers x from 90 to 210 and y from 50 to 110. The tests use its left edge to find the part
    // of the UI button that stays uncovered.
    static constexpr Rect kWindow{90.0f, 50.0f, 120.0f, 60.0f};
    int clicks = 0;
    // Empty until OnGUI has drawn the button once, so frames must run before a test aims at it.
    Rect button;
    void OnGUI() override {
        if (Gui::BeginWindow("Cover", kWindow, GuiWindowFlags::NoTitleBar)) {
            if (Gui::Button("Gui")) ++clicks;
            // ImGui reports the rectangle of the last item submitted, so this has to come right
            // after the button.
            const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
            button = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
        }
        // Stands outside the if, so that BeginWindow is paired with an EndWindow even when it
        // returns false.
        Gui::EndWindow();
    }
};

class GuiCaptureTest : public InputPumpTest {
protected:
    void SetUp() override {
        InputPumpTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the scene is built.
        if (IsSkipped()) return;
        scene = BuildFixtureScene();
        scene.button->GetGameObject().GetComponent<Button>()->onClick.Add([this] { ++uiClicks; });
        cover = GameObject::Create("Cover")->AddComponent<GuiCover>();
        engine.RunFrames(2); // laid out, and the GUI knows its window
    }
    const engine::Mouse& MouseDevice() { return Devices().GetMouse(); }

    FixtureScene scene;
    GuiCover* cover = nullptr;
    int uiClicks = 0;
};

TEST_F(GuiCaptureTest, AClickOverAGuiWindowWorksTheGuiAloneAndOneBesideItReachesTheGameAndTheUi) {
    const auto c = scene.button->GetWorldCorners();
    // Halfway between the UI button's left edge and the GUI window's. With a button starting at x
    // = 40 this gives 65, still on the button and left of the window at 90.
    const Vector2 uiOnly((c[0].x + GuiCover::kWindow.x) / 2.0f, kHeight - (c[0].y + c[2].y) / 2.0f);
    const Vector2 guiButton = cover->button.Center();
    ASSERT_LT(guiButton.x, c[2].x) << "the GUI button lies over the UI button";
    struct Case {
        const char* where;
        Vector2 at;
        bool mouseDevice;
        int uiClicks;
        int guiClicks;
    };
    const Case cases[] = {
        {"on the GUI button, over the UI button", guiButton, false, 0, 1},
        {"on the UI button beside the GUI window", uiOnly, true, 1, 0},
    };
    // An input script's click (engine pixels, from the bottom-left) meets the same as the mouse's.
    for (const bool scripted : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.where) + (scripted ? ", scripted" : ""));
            // All four passes share one fixture, so the counts start again from zero each time.
            uiClicks = cover->clicks = 0;
            if (scripted) {
                // Set for the next frame, which is the one RunFrames(1) runs below. The script
                // event is a whole click, so no release is pushed for it later.
                engine.GetService<ScriptedInput>().At(engine.GetTime().frameCount + 1,
                                                      InputScriptEvent::Click(Vector2(k.at.x, kHeight - k.at.y)));
            } else {
                PushMouse(SDL_MOUSEMOTION, k.at);
                PushMouse(SDL_MOUSEBUTTONDOWN, k.at);
            }
            engine.RunFrames(1);
            // Checked while the button is held: a press the GUI takes must not show on the mouse
            // device at all.
            EXPECT_EQ(MouseDevice().GetButton(MouseButton::Left), k.mouseDevice);
            if (!scripted) PushMouse(SDL_MOUSEBUTTONUP, k.at);
            engine.RunFrames(2);
            EXPECT_FALSE(MouseDevice().GetButton(MouseButton::Left));
            EXPECT_EQ(uiClicks, k.uiClicks);
            EXPECT_EQ(cover->clicks, k.guiClicks);
        }
}

TEST_F(GuiCaptureTest, AReleaseAlwaysReachesTheMouseWhereverThePressWent) {
    const auto c = scene.button->GetWorldCorners();
    const Vector2 uiOnly((c[0].x + GuiCover::kWindow.x) / 2.0f, kHeight - (c[0].y + c[2].y) / 2.0f);
    PushMouse(SDL_MOUSEMOTION, uiOnly);
    PushMouse(SDL_MOUSEBUTTONDOWN, uiOnly); // the game's press
    engine.RunFrames(1);
    ASSERT_TRUE(MouseDevice().GetButton(MouseButton::Left));
    PushMouse(SDL_MOUSEMOTION, cover->button.Center());
    PushMouse(SDL_MOUSEBUTTONUP, cover->button.Center()); // let go over the GUI
    engine.RunFrames(1);
    EXPECT_TRUE(MouseDevice().GetButtonUp(MouseButton::Left));
    EXPECT_FALSE(MouseDevice().GetButton(MouseButton::Left));
    EXPECT_EQ(uiClicks, 1) << "the UI got the release too, over the button it was pressed on";
    // The GUI button saw a release without a press of its own, which is no click.
    EXPECT_EQ(cover->clicks, 0);

    uiClicks = 0;
    PushMouse(SDL_MOUSEBUTTONDOWN, cover->button.Center()); // the GUI's press
    engine.RunFrames(1);
    PushMouse(SDL_MOUSEMOTION, uiOnly);
    PushMouse(SDL_MOUSEBUTTONUP, uiOnly); // let go beside it
    engine.RunFrames(2);
    EXPECT_FALSE(MouseDevice().GetButton(MouseButton::Left));
    EXPECT_FALSE(engine.GetService<GuiSystem>().WantsMouse()) << "the GUI let go too";
    EXPECT_EQ(cover->clicks, 0);
    EXPECT_EQ(uiClicks, 0) << "a release alone clicks nothing";
}

TEST_F(GuiCaptureTest, TheWheelOverAGuiWindowScrollsOnlyTheGui) {
    struct Case {
        const char* where;
        Vector2 at;
        float deviceScroll;
    };
    // The point (20, 200) is left of the GUI window's x = 90 and below its bottom edge at 110. The
    // second case expects exactly 1, so nothing may be left over from the notch the GUI took.
    const Case cases[] = {{"over the GUI window", cover->button.Center(), 0.0f}, {"beside it", {20, 200}, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        PushMouse(SDL_MOUSEMOTION, k.at);
        PushMouse(SDL_MOUSEWHEEL, k.at);
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(MouseDevice().Scroll().y, k.deviceScroll);
    }
}

} // namespace
} // namespace engine::test
