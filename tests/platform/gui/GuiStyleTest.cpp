// Styles of labels, text fields and windows: sizes, padding, fixed sizes, colours and backgrounds, as recorded.

#include "GuiFixture.h"

#include "platform/render/material/Texture2D.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine::test {

namespace {

// Spans 20 to 420 across and 30 to 330 down; the checks on wrapping, field width and text position
// are worked out from these edges.
constexpr Rect kWindow(20.0f, 30.0f, 400.0f, 300.0f);
constexpr float kDefaultLine = 13.0f; // the default font's line height

// Builds a style by running `set` on a default one, so an entry in a table can name just the
// fields it changes, within one expression.
GuiStyle Styled(const std::function<void(GuiStyle&)>& set) {
    GuiStyle style;
    set(style);
    return style;
}

} // namespace

// Each case draws one styled label in a window, followed by a plain one, and checks what was
// recorded. In a record `rect` is the text itself and `frame` is the area around it that padding
// and fixed sizes enlarge.
TEST_F(GuiTest, LabelStylesSizeAndPadTheTextAndGiveItAFrame) {
    const std::string longText = "one two three four five six seven eight nine ten";
    struct Case {
        const char* style;
        GuiStyle look;
        std::string text;
        std::function<void(const GuiTextRecord&)> check;
    };
    const std::vector<Case> cases = {
        {"no style",
         {},
         "plain",
         [](const GuiTextRecord& r) {
             EXPECT_FLOAT_EQ(r.fontSize, kDefaultLine);
             EXPECT_FLOAT_EQ(r.rect.height, kDefaultLine);
             // Without padding or a fixed size the frame is exactly the text's rectangle.
             EXPECT_EQ(r.frame, r.rect);
             EXPECT_EQ(r.background, Color::Clear());
             EXPECT_EQ(r.font, nullptr);
         }},
        {"font size", Styled([](GuiStyle& s) { s.fontSize = 26.0f; }), "big",
         [](const GuiTextRecord& r) {
             EXPECT_FLOAT_EQ(r.fontSize, 26.0f);
             EXPECT_FLOAT_EQ(r.rect.height, 26.0f);
         }},
        {"font size wins over the scale", Styled([](GuiStyle& s) {
             s.fontSize = 10.0f;
             s.fontScale = 3.0f;
         }),
         "small", [](const GuiTextRecord& r) { EXPECT_FLOAT_EQ(r.fontSize, 10.0f); }},
        {"padding", Styled([](GuiStyle& s) { s.padding = Vector2(6.0f, 4.0f); }), "padded",
         [](const GuiTextRecord& r) {
             EXPECT_FLOAT_EQ(r.rect.x - r.frame.x, 6.0f);
             EXPECT_FLOAT_EQ(r.rect.y - r.frame.y, 4.0f);
             // Padding counts on both sides, so the width grows by 2 * 6 = 12 and the height by 2
             // * 4 = 8, to 21.
             EXPECT_FLOAT_EQ(r.frame.width, r.rect.width + 12.0f);
             EXPECT_FLOAT_EQ(r.frame.height, kDefaultLine + 8.0f);
         }},
        {"fixed size centres the text vertically", Styled([](GuiStyle& s) {
             s.fixedWidth = 200.0f;
             s.fixedHeight = 51.0f;
         }),
         "fixed",
         [](const GuiTextRecord& r) {
             EXPECT_FLOAT_EQ(r.frame.width, 200.0f);
             EXPECT_FLOAT_EQ(r.frame.height, 51.0f);
             EXPECT_FLOAT_EQ(r.rect.y - r.frame.y, 19.0f); // (51 - 13) / 2
         }},
        {"background colour and texture", Styled([](GuiStyle& s) {
             s.backgroundColor = Color::Blue();
             s.backgroundTexture = Gui::MakeTexture(1, 1, Color::Red());
         }),
         "filled",
         [](const GuiTextRecord& r) {
             EXPECT_EQ(r.background, Color::Blue());
             ASSERT_TRUE(r.backgroundTexture);
             EXPECT_EQ(r.backgroundTexture->GetPixel(0, 0), Color::Red());
         }},
        {"word wrap within a fixed width", Styled([](GuiStyle& s) {
             s.wordWrap = true;
             s.fixedWidth = 90.0f;
         }),
         longText,
         [](const GuiTextRecord& r) {
             EXPECT_LE(r.rect.width, 90.0f);
             // Three lines of 13 pixels make 39. The text cannot pass this on one line, so it
             // proves that wrapping took place.
             EXPECT_GE(r.rect.height, 3.0f * kDefaultLine) << "several lines";
         }},
        {"word wrap within the window", Styled([](GuiStyle& s) { s.wordWrap = true; }),
         longText + " " + longText + " " + longText,
         [](const GuiTextRecord& r) {
             EXPECT_LE(r.rect.XMax(), kWindow.XMax());
             EXPECT_GE(r.rect.height, 2.0f * kDefaultLine);
         }},
    };
    // One component serves the whole table and gets a new function for each case. Adding a
    // component per case would leave the earlier ones drawing, and their "next" labels would be
    // recorded as well.
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        script.draw = [&] {
            Gui::BeginWindow("Labels", kWindow);
            Gui::Label(c.text, c.look);
            Gui::Label("next");
            Gui::EndWindow();
        };
        engine.Frame();
        // The label is looked up by its full text, so a wrapped label is still one record and not
        // one per line.
        const GuiTextRecord* label = Last().FindText(c.text);
        const GuiTextRecord* next = Last().FindText("next");
        ASSERT_TRUE(label && next);
        EXPECT_EQ(label->color, Color::White());
        c.check(*label);
        // The comparison uses the frame and not the text, because padding or a fixed height can
        // reach below the last line.
        EXPECT_GE(next->rect.y, label->frame.YMax()) << "the next item comes after the whole frame";
    }
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << ::testing::PrintToString(log.Messages(LogType::Error));
}

