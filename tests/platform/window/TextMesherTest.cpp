// The glyph placement of UI text agrees with the UI's own layout when both measure with the real font, so what
// the layout wrapped and fitted is what is drawn.

#include "platform/window/TextMesher.h"
#include "platform/log/Log.h"
#include "platform/ui/graphics/FontMetrics.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/window/FontLibrary.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::string FontsDir() {
    return (test::SourceDir() / "assets" / "fonts").string();
}

// Layout and mesher are given the same measurements: the UI's FontMetrics asks the FontLibrary for
// every glyph advance and for the line height. Any difference the tests find then comes from how
// lines are broken or placed, not from two ideas of a glyph's width.
class TextMesherTest : public ::testing::Test {
protected:
    TextMesherTest() {
        // One test asks for a font that does not exist. The warning is read from the log capture,
        // so it need not show on stderr.
        Log::SetStderrEnabled(false);
        // The last flag is ignored: only the font name and boldness choose the face. The callback
        // captures this and uses fonts, so it must not outlive the fixture.
        metrics.SetGlyphMeasure([this](std::string_view font, std::string_view glyph, float size, bool bold, bool) {
            return fonts.Advance(fonts.Face(font, bold), FontLibrary::DecodeFirst(glyph), size);
        });
        metrics.SetLineHeightRatio(fonts.LineHeight(fonts.Face({}, false)));
    }
    // The switch is static, so it is put back for the tests that follow.
    ~TextMesherTest() override { Log::SetStderrEnabled(true); }

    LogCapture log;
    // Declared before metrics, and so destroyed after it, because the measure callback stored in
    // metrics uses it.
    FontLibrary fonts{FontsDir()};
    FontMetrics metrics;
};

TEST_F(TextMesherTest, TheFontLoadsAndMeasuresLikeAProportionalFace) {
    const int face = fonts.Face({}, false);
    ASSERT_GE(face, 0) << "no " << FontLibrary::kDefaultFont << ".ttf in " << FontsDir();
    EXPECT_GT(fonts.Advance(face, U'W', 20.0f), fonts.Advance(face, U'i', 20.0f) * 2.0f);
    // Advances scale exactly with the size. Rounding to whole pixels would break this: 18.6 would
    // become 19 and double to 38, while 37.2 would become 37.
    EXPECT_NEAR(fonts.Advance(face, U'W', 40.0f), 2.0f * fonts.Advance(face, U'W', 20.0f), 1e-3f);
    EXPECT_GT(fonts.LineHeight(face), 1.0f);
    EXPECT_NE(fonts.Face({}, true), face) << "the bold file";
    EXPECT_EQ(fonts.Face("NoSuchFont", false), face) << "unknown fonts fall back";
    EXPECT_TRUE(log.Contains(LogType::Warning, "NoSuchFont.ttf"));
    const GlyphBitmap a = fonts.Rasterize(face, U'A', 32.0f);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.top, 15) << "a capital stands well above the baseline";
    // A space has an advance but nothing to draw, so its bitmap is empty.
    EXPECT_EQ(fonts.Rasterize(face, U' ', 32.0f).width, 0);
}

TEST_F(TextMesherTest, LinesBreakWhereTheUiLayoutBreaksThem) {
    struct Case {
        std::string text;
        float wrap; // canvas units; 0: no wrapping
    };
    // Besides plain wrapping these cover an empty line, a word too long for the wrap width, runs
    // of spaces at a break and runs of different weight and size.
    const Case cases[] = {
        {"Hello world", 0.0f},
        {"The quick brown fox jumps over the lazy dog", 120.0f},
        {"a\nbb\n\nccc", 0.0f},
        {"Incomprehensibilities are long", 60.0f},
        {"spaces   at the end of lines   ", 70.0f},
        {"<b>Bold</b> then <size=30>big</size> words", 90.0f},
    };
    for (const Case& c : cases) {
        const ParsedText parsed = RichText::Parse(c.text);
        const TextBlock expected = TextLayout::Layout(parsed.runs, "", 16.0f, c.wrap, metrics);
        TextBlockRequest request;
        // The request only points at the runs, so parsed has to stay alive until Place returns.
        request.runs = &parsed.runs;
        request.fontSize = 16.0f;
        // An unwrapped case still needs a box, so it gets one 1000 units wide with wrapping off; a
        // wrap of 120 becomes a box 120 wide with wrapping on.
        request.box = {c.wrap > 0.0f ? c.wrap : 1000.0f, 200.0f};
        request.wrap = c.wrap > 0.0f;
        const PlacedText placed = TextMesher::Place(request, fonts, metrics.GetLineHeightRatio());
        // Fatal, because the loop below indexes both lists by the same line number.
        ASSERT_EQ(placed.lineWidths.size(), expected.lines.size()) << c.text;
        for (std::size_t i = 0; i < expected.lines.size(); ++i)
            EXPECT_NEAR(placed.lineWidths[i], expected.lines[i].width, 1e-3f) << c.text << " line " << i;
    }
}

TEST_F(TextMesherTest, AlignmentPlacesTheBlockInItsBox) {
    const ParsedText parsed = RichText::Parse("one line");
    struct Case {
        TextAnchor anchor;
        float left;     // fraction of the free width left of the line
        float baseline; // fraction of the free height below the block
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, 0.0f, 1.0f}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                         Case{TextAnchor::LowerRight, 1.0f, 0.0f}}) {
        TextBlockRequest request;
        request.runs = &parsed.runs;
        request.fontSize = 20.0f;
        request.box = {300.0f, 100.0f};
        request.alignment = c.anchor;
        const PlacedText placed = TextMesher::Place(request, fonts, metrics.GetLineHeightRatio());
        ASSERT_EQ(placed.lineWidths.size(), 1u);
        const float lineHeight = 20.0f * metrics.GetLineHeightRatio();
        const float freeWidth = 300.0f - placed.lineWidths[0];
        EXPECT_NEAR(placed.glyphs.front().pen.x, freeWidth * c.left, 1e-3f);
        // The baseline sits a fixed distance above the line's bottom, whatever the alignment.
        const float aboveBottom = placed.glyphs.front().pen.y - (100.0f - lineHeight) * c.baseline;
        EXPECT_GT(aboveBottom, 0.0f);
        EXPECT_LT(aboveBottom, lineHeight * 0.5f);
    }
}

} // namespace
} // namespace engine
