/*
 * Drives key, text and mouse input into the GUI and checks which events a component finds in
 * OnGUI, frame by frame. Input enters through ReportKey and ReportText on the GUI, which queue it,
 * or through the device setters; running a frame then hands it to the OnGUI pass. The fixture adds
 * its own component in the constructor, so it runs ahead of those a test adds and writes down the
 * events as lines of text. Tests therefore feed input first, run frames next and compare the
 * recorded history last.
 */
#include "GuiFixture.h"

#include <string>
#include <vector>

namespace engine::test {

namespace {

/// "KeyDown A", "KeyDown 'a'", "MouseUp Left (x, y)", "Used" ...
std::string Describe(const GuiEvent& e) {
    // A character is looked at before the key code, so text events print their code point, in
    // decimal: 'b' gives U+98. An event marked used keeps its key code and prints as "Used
    // BackQuote".
    std::string s(GuiEventTypeName(e.type));
    if (e.type == GuiEventType::MouseDown || e.type == GuiEventType::MouseUp)
        return s + " " + std::string(MouseButtonName(e.button)) + " " + e.mousePosition.ToString();
    if (e.character != 0) return s + " U+" + std::to_string(static_cast<unsigned>(e.character));
    if (e.keyCode != KeyCode::None) return s + " " + std::string(KeyCodeName(e.keyCode));
    return s;
}

using Lines = std::vector<std::string>;

} // namespace

class GuiEventsTest : public GuiTest {
protected:
    GuiEventsTest() {
        OnGui([this] {
            Lines frame;
            for (const GuiEvent& e : Gui::Events())
                frame.push_back(Describe(e));
            // A frame without events is stored as an empty list, so an index into seen is the
            // frame's number counted from zero.
            seen.push_back(frame);
            current.push_back(Describe(Gui::CurrentEvent()));
        });
    }
    std::vector<Lines> seen; ///< per frame, the events OnGUI saw
    Lines current;           ///< per frame, CurrentEvent
};

TEST_F(GuiEventsTest, KeysAndCharactersReachOnGuiInTheOrderTheyArrivedSpreadWhereOneFrameWouldLoseIt) {
    gui.ReportKey(KeyCode::B, true);
    gui.ReportText("b");
    gui.ReportKey(KeyCode::A, true);
    gui.ReportKey(KeyCode::B, false);
    // The last three bytes encode one code point, 0x20AC or 8364, so this report makes two events,
    // not four.
    gui.ReportText("a\xE2\x82\xAC"); // "a€"
    engine.RunFrames(5);
    // A character after a key went down, and a key going down after a character, wait for the next frame: the GUI
    // applies a frame's characters before its keys.
    EXPECT_EQ(seen,
              (std::vector<Lines>{
                  {"KeyDown B"}, {"KeyDown U+98"}, {"KeyDown A", "KeyUp B"}, {"KeyDown U+97", "KeyDown U+8364"}, {}}));
    EXPECT_EQ(current[0], "KeyDown B");
    // CurrentEvent is the frame's first event, and reads Repaint in a frame that has none, such as
    // this fifth one.
    EXPECT_EQ(current[4], "Repaint");
    EXPECT_TRUE(devices.GetKeyboard().GetKey(KeyCode::A)) << "reports reach the keyboard device too";
}

// Three presses and releases are six changes of one key, and two changes of the same key never
// share a frame here. Space was reported last, so it waits behind them for the sixth frame.
TEST_F(GuiEventsTest, EveryPressOfAKeyRepeatedWithinOneFrameIsAnEventOfItsOwnFrame) {
    for (int i = 0; i < 3; ++i) {
        gui.ReportKey(KeyCode::Backspace, true);
        gui.ReportKey(KeyCode::Backspace, false);
    }
    gui.ReportKey(KeyCode::Space, true); // another key goes along with the first change that frame
    engine.RunFrames(7);
    EXPECT_EQ(seen, (std::vector<Lines>{{"KeyDown Backspace"},
                                        {"KeyUp Backspace"},
                                        {"KeyDown Backspace"},
                                        {"KeyUp Backspace"},
                                        {"KeyDown Backspace"},
                                        {"KeyUp Backspace", "KeyDown Space"},
                                        {}}));
}

TEST_F(GuiEventsTest, ReportsDuringAFrameArriveInTheNextOne) {
    GuiScript& reporter = OnGui({});
    reporter.draw = [this] {
        // The fixture's component has already run in this frame, and the report must survive until
        // the second one.
        if (Time::FrameCount() == 1) gui.ReportKey(KeyCode::Escape, true);
    };
    engine.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<Lines>{{}, {"KeyDown Escape"}}));
}

