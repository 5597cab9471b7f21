/*
 * Plays scripted input against a running engine and checks what arrives at the devices, the touch
 * layer, the actions and the UI's pointers. A script starts as JSON text, which ParseInputScript
 * checks and LoadInputScript reads from a file and queues in the ScriptedInput service; events can
 * also be queued directly with At and AtTime. Each call to Frame then plays the events that are
 * due, so everything must be scheduled before its frame begins. The tests follow the queue through
 * its pending and failed counts, and use the fixture's log to tell a quiet run from one with
 * errors.
 */
#include "InputTestSupport.h"

#include "platform/input/InputErrors.h"
#include "platform/input/PointerInput.h"

#include <sstream>
#include <utility>

namespace engine::test {
namespace {

// Adds the service that queues and plays events, and a temporary folder for the script files that
// the loader opens by path.
class ScriptedInputTest : public InputTest {
protected:
    ScriptedInput& script = engine.GetService<ScriptedInput>();
    TempFolder dir{"tess_input"};
};

// Runs one script with most kinds of target side by side and compares a one-line summary of the
// whole input state after every frame, so that an effect in the wrong frame shows up as well as a
// missing one.
TEST_F(ScriptedInputTest, AScriptFilePlaysOverFrames) {
    InputActionAsset& asset = AddAsset(R"({"name": "Game", "maps": [{"name": "Player", "actions": [
        {"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]},
        {"name": "Move", "type": "Value", "bindings": [
            {"composite": "1DAxis", "negative": "keyboard/S", "positive": "keyboard/W"},
            {"path": "gamepad/leftStick/y"}]}]}]})");
    // Jump alone is recorded, so the phases compared at the end are free of Move's.
    Record(*asset.FindAction("Jump"));
    // The hold of Jump begins in frame 2 and lasts 3 frames, so it is down in 2, 3 and 4 and up in
    // 5. The touch/key/M press has no release and stays down to the end.
    const auto file = dir.Write("run.json", R"({"events": [
        {"frame": 1, "type": "press", "control": "keyboard/W"},
        {"frame": 2, "type": "set", "control": "touch/axis/Horizontal", "value": 0.5},
        {"frame": 2, "type": "hold", "action": "Player/Jump", "frames": 3},
        {"frame": 3, "type": "release", "control": "keyboard/W"},
        {"frame": 3, "type": "set", "control": "gamepad/leftStick", "value": [0, -1]},
        {"frame": 4, "type": "touchBegin", "finger": 7, "position": [100, 200]},
        {"frame": 5, "type": "touchMove", "finger": 7, "position": [110, 190]},
        {"frame": 6, "type": "touchEnd", "finger": 7},
        {"frame": 6, "type": "hold", "control": "mouse/left", "frames": 1},
        {"frame": 6, "type": "press", "control": "touch/key/M"},
        {"frame": 8, "type": "quit"}
    ]})");
    std::string error;
    ASSERT_TRUE(LoadInputScript(engine, file, error)) << error;
    // A hold counts as one pending event, although it both presses and releases: the file lists
    // eleven events.
    EXPECT_EQ(script.PendingCount(), 11u);

    const InputAction& move = *asset.FindAction("Move");
    // Builds the summary of one frame. The script sets touch/axis/Horizontal, but the value is
    // read back under "Hozrizontal", which follows it. The touch count is tested first because
    // GetTouch throws for an index without a touch.
    const auto state = [&] {
        std::ostringstream s;
        s << "W=" << devices.GetKeyboard().GetKey(KeyCode::W) << " H=" << touch.GetAxis("Hozrizontal")
          << " jump=" << asset.FindAction("Jump")->IsPressed() << " move=" << move.ReadValue<float>() << " touch=";
        if (touch.TouchCount() == 0)
            s << "-";
        else
            s << static_cast<int>(touch.GetTouch(0).phase) << "@" << touch.GetTouch(0).position.x;
        s << " mouse=" << devices.GetMouse().GetButton(MouseButton::Left) << " M=" << touch.GetKey(KeyCode::M)
          << " quit=" << engine.IsQuitRequested();
        return s.str();
    };
    // Move shows its two bindings taking turns: W gives 1 until frame 3, where W is released and
    // the stick's y of -1 takes over. In frame 6 the touch ends without a position of its own and
    // keeps x = 110 from its last move. The mouse hold of 1 frame is down in frame 6 and up again
    // in frame 7.
    const std::vector<std::string> expected = {
        "W=1 H=0 jump=0 move=1 touch=- mouse=0 M=0 quit=0",        // 1
        "W=1 H=0.5 jump=1 move=1 touch=- mouse=0 M=0 quit=0",      // 2
        "W=0 H=0.5 jump=1 move=-1 touch=- mouse=0 M=0 quit=0",     // 3
        "W=0 H=0.5 jump=1 move=-1 touch=0@100 mouse=0 M=0 quit=0", // 4: began
        "W=0 H=0.5 jump=0 move=-1 touch=1@110 mouse=0 M=0 quit=0", // 5: moved
        "W=0 H=0.5 jump=0 move=-1 touch=3@110 mouse=1 M=1 quit=0", // 6: ended
        "W=0 H=0.5 jump=0 move=-1 touch=- mouse=0 M=1 quit=0",     // 7
        "W=0 H=0.5 jump=0 move=-1 touch=- mouse=0 M=1 quit=1",     // 8
    };
    for (std::size_t f = 0; f < expected.size(); ++f) {
        engine.Frame();
        EXPECT_EQ(state(), expected[f]) << "frame " << f + 1;
    }
    // The hold starts and performs the action in the same frame, and cancels it in frame 5, which
    // is 2 + 3.
    EXPECT_EQ(TakePhases(), (std::vector<std::string>{"2 Started 1", "2 Performed 1", "5 Canceled 0"}));
    EXPECT_EQ(script.PendingCount(), 0u);
    // A correct script must not leave anything in the log.
    EXPECT_EQ(log.Count(), 0u);
}

