// SDL's events as the engine's input: keys, mouse, wheel, gamepads, window close, resizes and the window's own keys.

#include "WindowFixture.h"

#include "platform/input/InputDevices.h"
#include "platform/render/Screen.h"
#include "platform/ui/canvas/UIScreen.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

namespace engine::test {
namespace {

class InputPumpTest : public WindowTest {
protected:
    const InputDevices& Devices() { return engine.GetService<InputDevices>(); }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode scancode, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        Push(e);
    }
};

TEST_F(InputPumpTest, KeysReachTheKeyboardWithOneFrameEdges) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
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
    EXPECT_FLOAT_EQ(mouse.Position().x, 100.5f);
    EXPECT_FLOAT_EQ(mouse.Position().y, kHeight - 40.5f);
    EXPECT_FLOAT_EQ(mouse.Delta().x, 5.0f);
    EXPECT_FLOAT_EQ(mouse.Delta().y, 3.0f);
    EXPECT_FLOAT_EQ(mouse.Scroll().y, 2.0f);
    EXPECT_TRUE(mouse.GetButtonDown(MouseButton::Right));
    EXPECT_FALSE(mouse.GetButton(MouseButton::Left));

    engine.RunFrames(1); // no events: no motion, no wheel; the button stays down
    EXPECT_FLOAT_EQ(Devices().GetMouse().Delta().x, 0.0f);
    EXPECT_FLOAT_EQ(Devices().GetMouse().Scroll().y, 0.0f);
    EXPECT_TRUE(Devices().GetMouse().GetButton(MouseButton::Right));
}

TEST_F(InputPumpTest, AClickWithTheMouseReachesTheUiButtonUnderIt) {
    const FixtureScene s = BuildFixtureScene();
    int clicks = 0;
    s.button->GetGameObject().GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    engine.RunFrames(1); // the UI is laid out
    const auto c = s.button->GetWorldCorners();
    const int x = static_cast<int>((c[0].x + c[2].x) / 2), y = kHeight - static_cast<int>((c[0].y + c[2].y) / 2);
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);

    // The same click on the floor below it clicks nothing.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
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
        for (const GuiEvent& e : Gui::Events())
            if (e.type == GuiEventType::KeyDown && e.character) typed += e.character;
    }
};

TEST_F(InputPumpTest, TypedTextReachesTheGuiAsCharacters) {
    TypedText* text = GameObject::Create("Typing")->AddComponent<TypedText>();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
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
    Push(axis(SDL_CONTROLLER_AXIS_LEFTX, 16384));
    Push(axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)); // pushed away from the player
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
    EXPECT_TRUE(Backend().GetDebugLines()) << "switches on the press only";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(engine.IsQuitting());
    engine.RunFrames(1);
    EXPECT_TRUE(engine.IsQuitting());
}

TEST_F(InputPumpTest, AResizedWindowResizesTheScreensAndTheFrame) {
    SDL_Window* window = SDL_GetWindowFromID(Backend().GetWindow()->Id());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 300);
    engine.RunFrames(2);
    EXPECT_EQ(engine.GetService<Screen>().GetWidth(), 400);
    EXPECT_EQ(engine.GetService<Screen>().GetHeight(), 300);
    EXPECT_EQ(engine.GetService<UIScreen>().GetWidth(), 400);
    EXPECT_EQ(engine.GetService<UIScreen>().GetHeight(), 300);
    const FrameImage frame = Backend().ReadFrame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 300);
}

} // namespace
} // namespace engine::test
