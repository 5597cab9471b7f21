/*
 * Drives the GUI calls through the engine frame by frame and compares the recorded texts, rects
 * and return values with what is expected. A test installs a draw callback with OnGui, reports
 * mouse, key or text input between frames, steps the engine, then reads Last() or the variables
 * the callback captured by reference. The order of input, frame and check therefore matters: a
 * request made between frames shows its effect in the frames run after it. The text field tests
 * near the end share a fixture with one named field, and their tables drop the focus and clear the
 * text after a case so that the next one starts from an empty field.
 */
#include "GuiFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::test {

namespace {

// Its right edge is x = 400 and its bottom is y = 250; tests derive points inside and outside the
// window from these edges.
constexpr Rect kWindow(100.0f, 50.0f, 300.0f, 200.0f);

} // namespace

TEST_F(GuiTest, WindowWithLabelAndButtonRecordsTheirTextInsideTheWindowOneBelowTheOther) {
    OnGui([] {
        Gui::BeginWindow("Settings", kWindow);
        Gui::Label("Volume");
        Gui::Button("Apply");
        Gui::EndWindow();
    });
    engine.Frame();

    const GuiFrameRecord& f = Last();
    EXPECT_EQ(f.frame, 1u);
    ASSERT_EQ(f.windows.size(), 1u);
    EXPECT_EQ(f.windows[0].title, "Settings");
    EXPECT_EQ(f.windows[0].rect, kWindow);
    const GuiTextRecord* label = f.FindText("Volume");
    const GuiTextRecord* button = f.FindText("Apply");
    // Stops the test here when a text is missing, because the lines below dereference both
    // pointers.
    ASSERT_TRUE(label && button);
    EXPECT_EQ(label->kind, GuiTextKind::Label);
    EXPECT_EQ(button->kind, GuiTextKind::Button);
    for (const GuiTextRecord* t : {label, button}) {
        EXPECT_EQ(t->window, "Settings");
        EXPECT_TRUE(Inside(t->rect, kWindow)) << t->text << " at " << t->rect.ToString();
        EXPECT_GT(t->rect.width, 0.0f);
        EXPECT_GT(t->rect.height, 0.0f);
    }
    // Ten pixels is a loose lower bound: the label must start below y = 60, without fixing the
    // exact height of the title bar.
    EXPECT_GT(label->rect.y, kWindow.y + 10.0f) << "below the title bar";
    // Greater-or-equal allows the two to touch but not to overlap.
    EXPECT_GE(button->rect.y, label->rect.YMax());
    EXPECT_GT(f.vertices, 0);
    EXPECT_GT(f.indices, 0);
}

TEST_F(GuiTest, ButtonReturnsTrueOnceForAClickThatStartsAndEndsOnIt) {
    struct Case {
        const char* gesture;
        bool pressOnButton;
        bool releaseOnButton;
        bool betweenFrames; ///< press and release both reported before one frame
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", true, true, false, 1},
        {"press and release between two frames", true, true, true, 1},
        {"release outside", true, false, false, 0},
        {"press outside", false, true, false, 0},
    };
    // Frame numbers are kept instead of a plain count, so that one list shows both how often the
    // button returned true and when.
    std::vector<std::uint64_t> clickFrames;
    OnGui([&] {
        Gui::BeginWindow("Menu", kWindow);
        if (Gui::Button("Play")) clickFrames.push_back(Time::FrameCount());
        Gui::EndWindow();
    });
    engine.Frame();
    // The rect is copied out of the record, so the points used in the loop do not depend on the
    // records of later frames.
    const Rect button = Last().FindText("Play")->rect;
    const Vector2 on = button.Center();
    // Lies at (450, 300), to the right of the window and below it.
    const Vector2 off(kWindow.XMax() + 50.0f, kWindow.YMax() + 50.0f);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        clickFrames.clear();
        PointAt(c.pressOnButton ? on : off);
        devices.SetMouseButton(MouseButton::Left, true);
        // Without this frame the press and the release both reach the GUI in the same gap, which
        // is the case the second row is about.
        if (!c.betweenFrames) engine.Frame();
        PointAt(c.releaseOnButton ? on : off);
        devices.SetMouseButton(MouseButton::Left, false);
        // Worked out before more frames run. With the count at 5, a release after an already
        // handled press clicks in frame 6. When both were reported in one gap the click is
        // expected in frame 7, so the button has a frame in which it is held before it is
        // released.
        const std::uint64_t releaseFrame = Time::FrameCount() + (c.betweenFrames ? 2 : 1);
        // Runs at least two frames past the expected click, so a button that returned true again
        // would leave a second entry.
        engine.RunFrames(4);
        // An assertion rather than an expectation, because clickFrames[0] is read next.
        ASSERT_EQ(clickFrames.size(), static_cast<std::size_t>(c.clicks));
        if (c.clicks == 1) {
            EXPECT_EQ(clickFrames[0], releaseFrame);
        }
    }
}

