/*
 * Feeds styled text, one code point at a time, through a LineBreaker whose sink turns finished
 * lines into widths and heights. Layout measures each character at its run's own size or the
 * default, and BestFit repeats Layout at one size after another until the block fits. Each Layout
 * call builds a new sink and breaker, so nothing carries over from one size to the next.
 */
#include "platform/ui/graphics/TextLayout.h"

#include "platform/math/Mathf.h"
#include "platform/ui/graphics/FontMetrics.h"
#include "platform/ui/graphics/LineBreaker.h"
#include "platform/ui/graphics/Utf8.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

struct Glyph {
    float advance = 0.0f;
    float lineHeight = 0.0f;
    bool space = false;
    bool newline = false;
};

/// Sums each line's width and tallest glyph into the block.
class BlockSink {
public:
    explicit BlockSink(float emptyLineHeight) : emptyHeight_(emptyLineHeight) {}

    void Place(const Glyph& g, float) { lineHeight_ = Mathf::Max(lineHeight_, g.lineHeight); }
    void EndLine(float width) {
        // A '\n' has height 0, so a line without other characters would collapse; it takes the
        // default size's line height instead.
        const TextLine line{width, lineHeight_ > 0.0f ? lineHeight_ : emptyHeight_};
        block.lines.push_back(line);
        block.width = Mathf::Max(block.width, line.width);
        block.height += line.height;
        lineHeight_ = 0.0f;
    }

    TextBlock block;

private:
    float emptyHeight_;
    float lineHeight_ = 0.0f;
};

} // namespace

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, std::string_view font, float fontSize, float wrapWidth,
                             const FontMetrics& metrics) {
    BlockSink sink(metrics.LineHeight(fontSize));
    LineBreaker<Glyph, BlockSink> breaker(wrapWidth, sink);
    bool anyText = false;
    for (const TextRun& run : runs) {
        const float size = run.size ? static_cast<float>(*run.size) : fontSize;
        const std::string_view text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = Utf8::CharLength(text, i);
            const std::string_view ch = text.substr(i, n);
            Glyph g;
            g.newline = ch == "\n";
            g.space = ch == " ";
            if (!g.newline) {
                g.advance = metrics.GlyphAdvance(font, ch, size, run.bold, run.italic);
                g.lineHeight = metrics.LineHeight(size);
            }
            breaker.Add(g);
            anyText = true;
            i += n;
        }
    }
    // False when there are no runs or all of them are empty, which the breaker can't tell from the
    // glyphs it was given.
    breaker.Finish(anyText);
    // A member of a local isn't moved implicitly, so without std::move the line vector would be
    // copied.
    return std::move(sink.block);
}

int TextLayout::BestFit(const std::vector<TextRun>& runs, std::string_view font, Vector2 box, int minSize, int maxSize,
                        bool wrap, const FontMetrics& metrics) {
    // minSize is returned without being measured: for 10 to 12, sizes 12 and 11 are tried, then 10
    // is the answer. Runs with a size of their own stay the same size throughout.
    for (int size = maxSize; size > minSize; --size) {
        const TextBlock b = Layout(runs, font, static_cast<float>(size), wrap ? box.x : 0.0f, metrics);
        if (b.width <= box.x + kLineBreakSlack && b.height <= box.y + kLineBreakSlack) return size;
    }
    return minSize;
}

} // namespace engine
