/*
 * Checks how reports written to the devices and the touch layer become state that a frame can
 * read. The device tests write through Set calls, run engine.Frame() and read back through the
 * getters, because a write stays invisible until then. They cover button edges, one-frame mouse
 * motion, limits on analog values and the rejection of bad ones. A last test, without the fixture,
 * turns key codes into names and back.
 */
#include "InputTestSupport.h"

#include "platform/input/KeyCode.h"

#include <cmath>
#include <functional>
#include <limits>

namespace engine::test {
namespace {

// One device's button, written and read through that device's own calls.
struct ButtonAccess {
    const char* device;
    std::function<void(bool)> set;
    std::function<bool()> held, pressed, released;
};

class DeviceStateTest : public InputTest {
protected:
    /// "HPR" letters for held, pressed, released; "-" when none.
    static std::string Edges(bool held, bool pressed, bool released) {
        // The order of the letters is fixed: the frame of a press reads HP, since the button is
        // held as well, and a release reads R alone.
        std::string s = std::string(held ? "H" : "") + (pressed ? "P" : "") + (released ? "R" : "");
        return s.empty() ? "-" : s;
    }
};

TEST_F(DeviceStateTest, ButtonEdgesLastOneFrameOnEveryDevice) {
    // The lambdas look at the fixture's devices when they are called, so each check sees the state
    // of the current frame.
    const std::vector<ButtonAccess> devicesUnderTest = {
        {"keyboard", [this](bool d) { devices.SetKey(KeyCode::BackQuote, d); },
         [this] { return devices.GetKeyboard().GetKey(KeyCode::BackQuote); },
         [this] { return devices.GetKeyboard().GetKeyDown(KeyCode::BackQuote); },
         [this] { return devices.GetKeyboard().GetKeyUp(KeyCode::BackQuote); }},
        {"mouse", [this](bool d) { devices.SetMouseButton(MouseButton::Middle, d); },
         [this] { return devices.GetMouse().GetButton(MouseButton::Middle); },
         [this] { return devices.GetMouse().GetButtonDown(MouseButton::Middle); },
         [this] { return devices.GetMouse().GetButtonUp(MouseButton::Middle); }},
        {"gamepad", [this](bool d) { devices.SetGamepadButton(GamepadButton::Select, d); },
         [this] { return devices.GetGamepad().GetButton(GamepadButton::Select); },
         [this] { return devices.GetGamepad().GetButtonDown(GamepadButton::Select); },
         [this] { return devices.GetGamepad().GetButtonUp(GamepadButton::Select); }},
        {"touch button", [this](bool d) { touch.SetButton("Jump", d); }, [this] { return touch.GetButton("Jump"); },
         [this] { return touch.GetButtonDown("Jump"); }, [this] { return touch.GetButtonUp("Jump"); }},
        {"touch key", [this](bool d) { touch.SetKey(KeyCode::M, d); }, [this] { return touch.GetKey(KeyCode::M); },
         [this] { return touch.GetKeyDown(KeyCode::M); }, [this] { return touch.GetKeyUp(KeyCode::M); }},
    };
    // Per frame: what the back end reports before it ('d' down, 'u' up, in order), and what the frame reads.
    const struct {
        const char* name;
        // One string per frame, matched by index with expected, so both lists need the same
        // length. An empty string still runs a frame.
        std::vector<std::string> reports;
        // In "du" the press shows first as HP and the release waits for the next frame as R. In
        // "ud" on a held button both edges vanish and the frame reads H.
        std::vector<std::string> expected;
    } cases[] = {
        {"press, hold, release", {"d", "", "", "u", ""}, {"HP", "H", "H", "R", "-"}},
        {"repeated reports change nothing", {"d", "d", "u", "u"}, {"HP", "H", "R", "-"}},
        {"a tap between two frames shows for a frame", {"du", "", ""}, {"HP", "R", "-"}},
        {"press again after a release", {"d", "u", "d", ""}, {"HP", "R", "HP", "H"}},
        {"a release and press between two frames keep it held", {"d", "ud", ""}, {"HP", "H", "H"}},
    };
    for (const ButtonAccess& access : devicesUnderTest) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(access.device) + ": " + c.name);
            for (std::size_t f = 0; f < c.reports.size(); ++f) {
                for (char r : c.reports[f])
                    access.set(r == 'd');
                engine.Frame();
                EXPECT_EQ(Edges(access.held(), access.pressed(), access.released()), c.expected[f])
                    << "frame " << f + 1;
            }
            // Two cases end with the button down. The first frame then shows the release and the
            // second clears that edge, so the next case starts from "-".
            access.set(false);
            engine.RunFrames(2);
        }
    }
}

// Until engine.Frame() takes the reports over, the getters go on giving the state of the last
// frame, so a report cannot change what is read halfway through one.
TEST_F(DeviceStateTest, WritesTakeEffectAtTheNextFrameOnly) {
    devices.SetKey(KeyCode::W, true);
    devices.SetStick(GamepadStick::Left, {0.5f, 0.0f});
    touch.SetAxis("Vertical", 1.0f);
    EXPECT_FALSE(devices.GetKeyboard().GetKey(KeyCode::W));
    EXPECT_EQ(devices.GetGamepad().GetStick(GamepadStick::Left).x, 0.0f);
    EXPECT_EQ(touch.GetAxis("Vertical"), 0.0f);
    engine.Frame();
    EXPECT_TRUE(devices.GetKeyboard().GetKey(KeyCode::W));
    EXPECT_TRUE(devices.GetKeyboard().AnyKey());
    EXPECT_EQ(devices.GetGamepad().GetStick(GamepadStick::Left).x, 0.5f);
    EXPECT_EQ(touch.GetAxis("Vertical"), 1.0f);
}

