/*
 * Drives input actions frame by frame and checks which phases they send, with what value and when.
 * A step writes a device or touch report, lets engine.Frame() take it over, then empties the
 * recorder attached by Record() through TakePhases(). The table test covers the action types with
 * their bindings and composites; the others cover per-frame queries, the callback context, and
 * callbacks that throw or disable their own action. Device state lives in the fixture, so what one
 * step leaves held is still held in the next.
 */
#include "InputTestSupport.h"

#include <functional>

namespace engine::test {
namespace {

using Input = std::function<void(InputDevices&, TouchControls&)>;

// One step of a case. An empty expected list is a check too: the step fails if its frame sends
// anything.
struct Frame {
    Input input;                       ///< reported before the frame
    std::vector<std::string> expected; ///< "<phase> <value>" sent in the frame
};

class ActionPhaseTest : public InputTest {};

Input Key(KeyCode code, bool down) {
    return [=](InputDevices& d, TouchControls&) { d.SetKey(code, down); };
}
Input Stick(Vector2 v) {
    return [=](InputDevices& d, TouchControls&) { d.SetStick(GamepadStick::Left, v); };
}
Input Trigger(float pull) {
    return [=](InputDevices& d, TouchControls&) { d.SetTrigger(GamepadTrigger::Right, pull); };
}
// Leaves held controls held. The frame may still send something, such as the release of a tap or a
// mouse delta falling back to zero.
const Input nothing = [](InputDevices&, TouchControls&) {};

TEST_F(ActionPhaseTest, EachTypeSendsItsPhases) {
    // Among several bindings the one furthest from zero wins: a stick at -0.3 yields to W at 1 and
    // takes over again once W is up. A 1D axis subtracts its parts instead, so triggers at 0.25
    // and 1 give -0.75, and two opposite keys give 0, which cancels. In a 2D vector W and D would
    // make (1, 1), longer than 1, so it is scaled to (0.707, 0.707).
    const struct {
        const char* name;
        const char* action;
        std::vector<Frame> frames;
    } cases[] = {
        {"button: press, hold, release",
         R"({"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]})",
         {{Key(KeyCode::Space, true), {"Started 1", "Performed 1"}},
          {nothing, {}},
          {Key(KeyCode::Space, false), {"Canceled 0"}},
          {nothing, {}}}},
        {"button: a tap between frames is a press and a release",
         R"({"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]})",
         {{[](InputDevices& d, TouchControls&) {
               // Both reports arrive before the same frame. The press must not be lost, so its
               // release is put off to frame 2, which has no report of its own.
               d.SetKey(KeyCode::Space, true);
               d.SetKey(KeyCode::Space, false);
           },
           {"Started 1", "Performed 1"}},
          {nothing, {"Canceled 0"}}}},
        {"button: an analog trigger presses at the press point",
         R"({"name": "Fire", "type": "Button", "bindings": [{"path": "gamepad/rightTrigger"}]})",
         {{Trigger(0.3f), {}},
          {Trigger(0.5f), {"Started 0.5", "Performed 0.5"}},
          {Trigger(0.9f), {}},
          {Trigger(0.49f), {"Canceled 0.49"}}}},
        {"button: a second control held keeps it pressed",
         R"({"name": "Crouch", "type": "Button", "bindings": [{"path": "keyboard/C"}, {"path": "keyboard/LeftControl"}]})",
         {{Key(KeyCode::C, true), {"Started 1", "Performed 1"}},
          {Key(KeyCode::LeftControl, true), {}},
          {Key(KeyCode::C, false), {}},
          {Key(KeyCode::LeftControl, false), {"Canceled 0"}}}},
        {"value: leaves zero, changes, holds, returns to zero",
         R"({"name": "Move", "type": "Value", "bindings": [{"path": "gamepad/leftStick/x"}]})",
         {{Stick({0.5f, 0.9f}), {"Started 0.5", "Performed 0.5"}},
          {Stick({0.5f, 0.1f}), {}},
          {Stick({-0.25f, 0.0f}), {"Performed -0.25"}},
          {Stick({0.0f, 0.3f}), {"Canceled 0"}},
          {nothing, {}}}},
        {"value: the control pushed furthest drives it",
         R"({"name": "Move", "type": "Value", "bindings": [
              {"composite": "1DAxis", "negative": "keyboard/S", "positive": "keyboard/W"},
              {"path": "gamepad/leftStick/y"}]})",
         {{Stick({0.0f, -0.3f}), {"Started -0.3", "Performed -0.3"}},
          {Key(KeyCode::W, true), {"Performed 1"}},
          {Key(KeyCode::W, false), {"Performed -0.3"}},
          {Stick({0.0f, 0.0f}), {"Canceled 0"}}}},
        {"1D axis: positive minus negative",
         R"({"name": "Move", "type": "Value", "valueType": "Axis", "bindings": [
              {"composite": "1DAxis", "negative": "keyboard/A", "positive": "keyboard/D"}]})",
         {{Key(KeyCode::D, true), {"Started 1", "Performed 1"}},
          {Key(KeyCode::A, true), {"Canceled 0"}},
          {Key(KeyCode::D, false), {"Started -1", "Performed -1"}},
          {Key(KeyCode::A, false), {"Canceled 0"}}}},
        {"1D axis: analog parts count only their own direction",
         R"({"name": "Scroll", "type": "Value", "bindings": [
              {"composite": "1DAxis", "negative": "gamepad/leftTrigger", "positive": "gamepad/rightTrigger"}]})",
         {{Trigger(0.25f), {"Started 0.25", "Performed 0.25"}},
          {[](InputDevices& d, TouchControls&) { d.SetTrigger(GamepadTrigger::Left, 1.0f); }, {"Performed -0.75"}}}},
        {"2D vector: four keys, diagonals no longer than 1",
         R"({"name": "Walk", "type": "Value", "valueType": "Vector2", "bindings": [
              {"composite": "2DVector", "up": "keyboard/W", "down": "keyboard/S", "left": "keyboard/A",
               "right": "keyboard/D"}]})",
         {{Key(KeyCode::W, true), {"Started (0, 1)", "Performed (0, 1)"}},
          {Key(KeyCode::D, true), {"Performed (0.707, 0.707)"}},
          {Key(KeyCode::W, false), {"Performed (1, 0)"}},
          {Key(KeyCode::A, true), {"Canceled (0, 0)"}},
          {Key(KeyCode::D, false), {"Started (-1, 0)", "Performed (-1, 0)"}},
          {Key(KeyCode::A, false), {"Canceled (0, 0)"}}}},
        {"2D vector: a whole stick",
         R"({"name": "Look", "type": "Value", "valueType": "Vector2", "bindings": [{"path": "gamepad/leftStick"}]})",
         {{Stick({0.5f, -0.5f}), {"Started (0.5, -0.5)", "Performed (0.5, -0.5)"}},
          {Stick({0.0f, 0.0f}), {"Canceled (0, 0)"}}}},
        {"pass-through: every change, zero included",
         R"({"name": "Look", "type": "PassThrough", "bindings": [{"path": "mouse/delta/x"}]})",
         {{[](InputDevices& d, TouchControls&) {
               // A delta lasts one frame. Without a report, frame 3 falls back to 0 and sends
               // Performed 0, where a value action would be canceled; frame 4 brings no change and
               // stays silent.
               d.SetMouseDelta({5.0f, 0.0f});
           },
           {"Performed 5"}},
          {[](InputDevices& d, TouchControls&) {
               d.SetMouseDelta({-2.0f, 0.0f});
           },
           {"Performed -2"}},
          {nothing, {"Performed 0"}},
          {nothing, {}}}},
        {"touch layer: axis and fire key",
         R"({"name": "Fire", "type": "Value", "bindings": [{"path": "touch/axis/Hozrizontal"},
              {"path": "touch/key/M"}]})",
         {{[](InputDevices&, TouchControls& t) { t.SetAxis("Horizontal", 0.25f); }, {"Started 0.25", "Performed 0.25"}},
          {[](InputDevices&, TouchControls& t) { t.SetKey(KeyCode::M, true); }, {"Performed 1"}},
          {[](InputDevices& d, TouchControls& t) {
               t.SetKey(KeyCode::M, false);
               d.SetKey(KeyCode::M, true);
           },
           {}},
          {[](InputDevices& d, TouchControls& t) {
               t.SetAxis("Horizontal", 0.0f);
               d.SetKey(KeyCode::M, false);
           },
           {"Canceled 0"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputAction& action = AddAction(c.action);
        Record(action);
        int n = 0;
        for (const Frame& f : c.frames) {
            ++n;
            f.input(devices, touch);
            engine.Frame();
            std::vector<std::string> got;
            // Lines look like "1 Started 1". The leading frame number is cut off because it keeps
            // rising from case to case.
            for (const std::string& line : TakePhases())
                got.push_back(line.substr(line.find(' ') + 1));
            EXPECT_EQ(got, f.expected) << "frame " << n << " of the case";
        }
        // Cases share keys, so an action left enabled would react in later ones. Disabling one
        // that is under way sends Canceled, as after the scroll case that ends at -0.75; the line
        // is dropped so that the next case does not count it.
        action.Disable();
        TakePhases();
    }
}

// The edge queries hold for the frame of the change alone, while IsPressed and the value last.
// Frame 2 therefore keeps just "pressed" and 1, and the second press in frame 5 must read the same
// as the first.
TEST_F(ActionPhaseTest, QueriesFollowTheFrameOfTheChange) {
    InputAction& fire = AddAction(R"({"name": "Fire", "type": "Button", "bindings": [{"path": "mouse/left"}]})");
    // Per frame: mouse left reported before it; then IsPressed, WasPressedThisFrame, WasReleasedThisFrame,
    // Triggered and the value.
    const struct {
        std::optional<bool> down;
        const char* expected;
    } frames[] = {
        {true, "pressed now - performed 1"}, {std::nullopt, "pressed - - - 1"},   {false, "- - released - 0"},
        {std::nullopt, "- - - - 0"},         {true, "pressed now - performed 1"},
    };
    int n = 0;
    for (const auto& f : frames) {
        ++n;
        if (f.down) devices.SetMouseButton(MouseButton::Left, *f.down);
        engine.Frame();
        const std::string got =
            std::string(fire.IsPressed() ? "pressed" : "-") + (fire.WasPressedThisFrame() ? " now" : " -") +
            (fire.WasReleasedThisFrame() ? " released" : " -") + (fire.Triggered() ? " performed " : " - ") +
            ValueText({fire.ReadValue<float>(), 0.0f}, InputValueKind::Axis);
        EXPECT_EQ(got, f.expected) << "frame " << n;
    }
}

TEST_F(ActionPhaseTest, ContextCarriesTimesAndReadsOnlyItsKind) {
    InputAction& move = AddAction(
        R"({"name": "Move", "type": "Value", "valueType": "Vector2", "bindings": [{"path": "gamepad/leftStick"}]})");
    // Holds copies that are read after all frames have run. The stick is back at zero by then, yet
    // the first context must still give (0, 1). Performed is not recorded, hence two entries.
    std::vector<InputAction::CallbackContext> seen;
    move.started.Add([&](const auto& c) { seen.push_back(c); });
    move.canceled.Add([&](const auto& c) { seen.push_back(c); });
    engine.RunFrames(2);
    devices.SetStick(GamepadStick::Left, {0.0f, 1.0f});
    engine.RunFrames(4); // frames 3 to 6
    devices.SetStick(GamepadStick::Left, {0.0f, 0.0f});
    engine.Frame(); // frame 7
    ASSERT_EQ(seen.size(), 2u);
    // Must be the single-precision 1/60. It is about 8.7e-10 larger than the double one, so over
    // seven frames 1.0 / 60.0 would be off by about 6e-9, more than the tolerance.
    const double frameTime = static_cast<double>(1.0f / 60.0f);
    EXPECT_NEAR(seen[0].time, 3 * frameTime, 1e-9);
    EXPECT_EQ(seen[0].duration, 0.0);
    EXPECT_EQ(seen[0].action, &move);
    EXPECT_EQ(seen[0].ReadValue<Vector2>(), Vector2(0.0f, 1.0f));
    // The start stays at frame 3 when the action ends in frame 7, and the duration is the
    // difference, 4 frames.
    EXPECT_NEAR(seen[1].time, 7 * frameTime, 1e-9);
    EXPECT_NEAR(seen[1].startTime, 3 * frameTime, 1e-9);
    EXPECT_NEAR(seen[1].duration, 4 * frameTime, 1e-9);
    EXPECT_EQ(seen[1].ReadValue<Vector2>(), Vector2::Zero());
    EXPECT_EQ(seen[1].interaction, InputInteractionKind::Press);
    EXPECT_THROW(seen[1].ReadValue<float>(), std::invalid_argument);
    // Caught by hand because the message matters here: it has to name both the map and the action.
    try {
        (void)move.ReadValue<float>();
        ADD_FAILURE() << "reading a Vector2 action as float must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Test/Move"), std::string::npos) << e.what();
    }
}