// Each case breaks one rule of the script format, and the message has to lead the script's writer
// to the spot: the file, then the line and column where the text is not JSON, or else the path of
// the field.
TEST_F(ScriptedInputTest, ScriptErrorsNameTheFileAndTheJsonPath) {
    // Supplies the "frame" field, so that a case lists just the fields it is about. Cases about
    // the frame itself mostly write out the whole text; the one that gives both "frame" and "time"
    // relies on the frame added here.
    const auto event = [](const std::string& fields) { return R"({"events": [{"frame": 1, )" + fields + "}]}"; };
    const struct {
        const char* name;
        std::string json;
        std::string expected; // after "bad.json: "
    } cases[] = {
        {"not JSON", "{\"events\": [\n{\"frame\": 1,,}]}", "line 2, column 13: not valid JSON"},
        {"nested too deep", "{\"events\": [\n" + std::string(5000, '{'), "line 2, column 511: not valid JSON (arrays"},
        {"number beyond double", R"({"events": [{"frame": 1e400, "type": "quit"}]})",
         "not valid JSON (number overflow parsing '1e400')"},
        {"no events", "{}", "events: missing"},
        {"unknown top-level field", R"({"events": [], "speed": 2})", "speed: unknown field"},
        {"event not an object", R"({"events": [3]})", "events[0]: expected an object, found a number"},
        {"no frame", R"({"events": [{"type": "quit"}]})", "events[0].frame: missing"},
        {"frame and time", event(R"("time": 1, "type": "quit")"), "events[0].time: give either \"frame\" or \"time\""},
        {"negative time", R"({"events": [{"time": -1, "type": "quit"}]})",
         "events[0].time: seconds since start-up, 0 or more, found -1"},
        {"frame 0", R"({"events": [{"frame": 0, "type": "quit"}]})", "events[0].frame: frames count from 1, found 0"},
        {"fractional frame", R"({"events": [{"frame": 1.5, "type": "quit"}]})",
         "events[0].frame: expected a whole number, found 1.5"},
        {"unknown type", event(R"("type": "tap", "control": "keyboard/W")"),
         "events[0].type: unknown event type \"tap\""},
        {"unknown key", event(R"("type": "press", "control": "keyboard/Spce")"),
         "events[0].control: control path 'keyboard/Spce': unknown key 'Spce'"},
        {"press a stick", event(R"("type": "press", "control": "gamepad/leftStick")"),
         "events[0].control: 'gamepad/leftStick' is not a key or button: set it instead"},
        {"set a key", event(R"("type": "set", "control": "keyboard/W", "value": 1)"),
         "events[0].control: 'keyboard/W' is a key or button: press and release it instead"},
        {"set a stick to a number", event(R"("type": "set", "control": "gamepad/leftStick", "value": 1)"),
         "events[0].value: 'gamepad/leftStick' takes [x, y]"},
        {"set a trigger to a pair", event(R"("type": "set", "control": "gamepad/leftTrigger", "value": [1, 0])"),
         "events[0].value: 'gamepad/leftTrigger' takes a number"},
        {"set one stick axis", event(R"("type": "set", "control": "gamepad/leftStick/x", "value": 1)"),
         "events[0].control: set the whole of 'gamepad/leftStick' with [x, y]"},
        {"set without a value", event(R"("type": "set", "control": "touch/axis/Vertical")"),
         "events[0].value: missing"},
        {"a value that is no pair", event(R"("type": "set", "control": "mouse/delta", "value": [1])"),
         "events[0].value: expected [x, y] with two numbers, found [1]"},
        {"hold of no frames", event(R"("type": "hold", "control": "keyboard/G", "frames": 0)"),
         "events[0].frames: a hold lasts at least 1 frame, found 0"},
        {"hold without frames", event(R"("type": "hold", "action": "Jump")"), "events[0].frames: missing"},
        {"control and action", event(R"("type": "press", "control": "keyboard/W", "action": "Jump")"),
         "events[0]: a press names either a \"control\" or an \"action\""},
        {"no target", event(R"("type": "release")"),
         "events[0]: a release names either a \"control\" or an \"action\""},
        {"release with a value", event(R"("type": "release", "action": "Jump", "value": 1)"),
         "events[0].value: a release takes no value"},
        {"field of another type", event(R"("type": "press", "control": "keyboard/W", "finger": 1)"),
         "events[0].finger: unknown field"},
        {"touch without position", event(R"("type": "touchBegin", "finger": 1)"), "events[0].position: missing"},
        {"touch without finger", event(R"("type": "touchEnd")"), "events[0].finger: missing"},
        {"click without position", event(R"("type": "click")"), "events[0].position: missing"},
        {"click at two places", event(R"("type": "click", "position": [1, 2], "normalizedPosition": [0.5, 0.5])"),
         "events[0].normalizedPosition: give either \"position\" or \"normalizedPosition\""},
        {"click off the screen", event(R"("type": "click", "normalizedPosition": [0.5, 1.5])"),
         "events[0].normalizedPosition: fractions of the screen lie in 0..1"},
        {"click of a key", event(R"("type": "click", "control": "keyboard/W", "position": [1, 2])"),
         "events[0].control: 'keyboard/W' is not a mouse button"},
        {"click of an action", event(R"("type": "click", "action": "Jump", "position": [1, 2])"),
         "events[0].action: unknown field"},
        {"click of no frames", event(R"("type": "click", "position": [1, 2], "frames": 0)"),
         "events[0].frames: a click lasts at least 1 frame, found 0"},
        {"key pressed at a place", event(R"("type": "press", "control": "keyboard/W", "position": [1, 2])"),
         "events[0].control: 'keyboard/W' is not a mouse button"},
        {"action pressed at a place", event(R"("type": "press", "action": "Jump", "normalizedPosition": [0, 0])"),
         "events[0].normalizedPosition: only a mouse button \"control\" is pressed at a screen position"},
        {"set at a place", event(R"("type": "set", "control": "mouse/delta", "value": [1, 1], "position": [1, 2])"),
         "events[0].position: unknown field"},
        {"touch position no pair", event(R"("type": "touchMove", "finger": 0, "normalizedPosition": 0.5)"),
         "events[0].normalizedPosition: expected [x, y]"},
        {"second event", R"({"events": [{"frame": 1, "type": "quit"}, {"frame": 2, "type": "quit", "x": 1}]})",
         "events[1].x: unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The parser is given text and a name for messages, but no engine. These cases are
            // therefore mistakes that show in the script alone; whether an action called "Jump"
            // exists is not asked here.
            ParseInputScript(c.json, "bad.json");
            // Reached when the parser accepts the text, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "expected InputScriptError";
        } catch (const InputScriptError& e) {
            const std::string expected = "bad.json: " + c.expected;
            const std::string got = e.what();
            // Compares the beginning of the message, so a case may leave out wording that follows,
            // such as the list of details after an unknown key. A message shorter than expected
            // fails too, since substr then returns all of it.
            EXPECT_EQ(got.substr(0, expected.size()), expected) << got;
            // Holds even for the cases whose JSON text contains a line break itself.
            EXPECT_EQ(got.find('\n'), std::string::npos) << "one problem, one line: " << got;
        }
    }
}