TEST_F(DeviceStateTest, MouseMotionAndWheelBelongToOneFrameWhilePositionStays) {
    devices.SetMousePosition({100.0f, 50.0f});
    devices.SetMouseDelta({3.0f, -2.0f});
    devices.SetMouseScroll({0.0f, 1.0f});
    engine.Frame();
    EXPECT_EQ(devices.GetMouse().Position(), Vector2(100.0f, 50.0f));
    EXPECT_EQ(devices.GetMouse().Delta(), Vector2(3.0f, -2.0f));
    EXPECT_EQ(devices.GetMouse().Scroll(), Vector2(0.0f, 1.0f));
    // No report comes before this frame. If the motion stayed, the same movement would be counted
    // twice.
    engine.Frame();
    EXPECT_EQ(devices.GetMouse().Position(), Vector2(100.0f, 50.0f));
    EXPECT_EQ(devices.GetMouse().Delta(), Vector2::Zero());
    EXPECT_EQ(devices.GetMouse().Scroll(), Vector2::Zero());
    // A later report for the same frame replaces the earlier one.
    devices.SetMouseDelta({1.0f, 1.0f});
    // The frame reads (4, 0); adding the reports up would give (5, 1).
    devices.SetMouseDelta({4.0f, 0.0f});
    engine.Frame();
    EXPECT_EQ(devices.GetMouse().Delta(), Vector2(4.0f, 0.0f));
}

// Sticks are limited per component and not by length, so (2, -3) becomes (1, -1). Triggers run
// from 0 to 1, so -0.5 becomes 0. A value out of range is still accepted and returns true.
TEST_F(DeviceStateTest, AnalogValuesAreLimitedAndBadValuesRejected) {
    EXPECT_TRUE(devices.SetStick(GamepadStick::Right, {2.0f, -3.0f}));
    EXPECT_TRUE(devices.SetTrigger(GamepadTrigger::Left, 1.5f));
    EXPECT_TRUE(devices.SetTrigger(GamepadTrigger::Right, -0.5f));
    engine.Frame();
    EXPECT_EQ(devices.GetGamepad().GetStick(GamepadStick::Right), Vector2(1.0f, -1.0f));
    EXPECT_EQ(devices.GetGamepad().GetTrigger(GamepadTrigger::Left), 1.0f);
    EXPECT_EQ(devices.GetGamepad().GetTrigger(GamepadTrigger::Right), 0.0f);

    // Comparisons with NaN are false, so limiting by comparison alone can let it through; it has
    // to be refused before it reaches the state.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(devices.SetStick(GamepadStick::Right, {nan, 0.0f}));
    EXPECT_FALSE(devices.SetTrigger(GamepadTrigger::Left, nan));
    EXPECT_FALSE(devices.SetMouseDelta({inf, 0.0f}));
    EXPECT_FALSE(devices.SetKey(KeyCode::None, true));
    EXPECT_FALSE(devices.SetKey(KeyCode::Count, true));
    EXPECT_FALSE(touch.SetKey(KeyCode::None, true));
    EXPECT_FALSE(touch.SetAxis("Horizontal", nan));
    engine.Frame();
    EXPECT_EQ(devices.GetGamepad().GetStick(GamepadStick::Right), Vector2(1.0f, -1.0f)) << "the old value stays";
    EXPECT_EQ(devices.GetGamepad().GetTrigger(GamepadTrigger::Left), 1.0f);
    EXPECT_EQ(devices.GetMouse().Delta(), Vector2::Zero());
    EXPECT_FALSE(devices.GetKeyboard().GetKey(KeyCode::None));
    // One error for each of the seven refused calls, devices and touch layer together. The three
    // limited values above log none.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 7u);
    EXPECT_TRUE(log.Contains(LogType::Error, "rightStick"));
    EXPECT_TRUE(log.Contains(LogType::Error, "leftTrigger"));
}

// Uniqueness follows from reading back: if two keys shared a name, the lookup could return just
// one of them and the check would fail for the other.
TEST(KeyCodeNames, EveryKeyHasAUniqueNameThatReadsBack) {
    for (std::size_t i = 1; i < keyCodeCount; ++i) {
        const auto code = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(code);
        ASSERT_FALSE(name.empty()) << "key " << i;
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
    // The lookup ignores case, so "m" and "M" give the same key, but it wants the whole name:
    // "Shift" does not find LeftShift.
    const struct {
        const char* name;
        std::optional<KeyCode> code;
    } cases[] = {
        {"BackQuote", KeyCode::BackQuote},
        {"Hash", KeyCode::Hash},
        {"backquote", KeyCode::BackQuote},
        {"M", KeyCode::M},
        {"m", KeyCode::M},
        {"X", KeyCode::X},
        {"W", KeyCode::W},
        {"Digit1", KeyCode::Digit1},
        {"F12", KeyCode::F12},
        {"LeftShift", KeyCode::LeftShift},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"UpArrow", KeyCode::UpArrow},
        {"None", std::nullopt},
        {"", std::nullopt},
        {"Shift", std::nullopt},
        {"F13", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

} // namespace
} // namespace engine::test