// An exception is logged and does not keep the callbacks after it from running. The recorder is
// attached first and is expected to note Started before the disabling callback brings on Canceled.
TEST_F(ActionPhaseTest, CallbacksMayThrowOrEndTheirOwnAction) {
    InputAction& jump = AddAction(R"({"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]})");
    Record(jump);
    int laterCallbacks = 0;
    jump.started.Add([](const auto&) { throw std::runtime_error("boom"); });
    jump.started.Add([&](const auto&) { ++laterCallbacks; });
    // A started callback that disables the action ends the press: canceled, and no performed.
    const auto id = jump.started.Add([](const auto& c) { c.action->Disable(); });
    devices.SetKey(KeyCode::Space, true);
    engine.Frame();
    EXPECT_EQ(laterCallbacks, 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "Test/Jump"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
    // Canceled bears frame 1 as well, since disabling sends it at once, from within the started
    // callback.
    EXPECT_EQ(TakePhases(), (std::vector<std::string>{"1 Started 1", "1 Canceled 0"}));
    EXPECT_FALSE(jump.IsEnabled());
    EXPECT_EQ(jump.Phase(), InputActionPhase::Disabled);

    // An id works once. With this callback still attached, the press after Enable() would end
    // before Performed again.
    EXPECT_TRUE(jump.started.Remove(id));
    EXPECT_FALSE(jump.started.Remove(id));
    jump.Enable();
    engine.Frame(); // the key is still down: the enabled action sees a press
    EXPECT_EQ(TakePhases(), (std::vector<std::string>{"2 Started 1", "2 Performed 1"}));
}

} // namespace
} // namespace engine::test