TEST_F(GuiTest, OnlyAWindowWithoutInputsLetsClicksThroughToWhatIsBelowIt) {
    struct Case {
        GuiWindowFlags flags;
        int clicks;
    };
    const Case cases[] = {{GuiWindowFlags::None, 0},
                          {GuiWindowFlags::NoInputs, 1},
                          {GuiWindowFlags::NoInputs | GuiWindowFlags::NoBackground | GuiWindowFlags::NoTitleBar, 1}};
    for (const Case& c : cases) {
        // Traces the numeric flag value, since the rows have no name of their own.
        SCOPED_TRACE(static_cast<unsigned>(c.flags));
        int clicks = 0;
        GuiScript& script = OnGui([&] {
            if (Gui::Button("Fire")) ++clicks; // outside any window, under the overlay
            Gui::BeginWindow("Overlay", Rect(0, 0, 300, 200), c.flags);
            Gui::Label("status");
            Gui::EndWindow();
        });
        // The button must be drawn once before its rect can be looked up for the click.
        engine.Frame();
        Click(Last().FindText("Fire")->rect.Center());
        EXPECT_EQ(clicks, c.clicks);
        // The callback refers to this iteration's `clicks`, so the script is destroyed and a frame
        // is run before that variable goes out of scope and the next case installs its own script.
        // Otherwise two sets of the same controls could be drawn.
        Object::Destroy(&script.GetGameObject());
        engine.Frame();
    }
}

TEST_F(GuiTest, FocusedTextFieldTakesTypedCharactersAndBackspaceAndReturnEndsTheEditing) {
    std::string text;
    std::vector<std::uint64_t> changes;
    OnGui([&] {
        Gui::BeginWindow("Console", kWindow);
        Gui::SetNextControlName("input");
        // The return value marks a frame in which the user's input changed the text; the frame
        // number is kept to check that the change is reported without delay.
        if (Gui::TextField("input", text)) changes.push_back(Time::FrameCount());
        Gui::EndWindow();
    });
    engine.Frame();
    const GuiTextRecord* field = Last().FindNamed("input");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->kind, GuiTextKind::TextField);
    EXPECT_GT(field->rect.XMax(), kWindow.XMax() - 20.0f) << "stretches to the window's right edge";

    // Typed before any click on the field, to show that drawing a field does not give it the
    // focus.
    gui.ReportText("x");
    engine.Frame();
    EXPECT_EQ(text, "") << "without the focus, typing goes nowhere";
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "");

    Click(field->rect.Center());
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "input");
    // Three characters in four bytes: é takes two bytes in UTF-8. The backspaces below rely on
    // this difference.
    gui.ReportText("h\xC3\xA9!"); // "hé!"
    engine.Frame();
    EXPECT_EQ(text, "h\xC3\xA9!");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), Time::FrameCount());
    // Takes off the one-byte "!", which leaves three bytes; the next press has to remove two bytes
    // at once, or half a character would stay behind.
    Tap(KeyCode::Backspace);
    EXPECT_EQ(text, "h\xC3\xA9");
    Tap(KeyCode::Backspace);
    EXPECT_EQ(text, "h") << "one backspace takes a whole two-byte character";
    EXPECT_EQ(Last().FindNamed("input")->text, "h");

    // Return gives up the focus but keeps the text, so the "y" reported afterwards must not be
    // added.
    Tap(KeyCode::Return);
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "");
    gui.ReportText("y");
    engine.Frame();
    EXPECT_EQ(text, "h");
}