// Draws one text field per style and compares its record with the expected height, width and
// background. The height is the line plus padding above and below unless a fixed height replaces
// it.
TEST_F(GuiTest, TextFieldStylesSetTheFieldsHeightWidthColourAndBackground) {
    const auto swatch = Gui::MakeTexture(1, 1, Color(0.2f, 0.3f, 0.4f, 0.5f));
    struct Case {
        const char* style;
        GuiStyle look;
        float height;
        float width; ///< 0: to the window's right edge
        Color background;
    };
    // Unstyled, the field is 13 + 6 = 19 pixels high; with a padding of 4 it is 13 + 8 = 21. The
    // fixed height of 30 holds whatever the font size of 18 would need.
    const Case cases[] = {
        {"no style: the GUI's own look", {}, kDefaultLine + 6.0f, 0.0f, Color::Clear()},
        {"fixed height, colour and size", Styled([](GuiStyle& s) {
             s.fixedHeight = 30.0f;
             s.fontSize = 18.0f;
             s.color = Color::Cyan();
             s.backgroundColor = Color::Blue();
         }),
         30.0f, 0.0f, Color::Blue()},
        {"padding and a fixed width", Styled([&](GuiStyle& s) {
             s.padding = Vector2(4.0f, 4.0f);
             s.fixedWidth = 150.0f;
             s.backgroundTexture = swatch;
         }),
         kDefaultLine + 8.0f, 150.0f, Color::Clear()},
    };
    std::string text = "typed";
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        script.draw = [&] {
            Gui::BeginWindow("Fields", kWindow, GuiWindowFlags::NoTitleBar);
            // The name applies to the control drawn next, so it must come right before the field;
            // FindNamed relies on it.
            Gui::SetNextControlName("field");
            Gui::TextField("field", text, 0, c.look);
            Gui::EndWindow();
        };
        engine.Frame();
        const GuiTextRecord* field = Last().FindNamed("field");
        ASSERT_TRUE(field);
        EXPECT_FLOAT_EQ(field->rect.height, c.height);
        if (c.width > 0.0f)
            EXPECT_FLOAT_EQ(field->rect.width, c.width);
        else
            EXPECT_GT(field->rect.XMax(), kWindow.XMax() - 20.0f);
        EXPECT_EQ(field->color, c.look.color);
        // A font size of zero in the style means none was set, and the default applies.
        EXPECT_FLOAT_EQ(field->fontSize, c.look.fontSize > 0.0f ? c.look.fontSize : kDefaultLine);
        EXPECT_EQ(field->backgroundTexture, c.look.backgroundTexture);
        // Either a colour or a texture replaces the GUI's own look. With a texture alone the
        // recorded colour is clear, as the third case expects; with neither, the colour is the
        // GUI's own, so the first case's `background` is not compared.
        if (c.look.backgroundColor.a > 0.0f || c.look.backgroundTexture)
            EXPECT_EQ(field->background, c.background);
        else
            EXPECT_GT(field->background.a, 0.0f) << "the GUI's own frame colour";
    }
}