/// Records what reaches the UI's side of the engine's pointers.
class RecordingReceiver : public PointerInput::Receiver {
public:
    // Every call becomes one line of text with the pointer's id, so that order, id and position
    // are compared together.
    void MovePointer(int id, Vector2 p) override { seen.push_back(Format("move", id) + At(p)); }
    void ChangePointerButton(int id, MouseButton b, bool down) override {
        // The button is written as its number; in the expected lists the left button reads 0 and
        // the right one 1.
        seen.push_back(Format(down ? "down" : "up", id) + " " + std::to_string(static_cast<int>(b)));
    }
    void EndPointer(int id) override { seen.push_back(Format("end", id)); }
    // Normalized positions are scaled by this size: [0.25, 0.5] becomes 0.25 * 800 = 200 and 0.5 *
    // 600 = 300.
    Vector2 ScreenSize() const override { return {800.0f, 600.0f}; }
    // Empties the record, so each comparison sees just the calls made since the one before.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

private:
    static std::string Format(const char* what, int id) { return std::string(what) + " " + std::to_string(id); }
    // The cast drops any fraction, which does no harm while the scripts stick to positions that
    // come out whole.
    static std::string At(Vector2 p) {
        return " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    std::vector<std::string> seen;
};

// Checks the calls a UI receives for clicks, separate presses and releases, and touches, along
// with a look at the mouse device and the touch layer, which must see the same events.
TEST_F(ScriptedInputTest, ClicksAndTouchesReachTheUiThroughTheEnginesPointers) {
    RecordingReceiver ui;
    PointerInput& pointers = engine.GetService<PointerInput>();
    // The receiver has to be in place before the first frame, because the calls are collected as
    // they happen.
    pointers.SetReceiver(&ui);
    // The first click names neither a button nor a length, and gets the left button for one frame.
    // The second asks for the right button and two frames, so it is down from frame 3 and up in
    // frame 5.
    const auto file = dir.Write("clicks.json", R"({"events": [
        {"frame": 1, "type": "click", "position": [100, 200]},
        {"frame": 3, "type": "click", "normalizedPosition": [0.25, 0.5], "control": "mouse/right", "frames": 2},
        {"frame": 6, "type": "set", "control": "mouse/position", "value": [10, 20]},
        {"frame": 6, "type": "press", "control": "mouse/left"},
        {"frame": 7, "type": "release", "control": "mouse/left", "position": [30, 40]},
        {"frame": 8, "type": "touchBegin", "finger": 2, "normalizedPosition": [0.5, 0.5]},
        {"frame": 9, "type": "touchMove", "finger": 2, "position": [410, 290]},
        {"frame": 10, "type": "touchEnd", "finger": 2}
    ]})");
    std::string error;
    ASSERT_TRUE(LoadInputScript(engine, file, error)) << error;
    // The mouse is pointer -1, while a touch uses its finger number. Frame 4 is empty because a
    // button that is merely held produces no call. A finished touch sends "end" and no "up",
    // unlike the mouse.
    const std::vector<std::vector<std::string>> expected = {
        {"move -1 100,200", "down -1 0"}, // 1: the mouse moves there, then presses
        {"move -1 100,200", "up -1 0"},   // 2: and lets go there a frame later
        {"move -1 200,300", "down -1 1"}, // 3: a quarter across and half up an 800 x 600 screen
        {},
        {"move -1 200,300", "up -1 1"}, // 5: held for two frames
        {"move -1 10,20", "down -1 0"}, // 6: a press where the mouse was put
        {"move -1 30,40", "up -1 0"},   // 7: a release that moves it first
        {"move 2 400,300", "down 2 0"}, // 8: a touch is the left button of its finger's pointer
        {"move 2 410,290"},
        {"move 2 410,290", "end 2"}, // 10: it ends where it last was
    };
    for (std::size_t f = 0; f < expected.size(); ++f) {
        engine.Frame();
        EXPECT_EQ(ui.Take(), expected[f]) << "frame " << f + 1;
        // Index 0 is frame 1, where the first click is down.
        if (f == 0) {
            EXPECT_TRUE(devices.GetMouse().GetButton(MouseButton::Left)) << "the device sees the press too";
            EXPECT_EQ(devices.GetMouse().Position(), Vector2(100.0f, 200.0f));
        }
        // Index 7 is frame 8, where finger 2 touches the screen.
        if (f == 7) {
            EXPECT_EQ(touch.TouchCount(), 1) << "and the touch layer the touch";
        }
    }
    EXPECT_EQ(log.Count(), 0u);
    // The receiver is a local object and the engine outlives it, so the pointers must let go of it
    // before the test returns.
    pointers.SetReceiver(nullptr);
}