TEST_F(GuiTest, AFocusedTextFieldTakesEveryPressAndCharacterOfOneFrameInTheirOrder) {
    std::string text;
    OnGui([&] {
        Gui::BeginWindow("Console", kWindow);
        Gui::SetNextControlName("input");
        Gui::TextField("input", text);
        Gui::EndWindow();
    });
    engine.Frame();
    Click(Last().FindNamed("input")->rect.Center());
    ASSERT_EQ(Gui::GetNameOfFocusedControl(), "input");
    gui.ReportText("abcdefghijklmnopqrst"); // 20 characters
    engine.Frame();
    ASSERT_EQ(text, "abcdefghijklmnopqrst");
    // Fourteen presses of Backspace reported between two frames, then one more character.
    for (int i = 0; i < 14; ++i) {
        // Each press is paired with its release, which makes 28 key events waiting for the next
        // frame.
        gui.ReportKey(KeyCode::Backspace, true);
        gui.ReportKey(KeyCode::Backspace, false);
    }
    // Reported last, so it must be handled last. In the right order 20 - 14 = 6 letters remain and
    // "!" follows them. Were the character taken before the presses, it would be deleted first and
    // "abcdefg" would remain.
    gui.ReportText("!");
    // Thirty frames are enough even if the 28 key events and the character are handled one per
    // frame.
    engine.RunFrames(30);
    EXPECT_EQ(text, "abcdef!");
}

TEST_F(GuiTest, TextFieldMaxLengthKeepsTheFirstCharactersTyped) {
    struct Case {
        int maxLength;
        const char* typed;
        const char* kept;
    };
    // The limit counts characters: in the third row é and € take 2 + 3 = 5 bytes, yet both are
    // kept under a limit of 2. The last row shows that 0 means no limit.
    const Case cases[] = {
        {3, "abcdef", "abc"},
        {3, "ab", "ab"},
        {2, "\xC3\xA9\xE2\x82\xAC\xC3\xA9", "\xC3\xA9\xE2\x82\xAC"}, // "é€é": characters, not bytes
        {0, "abcdef", "abcdef"},
    };
    // Installed with an empty callback; the loop replaces `draw` for each case instead of adding
    // further scripts.
    GuiScript& script = OnGui({});
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new name per case, "name0", "name1" and so on, gives each case a field of its own with
        // no editing state from the one before.
        const std::string id = "name" + std::to_string(index++);
        std::string text;
        // The callback refers to `id` and `text` of this iteration, so no frame may run after the
        // iteration ends until `draw` has been replaced.
        script.draw = [&] {
            Gui::BeginWindow("Name", kWindow);
            Gui::SetNextControlName(id);
            Gui::TextField(id, text, c.maxLength);
            Gui::EndWindow();
        };
        // The focus is asked for before the field has been drawn for the first time; the frames
        // that follow let the request reach it.
        Gui::FocusControl(id);
        engine.RunFrames(3);
        ASSERT_EQ(Gui::GetNameOfFocusedControl(), id);
        gui.ReportText(c.typed);
        engine.Frame();
        EXPECT_EQ(text, c.kept);
        // Ends the editing while `text` still exists, so the next case starts with no focused
        // field.
        Gui::FocusControl("");
        engine.Frame();
    }
}

