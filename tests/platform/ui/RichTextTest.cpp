/*
 * Checks text from markup to measured lines: tags are parsed into styled runs, the runs are
 * wrapped by a width measure, and the Text component picks a font size from the result. The parser
 * tests are plain tables and need no engine, while those for layout and best fit take the engine's
 * FontMetrics, whose headless measure makes widths easy to work out by hand. The last test swaps
 * that measure, so its order of steps matters: a size is read first, and the next read must
 * reflect the change.
 */
#include "UITestSupport.h"

#include "platform/ui/graphics/FontMetrics.h"
#include "platform/ui/graphics/RichText.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/graphics/Utf8.h"

#include <optional>
#include <vector>

namespace engine::test {

namespace {

/// A run as the cases write it: text, "b" / "i" / "bi" / "", a colour as hex or "", a size or 0.
struct R {
    const char* text;
    const char* style;
    // Eight hex digits, red, green, blue, then alpha, even where the input has six: "#FF0000" is
    // expected as FF0000FF.
    const char* color;
    int size;
};

struct ParseCase {
    const char* input;
    const char* plain;
    // Adjacent text of one style is expected as a single run, and empty input gives no runs at
    // all.
    std::vector<R> runs;
};

// An empty colour or a size of 0 leaves the optional unset, which is different from a set value:
// it means that no tag gave one, so the text's own colour or size applies.
TextRun Expected(const R& r) {
    TextRun t;
    t.text = r.text;
    const std::string style = r.style;
    t.bold = style.find('b') != std::string::npos;
    t.italic = style.find('i') != std::string::npos;
    if (*r.color) t.color = Color::FromHex(r.color);
    if (r.size) t.size = r.size;
    return t;
}

// Only for failure messages; a dash marks a colour or size that no tag has set.
std::string Describe(const TextRun& r) {
    return "'" + r.text + "' b" + std::to_string(r.bold) + " i" + std::to_string(r.italic) + " color " +
           (r.color ? r.color->ToHex() : std::string("-")) + " size " + (r.size ? std::to_string(*r.size) : "-");
}

} // namespace

TEST(RichText, TagsBecomeStyledRunsAndMalformedTagsStayText) {
    // Names match in either case, and a closing tag ends the innermost open tag of its own kind.
    // In "<b>a<i>b</b>c</i>" the bold ends while italic stays open, so c is italic only. A tag
    // that is unknown, has a bad value or closes nothing is kept as typed and does not split the
    // run around it.
    const ParseCase cases[] = {
        {"plain", "plain", {{"plain", "", "", 0}}},
        {"a<b>b</b>c", "abc", {{"a", "", "", 0}, {"b", "b", "", 0}, {"c", "", "", 0}}},
        {"<b><i>x</i></b>", "x", {{"x", "bi", "", 0}}},
        {"<B>x</b>", "x", {{"x", "b", "", 0}}},
        {"<color=#FF0000>r</color>", "r", {{"r", "", "FF0000FF", 0}}},
        {"<color=#00FF0080>g</color>", "g", {{"g", "", "00FF0080", 0}}},
        {"<color=red>r</color>", "r", {{"r", "", "FF0000FF", 0}}},
        {"<COLOR=\"Blue\">x</color>", "x", {{"x", "", "0000FFFF", 0}}},
        {"<color='orange'>x</color>", "x", {{"x", "", "FFA500FF", 0}}},
        {"<size=20>big</size>small", "bigsmall", {{"big", "", "", 20}, {"small", "", "", 0}}},
        {"<color=red>a<color=blue>b</color>c</color>",
         "abc",
         {{"a", "", "FF0000FF", 0}, {"b", "", "0000FFFF", 0}, {"c", "", "FF0000FF", 0}}},
        {"<b>a<i>b</b>c</i>", "abc", {{"a", "b", "", 0}, {"b", "bi", "", 0}, {"c", "i", "", 0}}},
        {"<b>open to the end", "open to the end", {{"open to the end", "b", "", 0}}},
        {"a<b", "a<b", {{"a<b", "", "", 0}}},
        {"</b>x", "</b>x", {{"</b>x", "", "", 0}}},
        {"<u>x</u>", "<u>x</u>", {{"<u>x</u>", "", "", 0}}},
        {"<color=#12345>x</color>", "<color=#12345>x</color>", {{"<color=#12345>x</color>", "", "", 0}}},
        {"<color=mauve>x", "<color=mauve>x", {{"<color=mauve>x", "", "", 0}}},
        {"<size=0>x", "<size=0>x", {{"<size=0>x", "", "", 0}}},
        {"<b=1>x", "<b=1>x", {{"<b=1>x", "", "", 0}}},
        {"1 < 2 > 0", "1 < 2 > 0", {{"1 < 2 > 0", "", "", 0}}},
        {"<<b>x</b>", "<x", {{"<", "", "", 0}, {"x", "b", "", 0}}},
        {"\xC3\xA9<b>\xC3\xBC</b>", "\xC3\xA9\xC3\xBC", {{"\xC3\xA9", "", "", 0}, {"\xC3\xBC", "b", "", 0}}},
        {"", "", {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.input);
        const ParsedText p = RichText::Parse(c.input);
        EXPECT_EQ(p.plain, c.plain);
        // Must be fatal, because the loop below indexes the parsed runs by the expected count.
        ASSERT_EQ(p.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(p.runs[i], Expected(c.runs[i])) << Describe(p.runs[i]);
        // Counts characters and not bytes: the accented case has two visible characters in four
        // bytes.
        EXPECT_EQ(RichText::CountVisible(c.input), Utf8::Count(c.plain));
    }
}

TEST(RichText, VisiblePrefixNeverShowsATagHalfWayAndClosesWhatIsOpen) {
    const char* text = "Hi <b>th<color=red>er</color>e</b>!";
    // An opening tag is written only once a character inside it is shown, so 3 gives "Hi " with no
    // tag and 4 gives "Hi <b>t</b>". Open tags are closed innermost first, as at 6, where the
    // colour closes before the bold. A count past the end gives the whole text.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {2, "Hi"},
        {3, "Hi "},
        {4, "Hi <b>t</b>"},
        {6, "Hi <b>th<color=red>e</color></b>"},
        {7, "Hi <b>th<color=red>er</color></b>"},
        {8, "Hi <b>th<color=red>er</color>e</b>"},
        {9, "Hi <b>th<color=red>er</color>e</b>!"},
        {50, "Hi <b>th<color=red>er</color>e</b>!"},
    };
    for (const auto& [count, expected] : cases) {
        SCOPED_TRACE(count);
        const std::string prefix = RichText::VisiblePrefix(text, count);
        EXPECT_EQ(prefix, expected);
        // Nine is the visible length of "Hi there!", so the parsed prefix must be exactly that
        // many leading characters.
        EXPECT_EQ(RichText::Parse(prefix).plain, std::string("Hi there!").substr(0, std::min(count, 9)));
    }
    // Multi-byte characters count once and are never split.
    EXPECT_EQ(RichText::VisiblePrefix("\xC3\xA9t\xC3\xA9", 1), "\xC3\xA9");
}

TEST_F(UITest, TextWithRichTextOffShowsTagsAsTyped) {
    Canvas& canvas = MakeCanvas();
    auto* text = MakeRect(canvas, "Label").GetGameObject().AddComponent<Text>();
    text->SetText("<b>bold</b>");
    EXPECT_EQ(text->GetParsedText(), "bold");
    // Only the flag changes and the text is not set again, so the stored string must still hold
    // its tags and be read anew.
    text->SetRichText(false);
    EXPECT_EQ(text->GetParsedText(), "<b>bold</b>");
    ASSERT_EQ(text->GetRuns().size(), 1u);
    EXPECT_FALSE(text->GetRuns()[0].bold);
}

TEST_F(UITest, LinesWrapAtSpacesAndInsideWordsTooLongForALine) {
    // Headless face: 5 units a character at size 10, lines 12 tall.
    const FontMetrics& metrics = engine.GetService<FontMetrics>();
    struct Case {
        const char* text;
        float wrapWidth;
        std::vector<float> widths;
    };
    // A width of 0 means no wrapping. Spaces at a break or at the end of a line are not measured:
    // "aaaa bbbb" is 9 x 5 = 45 and fits in 45 exactly, but not in 44. An empty line has width 0
    // and still takes a line's height.
    const Case cases[] = {
        {"aaaa bbbb cccc", 0, {70}},         {"aaaa bbbb cccc", 50, {45, 20}},
        {"aaaa bbbb cccc", 45, {45, 20}},    {"aaaa bbbb cccc", 44, {20, 20, 20}},
        {"aaaaaaaaaa bb", 30, {30, 20, 10}}, // the long word breaks inside; "bb" does not fit after its tail
        {"aa\n\nbb", 0, {10, 0, 10}},        {"trailing   ", 0, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @ " + std::to_string(c.wrapWidth));
        const TextBlock b = TextLayout::Layout(RichText::Parse(c.text).runs, "", 10, c.wrapWidth, metrics);
        ASSERT_EQ(b.lines.size(), c.widths.size());
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_NEAR(b.lines[i].width, c.widths[i], 1e-3f);
        EXPECT_NEAR(b.height, 12.0f * static_cast<float>(c.widths.size()), 1e-3f);
    }
    // A <size> run makes its line taller.
    const TextBlock sized = TextLayout::Layout(RichText::Parse("a <size=20>B</size>").runs, "", 10, 0, metrics);
    // The tallest run sets the line height, 1.2 x 20 = 24. Width adds up per run: "a" and the
    // space take 5 each at size 10, and "B" takes 10 at size 20.
    EXPECT_NEAR(sized.height, 24, 1e-3f);
    EXPECT_NEAR(sized.width, 5 + 5 + 10, 1e-3f);
}

TEST_F(UITest, BestFitPicksTheLargestSizeThatFitsTheRect) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Label", Centered({0, 0}, {100, 30}));
    auto* text = rt.GetGameObject().AddComponent<Text>();
    text->SetText("Hello World");
    text->SetBestFit(true);
    ASSERT_TRUE(text->SetBestFitRange(10, 40));
    // One line needs 5.5 x size <= 100 (18); two lines need 2 x 1.2 x size <= 30 (12): one line wins.
    EXPECT_EQ(text->GetResolvedFontSize(), 18);
    rt.SetSizeDelta({100, 60}); // two lines now fit at 25
    // At 25 two lines need 2 x 1.2 x 25 = 60, exactly the height, so an exact fit counts. "Hello"
    // is then 62.5 wide, well inside 100.
    EXPECT_EQ(text->GetResolvedFontSize(), 25);
    rt.SetSizeDelta({20, 10}); // nothing fits: the minimum
    EXPECT_EQ(text->GetResolvedFontSize(), 10);
    text->SetBestFit(false);
    EXPECT_EQ(text->GetResolvedFontSize(), Text::kDefaultFontSize);

    // A minimum above the maximum is refused with a return of false and a logged error naming the
    // value.
    EXPECT_FALSE(text->SetBestFitRange(30, 20));
    EXPECT_FALSE(text->SetFontSize(0));
    EXPECT_TRUE(log.Contains(LogType::Error, "minSize 30"));
    EXPECT_TRUE(log.Contains(LogType::Error, "fontSize 0"));
}

TEST_F(UITest, APluggedInMeasureChangesTheLayout) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Label", Centered({0, 0}, {100, 30}));
    auto* text = rt.GetGameObject().AddComponent<Text>();
    text->SetText("Hello World");
    text->SetBestFit(true);
    // Reading the size here makes the text work out a layout with the old measure, so the second
    // read proves that the result is not kept after the measure changes.
    EXPECT_EQ(text->GetResolvedFontSize(), 18);
    // The measure gives the width of one character, here the full font size instead of half of it.
    // One line now allows only 9 (100 / 11), while two lines allow 12 (30 / 2.4), so wrapping wins
    // this time.
    engine.GetService<FontMetrics>().SetGlyphMeasure(
        [](std::string_view, std::string_view, float size, bool, bool) { return size; }); // twice as wide
    // One line would need 11 x size <= 100; two need 5 x size <= 100 and 2.4 x size <= 30.
    EXPECT_EQ(text->GetResolvedFontSize(), 12);
}

} // namespace engine::test