// Draws a styled window and then a plain one in the same pass, so that a style which leaked out of
// its window would show up in the second.
TEST_F(GuiTest, AWindowStyleFillsAndPadsTheWindowAndSetsTheTextInside) {
    const auto swatch = Gui::MakeTexture(1, 1, Color::Green());
    const GuiStyle look = Styled([&](GuiStyle& s) {
        s.backgroundColor = Color::Black();
        s.backgroundTexture = swatch;
        s.padding = Vector2(4.0f, 4.0f);
        s.color = Color::Yellow();
        s.fontSize = 20.0f;
    });
    OnGui([&] {
        Gui::BeginWindow("##styled", kWindow, GuiWindowFlags::NoTitleBar, look);
        Gui::Label("inherits the size");
        // The scale multiplies the size inherited from the window, 20 * 2 = 40, and not the
        // default of 13.
        Gui::Label("twice the size", Styled([](GuiStyle& s) { s.fontScale = 2.0f; }));
        Gui::Button("caption");
        Gui::EndWindow();
        Gui::BeginWindow("plain", Rect(450, 30, 100, 100));
        Gui::EndWindow();
    });
    engine.Frame();
    const GuiWindowRecord* styled = Last().FindWindow("##styled");
    const GuiWindowRecord* plain = Last().FindWindow("plain");
    ASSERT_TRUE(styled && plain);
    EXPECT_EQ(styled->background, Color::Black());
    EXPECT_EQ(styled->backgroundTexture, swatch);
    EXPECT_EQ(styled->padding, Vector2(4.0f, 4.0f));
    EXPECT_EQ(styled->textColor, Color::Yellow());
    EXPECT_FLOAT_EQ(styled->fontSize, 20.0f);
    EXPECT_GT(plain->background.a, 0.0f) << "the GUI's own window colour";
    EXPECT_EQ(plain->backgroundTexture, nullptr);
    EXPECT_EQ(plain->padding, Vector2(8.0f, 8.0f));
    EXPECT_FLOAT_EQ(plain->fontSize, kDefaultLine) << "the next window starts from the default again";

    const GuiTextRecord* first = Last().FindText("inherits the size");
    ASSERT_TRUE(first);
    // The window has no title bar, so its first label starts right at the padding: (20 + 4, 30 +
    // 4) = (24, 34).
    EXPECT_EQ(first->rect.Position(), Vector2(kWindow.x + 4.0f, kWindow.y + 4.0f)) << "inside the padding";
    EXPECT_FLOAT_EQ(first->fontSize, 20.0f);
    EXPECT_FLOAT_EQ(Last().FindText("twice the size")->fontSize, 40.0f);
    EXPECT_EQ(Last().FindText("caption")->color, Color::Yellow()) << "a button takes the window's text colour";
}

// Gives a label one bad value at a time. Each must log a single error and leave the label looking
// as if that value had not been set.
TEST_F(GuiTest, BadStyleValuesAreReportedAndTheGuisOwnAreUsed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        GuiStyle look;
        const char* message;
    };
    const Case cases[] = {
        {Styled([](GuiStyle& s) { s.fontScale = 0.0f; }), "Gui.Label: style.fontScale 0 is not above 0; 1 is used"},
        {Styled([](GuiStyle& s) { s.fontSize = -3.0f; }), "Gui.Label: style.fontSize -3 is not a size"},
        {Styled([&](GuiStyle& s) { s.fixedHeight = nan; }), "Gui.Label: style.fixedHeight nan is not a size"},
        {Styled([](GuiStyle& s) { s.padding = Vector2(-1.0f, 2.0f); }), "Gui.Label: style.padding"},
    };
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clearing the log for each case, with one frame run per case, is what makes the count of
        // exactly one error meaningful.
        log.Clear();
        script.draw = [&] { Gui::Label("label", c.look); };
        engine.Frame();
        const auto errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        const GuiTextRecord* label = Last().FindText("label");
        ASSERT_TRUE(label);
        EXPECT_FLOAT_EQ(label->fontSize, kDefaultLine);
        // Equal rectangles show that no padding was applied at all: for (-1, 2) the valid 2 is
        // dropped along with the -1.
        EXPECT_EQ(label->frame, label->rect);
    }
}

} // namespace engine::test