TEST_F(GuiTest, FocusControlMovesTheKeyboardFocusByName) {
    std::string first, second;
    OnGui([&] {
        Gui::BeginWindow("Form", kWindow);
        Gui::SetNextControlName("first");
        Gui::TextField("first", first);
        Gui::SetNextControlName("second");
        Gui::TextField("second", second);
        Gui::EndWindow();
    });
    // Starting with the second field shows that the name decides, not the order in which the
    // fields are drawn.
    Gui::FocusControl("second");
    engine.RunFrames(3);
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "second");
    gui.ReportText("b");
    engine.Frame();

    Gui::FocusControl("first");
    engine.RunFrames(3);
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "first");
    gui.ReportText("a");
    engine.Frame();
    // Each string holds just the letter typed while its own field had the focus, so nothing leaked
    // across the move.
    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, "b");

    // An empty name clears the focus. The name reads as empty at once, before a frame has run; the
    // check after the next frames shows that drawing the fields does not bring it back.
    Gui::FocusControl("");
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "");
    engine.Frame();
    gui.ReportText("z");
    engine.Frame();
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "");
    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, "b");
}

TEST_F(GuiTest, LabelStyleSetsColourAndSizeAndRichTextColoursEachSpan) {
    OnGui([] {
        Gui::BeginWindow("Log", kWindow);
        Gui::Label("plain");
        // In these styles the first value scales the text size, the second is the colour and the
        // third turns the markup on.
        Gui::Label("warn", {1.0f, Color::Yellow(), false});
        Gui::Label("big", {2.0f, Color::White(), false});
        // Splits into three records: "error" in red, ": disk " in the style's own gray because no
        // tag covers it, and "full" in cyan. The tags themselves are not part of the recorded
        // text.
        Gui::Label("<color=#FF0000>error</color>: disk <color=cyan>full</color>", {1.0f, Color::Gray(), true});
        // A span that crosses a line break gives one record per line, and the colour must carry
        // over to the second.
        Gui::Label("<color=#00FF00>two\nlines</color>", {1.0f, Color::White(), true});
        Gui::EndWindow();
    });
    engine.Frame();
    const GuiFrameRecord& f = Last();
    const GuiTextRecord* plain = f.FindText("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_EQ(f.FindText("warn")->color, Color::Yellow());
    // Compared with the plain label instead of a fixed height, with one pixel of room for
    // rounding.
    EXPECT_NEAR(f.FindText("big")->rect.height, 2.0f * plain->rect.height, 1.0f);

    const GuiTextRecord* error = f.FindText("error");
    const GuiTextRecord* middle = f.FindText(": disk ");
    const GuiTextRecord* full = f.FindText("full");
    ASSERT_TRUE(error && middle && full);
    EXPECT_EQ(error->color, Color::Red());
    EXPECT_EQ(middle->color, Color::Gray());
    EXPECT_EQ(full->color, Color::Cyan());
    EXPECT_EQ(middle->rect.y, error->rect.y) << "one line";
    // Spans of one label join without a gap, unlike separate labels in a row, so each starts
    // exactly where the one before it ends.
    EXPECT_FLOAT_EQ(middle->rect.x, error->rect.XMax());
    EXPECT_FLOAT_EQ(full->rect.x, middle->rect.XMax());

    const GuiTextRecord* two = f.FindText("two");
    const GuiTextRecord* lines = f.FindText("lines");
    ASSERT_TRUE(two && lines);
    EXPECT_EQ(lines->color, Color::Green());
    // The second line goes back to the left edge of the first instead of going on at its right
    // end.
    EXPECT_FLOAT_EQ(lines->rect.x, two->rect.x);
    EXPECT_GE(lines->rect.y, two->rect.YMax());
}

TEST_F(GuiTest, LayoutPlacesItemsInRowsAndColumnsWithFixedAndFlexibleSpace) {
    const Rect window(0.0f, 0.0f, 400.0f, 300.0f);
    // `draw` places the labels A and B, and `check` receives the rects at which they were
    // recorded.
    struct Case {
        const char* layout;
        std::function<void()> draw;
        std::function<void(const Rect& a, const Rect& b)> check;
    };
    // Both gaps are measured by one case and read by a later one, so the plain row and column must
    // stay ahead of their Space(20) versions in the table.
    float rowGap = 0.0f;
    float columnGap = 0.0f;
    const Case cases[] = {
        {"row",
         [] {
             Gui::BeginHorizontal();
             Gui::Label("A");
             Gui::Label("B");
             Gui::EndHorizontal();
         },
         [&](const Rect& a, const Rect& b) {
             EXPECT_EQ(b.y, a.y);
             EXPECT_GT(b.x, a.XMax());
             rowGap = b.x - a.XMax();
         }},
        {"row with Space(20)",
         [] {
             Gui::BeginHorizontal();
             Gui::Label("A");
             // Adds to the normal gap instead of replacing it: a gap of 8 would become 28.
             Gui::Space(20.0f);
             Gui::Label("B");
             Gui::EndHorizontal();
         },
         [&](const Rect& a, const Rect& b) { EXPECT_FLOAT_EQ(b.x - a.XMax(), rowGap + 20.0f); }},
        {"column",
         [] {
             Gui::Label("A");
             Gui::Label("B");
         },
         [&](const Rect& a, const Rect& b) {
             EXPECT_EQ(b.x, a.x);
             EXPECT_GE(b.y, a.YMax());
             columnGap = b.y - a.YMax();
         }},
        {"column with Space(20) in a vertical group",
         [] {
             Gui::BeginVertical();
             Gui::Label("A");
             Gui::Space(20.0f);
             Gui::Label("B");
             Gui::EndVertical();
         },
         [&](const Rect& a, const Rect& b) { EXPECT_FLOAT_EQ(b.y - a.YMax(), columnGap + 20.0f); }},
        {"flexible space pushes the rest to the right edge",
         [] {
             Gui::BeginHorizontal();
             Gui::Label("A");
             Gui::FlexibleSpace();
             Gui::Label("B");
             Gui::EndHorizontal();
         },
         [&](const Rect& a, const Rect& b) {
             EXPECT_EQ(b.y, a.y);
             // The right edge of the window is x = 400, so B must end after 390 and no later than
             // 400, which leaves room for the window's padding.
             EXPECT_GT(b.XMax(), window.XMax() - 10.0f);
             EXPECT_LE(b.XMax(), window.XMax());
         }},
        {"two flexible spaces centre what is between them",
         [] {
             Gui::Label("A");
             Gui::BeginHorizontal();
             Gui::FlexibleSpace();
             Gui::Label("B");
             Gui::FlexibleSpace();
             Gui::EndHorizontal();
         },
         [&](const Rect& a, const Rect& b) {
             // With A at x = 8 the content would end at 2 * 200 - 8 = 392, and B is centred when
             // the space to its left equals the space to its right, within a pixel.
             const float contentRight = 2.0f * window.Center().x - a.x; // as far in from the right as A is
             EXPECT_NEAR(b.x - a.x, contentRight - b.XMax(), 1.0f);
         }},
    };
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Wraps the case's items in the same window. It refers to the loop variable `c`, so it
        // must be replaced before a frame runs for the next case.
        script.draw = [&] {
            Gui::BeginWindow("Layout", window, GuiWindowFlags::NoTitleBar);
            c.draw();
            Gui::EndWindow();
        };
        engine.RunFrames(2); // flexible spaces settle in the second frame
        const GuiTextRecord* a = Last().FindText("A");
        const GuiTextRecord* b = Last().FindText("B");
        ASSERT_TRUE(a && b);
        c.check(a->rect, b->rect);
    }
    // Checked once after the loop, so an error logged by any of the layouts fails the test.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(GuiTest, ScrollViewReportsItsPositionAndScrollsWhereAskedAndByTheWheel) {
    // Serves as input and output: the callback passes it in and stores what comes back, so writing
    // to it between frames asks for a position and reading it after a frame gives the position in
    // effect.
    Vector2 scroll;
    OnGui([&] {
        Gui::BeginWindow("Log", kWindow);
        scroll = Gui::BeginScrollView("lines", scroll, Vector2(0.0f, 100.0f));
        // Forty lines are far taller than the 100 pixel view, so there is something to scroll.
        for (int i = 0; i < 40; ++i)
            Gui::Label("line " + std::to_string(i));
        Gui::EndScrollView();
        Gui::Label("after");
        Gui::EndWindow();
    });
    engine.RunFrames(2);
    EXPECT_EQ(scroll, Vector2(0.0f, 0.0f));
    // The unscrolled position is the reference for the check further down: scrolled by 50, the
    // same line must sit 50 pixels higher.
    const float top = Last().FindText("line 0")->rect.y;
    const float after = Last().FindText("after")->rect.y;
    EXPECT_NEAR(after - top, 100.0f, 10.0f) << "the view is 100 pixels high, whatever its contents";

    scroll = Vector2(0.0f, 50.0f);
    engine.RunFrames(2);
    EXPECT_EQ(scroll, Vector2(0.0f, 50.0f));
    EXPECT_FLOAT_EQ(Last().FindText("line 0")->rect.y, top - 50.0f);

    // Far past the end on purpose. The view limits it and the callback writes the limited value
    // back into `scroll`.
    scroll = Vector2(0.0f, 1e9f);
    engine.RunFrames(2);
    const float end = scroll.y;
    EXPECT_GT(end, 50.0f);
    // Bounds the end at 800, that is 40 lines at 20 pixels each, without relying on the exact line
    // height.
    EXPECT_LT(end, 40.0f * 20.0f) << "stops at the end";

    // The view is at its end, so the last line is visible and its centre is a point inside the
    // view. The frame after it lets the pointer position arrive before the wheel moves.
    PointAt(Last().FindText("line 39")->rect.Center());
    engine.Frame();
    devices.SetMouseScroll(Vector2(0.0f, 1.0f)); // away from the user: back towards the top
    engine.RunFrames(2);
    EXPECT_LT(scroll.y, end);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

/// A window with one text field named "line" bound to `text`, focused, holding `typed` with the cursor at its end.
class FocusedFieldTest : public GuiTest {
protected:
    // The callback works on the members, so a test changes the field by assigning `text` or
    // `maxLength` and running a frame.
    FocusedFieldTest() {
        OnGui([this] {
            Gui::BeginWindow("Field", kWindow);
            Gui::SetNextControlName("line");
            // Overwritten on every pass, so it tells about the latest frame and nothing before it.
            changed = Gui::TextField("line", text, maxLength);
            Gui::EndWindow();
        });
    }
    // Expects an empty `text` and a `typed` that fits within `maxLength`, or the last assertion
    // fails. A failed assertion leaves this function but not the test that called it.
    void Open(const std::string& typed) {
        Gui::FocusControl("line");
        engine.RunFrames(3);
        ASSERT_EQ(Gui::GetNameOfFocusedControl(), "line");
        gui.ReportText(typed);
        engine.Frame();
        ASSERT_EQ(text, typed);
    }
    /// What the field drew in the last frame.
    std::string Drawn() const {
        const GuiTextRecord* field = Last().FindNamed("line");
        return field ? field->text : "<no field>";
    }
    std::string text;
    // Zero leaves the length unlimited.
    int maxLength = 0;
    bool changed = false;
};

TEST_F(FocusedFieldTest, TakesTheCallersTextAtOnceAndTypingGoesOnAtTheCursor) {
    struct Case {
        const char* change;
        std::string before;      ///< typed, cursor at its end
        std::string replacement; ///< set by the caller between two frames
        std::string after;       ///< once "X" is typed
    };
    // The cursor is kept as a count of characters. After "abc" it is 3, so in "hello" the X lands
    // behind "hel"; in "x" it is cut back to 1. Three é are 6 bytes but still 3 characters, so in
    // "aébc" the X goes between b and c. Those literals are split because b and c are hex digits
    // and would otherwise be read as part of the escape before them.
    const Case cases[] = {
        {"longer: the cursor stays before the same character", "abc", "hello", "helXlo"},
        {"shorter: the cursor moves to the end", "abc", "x", "xX"},
        {"cleared", "abc", "", "X"},
        {"characters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9",
         "a\xC3\xA9"
         "bc",
         "a\xC3\xA9"
         "bXc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Open(c.before);
        // Assigned while the field has the focus, when the field could still hold its own copy of
        // the old text.
        text = c.replacement;
        engine.Frame();
        EXPECT_EQ(Drawn(), c.replacement) << "shown in the frame of the change";
        EXPECT_EQ(text, c.replacement);
        EXPECT_FALSE(changed) << "the caller's change is not the field's";
        EXPECT_EQ(Gui::GetNameOfFocusedControl(), "line") << "the field keeps the focus";
        gui.ReportText("X");
        engine.Frame();
        EXPECT_EQ(text, c.after);
        EXPECT_TRUE(changed);
        // The focus is dropped, and a frame run, before the text is cleared, so that Open finds an
        // unfocused, empty field in the next case.
        Gui::FocusControl("");
        engine.Frame();
        text.clear();
    }
}

TEST_F(FocusedFieldTest, SetTextCursorMovesTheCursorOfAFocusedFieldOrOfOneTakingTheFocus) {
    struct Case {
        const char* where;
        int index;
        bool refocus; ///< asked while the field has no focus, together with FocusControl
        std::string after;
    };
    // The index counts the characters in front of the cursor: 2 in "abcd" gives "abXcd". An index
    // of 100 is cut back to the end, 4.
    const Case cases[] = {
        {"the end", Gui::kTextEnd, false, "abcdX"},
        {"past the end", 100, false, "abcdX"},
        {"the middle", 2, false, "abXcd"},
        {"the start", 0, false, "Xabcd"},
        {"the middle, asked with FocusControl", 1, true, "aXbcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Open("abcd");
        // The focus is first really lost, with a frame in between, and then asked for again
        // without one, so the cursor request arrives while the field is still waiting for the
        // focus.
        if (c.refocus) {
            Gui::FocusControl("");
            engine.Frame();
            Gui::FocusControl("line");
        }
        Gui::SetTextCursor("line", c.index);
        // Gives the requests for focus and cursor time to take effect before the character is
        // typed.
        engine.RunFrames(2);
        ASSERT_EQ(Gui::GetNameOfFocusedControl(), "line");
        gui.ReportText("X");
        engine.Frame();
        EXPECT_EQ(text, c.after);
        Gui::FocusControl("");
        engine.Frame();
        text.clear();
    }
    // An index past the end is accepted and logs no error, unlike the negative one in the next
    // test.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(FocusedFieldTest, ACursorAskedForAFieldWithoutTheFocusIsDropped) {
    Open("abcd");
    Gui::FocusControl("");
    engine.Frame();
    Gui::SetTextCursor("line", 1);
    engine.Frame(); // drawn without the focus: no cursor to move
    Gui::FocusControl("line");
    engine.RunFrames(3);
    gui.ReportText("X");
    engine.Frame();
    // Rules out just the position of the dropped request; where the cursor stands after the focus
    // returns is left open.
    EXPECT_NE(text, "aXbcd") << "the old request must not move the cursor when the focus comes back later";

    // Reported by the call itself, with no frame needed. The count of exactly one also shows that
    // the dropped request above logged nothing.
    Gui::SetTextCursor("line", -1);
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogType::Error)[0].find("Gui.SetTextCursor 'line': index -1 is negative"),
              std::string::npos);
}

TEST_F(FocusedFieldTest, MaxLengthLimitsTypingButNotTheCallersText) {
    maxLength = 3;
    // Two characters fit below the limit of 3; a longer start would fail inside Open.
    Open("ab");
    text = "abcdef";
    engine.Frame();
    EXPECT_EQ(Drawn(), "abcdef");
    // The text is already over the limit, so the character is refused and the caller's longer text
    // is not cut down either.
    gui.ReportText("X");
    engine.Frame();
    EXPECT_EQ(text, "abcdef") << "nothing more can be typed";
    text = "a";
    engine.Frame();
    // One of three places is taken, so X and Y fit and Z is dropped.
    gui.ReportText("XYZ");
    engine.Frame();
    EXPECT_EQ(text, "aXY");
}

} // namespace engine::test