// Mixes events given by time with one given by frame, to show which frame a time falls into and
// which event goes first when both land in the same one.
TEST_F(ScriptedInputTest, TimedEventsPlayAtTheFirstFrameThatStartsAtOrAfterTheirTime) {
    // The file is not sorted: the event at 0.04 s stands before the one at 0 s, and each still
    // plays when it is due.
    const auto file = dir.Write("timed.json", R"({"events": [
        {"time": 0.04, "type": "press", "control": "keyboard/W"},
        {"time": 0, "type": "hold", "control": "keyboard/S", "frames": 2},
        {"frame": 3, "type": "release", "control": "keyboard/W"}
    ]})");
    std::string error;
    ASSERT_TRUE(LoadInputScript(engine, file, error)) << error;
    EXPECT_EQ(script.PendingCount(), 3u);
    std::string seen;
    // Frame 2 starts at about 0.033 s, too early for the event at 0.04 s, and frame 3 at 0.05 s,
    // which makes it the one that plays it.
    for (int f = 1; f <= 4; ++f) {
        engine.Frame(); // frame f starts at f / 60 s
        const Keyboard& keys = devices.GetKeyboard();
        // Adds two digits per frame, W first and S second, so "01" means that S alone is held.
        seen += std::to_string(keys.GetKey(KeyCode::W)) + std::to_string(keys.GetKey(KeyCode::S)) + " ";
    }
    // S from the first frame for two; W at 0.05 s, the first frame at or after 0.04 s, after frame 3's release of it.
    EXPECT_EQ(seen, "01 01 10 10 ");
    EXPECT_EQ(script.PendingCount(), 0u);
}