TEST_F(GuiEventsTest, KeysSetOnTheDeviceAloneBecomeEventsAfterTheReportedOnes) {
    devices.SetKey(KeyCode::Z, true); // scripted input writes the device directly
    // C comes out before Z although it was set later, so events from the device do not follow the
    // order of the calls. In the second frame C is still held and gives no event, because a change
    // is what counts.
    devices.SetKey(KeyCode::C, true);
    gui.ReportKey(KeyCode::Space, true);
    engine.Frame();
    devices.SetKey(KeyCode::Z, false);
    gui.ReportKey(KeyCode::Space, false);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(seen, (std::vector<Lines>{{"KeyDown Space", "KeyDown C", "KeyDown Z"}, {"KeyUp Space", "KeyUp Z"}, {}}));
}

TEST_F(GuiEventsTest, MouseButtonsGiveEventsAtThePointerInGuiPixels) {
    PointAt({40, 30});
    devices.SetMouseButton(MouseButton::Right, true);
    engine.Frame();
    devices.SetMouseButton(MouseButton::Right, false);
    engine.Frame();
    EXPECT_EQ(devices.GetMouse().Position(), Vector2(40, 720 - 30)) << "the device keeps its bottom-left origin";
    EXPECT_EQ(seen, (std::vector<Lines>{{"MouseDown right (40.00, 30.00)"}, {"MouseUp right (40.00, 30.00)"}}));
}

TEST_F(GuiEventsTest, UseMarksTheEventForEveryLaterReaderInThePass) {
    seen.clear();
    GuiScript& consumer = OnGui({});
    Lines after;
    consumer.draw = [&] {
        // The events are taken by reference so that Use marks the shared entry; marking a copy
        // would leave the later component reading a plain KeyDown.
        for (GuiEvent& e : Gui::Events())
            if (e.type == GuiEventType::KeyDown && e.keyCode == KeyCode::BackQuote) e.Use();
        after.push_back(Describe(Gui::CurrentEvent()));
    };
    GuiScript& late = OnGui({});
    late.draw = [&] {
        for (const GuiEvent& e : Gui::Events())
            after.push_back(Describe(e));
    };
    gui.ReportKey(KeyCode::BackQuote, true);
    gui.ReportKey(KeyCode::Tab, true);
    engine.Frame();
    // The consumer's CurrentEvent, then what the later component saw.
    EXPECT_EQ(after, (Lines{"Used BackQuote", "Used BackQuote", "KeyDown Tab"}));
    engine.Frame();
    EXPECT_EQ(after, (Lines{"Used BackQuote", "Used BackQuote", "KeyDown Tab", "Repaint"}))
        << "nothing in the next frame";
    EXPECT_EQ(Describe(Gui::CurrentEvent()), "Repaint") << "outside the pass";
    EXPECT_TRUE(Gui::Events().empty());
}

TEST_F(GuiEventsTest, ReportedTextMustBeUtf8AndKeysMustExist) {
    struct Case {
        const char* bytes;
        std::size_t badByte;
    };
    const Case bad[] = {
        {"ab\xC3", 2},           // cut short
        {"\xC0\xAF", 0},         // overlong "/"
        {"x\xED\xA0\x80", 1},    // a surrogate
        {"\xF4\x90\x80\x80", 0}, // above U+10FFFF
        {"\xFF", 0},
        {"a\xC3(", 2}, // a lead byte without its continuation
    };
    for (const Case& c : bad) {
        log.Clear();
        EXPECT_FALSE(gui.ReportText(c.bytes)) << c.badByte;
        // The offset counts from zero, and the space after it keeps "byte 2" from matching a
        // longer number.
        EXPECT_TRUE(log.Contains(LogType::Error, "byte " + std::to_string(c.badByte) + " ")) << c.badByte;
    }
    log.Clear();
    EXPECT_FALSE(gui.ReportKey(KeyCode::None, true));
    EXPECT_FALSE(gui.ReportKey(KeyCode::Count, true));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(gui.ReportText("\xF0\x9F\x98\x80")); // U+1F600
    engine.Frame();
    // One event, 0x1F600 in decimal, shows that a refused report is dropped whole, including valid
    // leading bytes such as "ab".
    EXPECT_EQ(seen.back(), Lines{"KeyDown U+128512"}) << "nothing of the refused reports was queued";
}

} // namespace engine::test