// Loading is all or nothing. A script that played up to its first mistake would leave the engine
// in a state nobody asked for.
TEST_F(ScriptedInputTest, AScriptWithAnyBadEventSchedulesNothing) {
    // With three frames played, the next is frame 4, the earliest one that can still be scheduled.
    engine.RunFrames(3);
    // The first event would be acceptable alone. The second asks for frame 2, which is past, and
    // so the valid one must not stay in the queue either.
    const auto file = dir.Write("late.json", R"({"events": [
        {"frame": 4, "type": "press", "control": "keyboard/W"},
        {"frame": 2, "type": "press", "control": "keyboard/S"}]})");
    std::string error;
    EXPECT_FALSE(LoadInputScript(engine, file, error));
    EXPECT_EQ(error, file.string() + ": events[1]: frame 2 has already begun (the next frame is 4)");
    EXPECT_EQ(script.PendingCount(), 0u);

    // The loader reports text that fails to parse in the same way as a file it cannot open or a
    // path that is a directory: it returns false and fills in the error.
    EXPECT_FALSE(LoadInputScript(engine, dir.Write("broken.json", "{\"events\": [{\"frame\": 9}]}"), error));
    EXPECT_NE(error.find("broken.json: events[0].type: missing"), std::string::npos) << error;
    EXPECT_FALSE(LoadInputScript(engine, "/nonexistent/run.json", error));
    EXPECT_EQ(error, "/nonexistent/run.json: cannot be opened for reading");
    EXPECT_FALSE(LoadInputScript(engine, dir.Path(), error));
    EXPECT_EQ(error, dir.Path().string() + ": is a directory, not a file");

    // Scheduling from code throws where the loader returns false. The rules are the same as for a
    // file: no frame that has begun, no hold of 0 frames and no value set on a key.
    EXPECT_THROW(script.At(3, InputScriptEvent::Press("keyboard/W")), InputScriptError);
    EXPECT_THROW(script.AtTime(3.0 / 60.0, InputScriptEvent::Quit()), InputScriptError) << "frame 3's time";
    EXPECT_THROW(script.At(4, InputScriptEvent::Hold("keyboard/W", 0)), InputScriptError);
    EXPECT_THROW(script.At(4, InputScriptEvent::Set("keyboard/W", 1.0f)), InputScriptError);
    // Frame 4 has not begun, so this is accepted, and the key goes down in the very next frame.
    script.At(4, InputScriptEvent::Press("keyboard/W"));
    engine.Frame();
    EXPECT_TRUE(devices.GetKeyboard().GetKeyDown(KeyCode::W));
}

// An action's name is looked up when its event plays, not when it is scheduled. A wrong name
// therefore passes At and shows up later, as an error in the log and in FailedCount.
TEST_F(ScriptedInputTest, ActionEventsFindActionsByNameWhenPlayed) {
    InputActionAsset& asset = AddAsset(R"({"name": "Game", "maps": [{"name": "Player", "actions": [
        {"name": "Look", "type": "Value", "valueType": "Vector2"},
        {"name": "Lean", "type": "Value"}]}]})");
    // An action may be named alone or with its map in front, as the next line does.
    script.At(1, InputScriptEvent::SetAction("Look", Vector2(0.5f, -0.5f)));
    script.At(1, InputScriptEvent::SetAction("Player/Lean", -0.25f));
    script.At(2, InputScriptEvent::PressAction("Player/Look")); // a Vector2 action needs a value
    // The map has no action of this name, yet scheduling it does not throw.
    script.At(2, InputScriptEvent::PressAction("Player/Duck"));
    script.At(3, InputScriptEvent::ReleaseAction("Look"));
    engine.Frame();
    EXPECT_EQ(asset.FindAction("Look")->ReadValue<Vector2>(), Vector2(0.5f, -0.5f));
    EXPECT_EQ(asset.FindAction("Lean")->ReadValue<float>(), -0.25f);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(script.FailedCount(), 0u);
    engine.Frame();
    // Both events of frame 2 fail: the press of Look, which cannot stand for a Vector2, and the
    // press of Duck.
    EXPECT_EQ(script.FailedCount(), 2u); // counted, so that a run can say it did not do what it was asked
    EXPECT_TRUE(log.Contains(LogType::Error, "'Player/Duck'"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Player/Look' gives a Vector2"));
    EXPECT_TRUE(log.Contains(LogType::Error, "scripted event at frame 2"));
    engine.Frame();
    // Releasing a set action returns it to zero. Lean was set in the same frame as Look but is not
    // named in the release, so it keeps -0.25.
    EXPECT_EQ(asset.FindAction("Look")->ReadValue<Vector2>(), Vector2::Zero());
    EXPECT_EQ(asset.FindAction("Lean")->ReadValue<float>(), -0.25f) << "released only what was named";
}

} // namespace
} // namespace engine::test
