/*
 * Places text in two passes. The first turns the runs into glyphs and feeds them to the line
 * breaker, which hands lines to LineSink with x measured from the line's start. The second turns
 * those positions into pens inside the box; it has to wait for the first because vertical
 * alignment depends on the height of the whole block.
 */
#include "platform/window/TextMesher.h"

#include "platform/math/Mathf.h"
#include "platform/ui/graphics/LineBreaker.h"
#include "platform/ui/graphics/Utf8.h"
#include "platform/window/FontLibrary.h"

#include <cmath>

namespace engine {

namespace {

struct Glyph {
    PlacedGlyph draw;
    float advance = 0.0f;
    bool space = false;
    bool newline = false;
};

struct Line {
    std::vector<Glyph> glyphs; // x of each in draw.pen.x, relative to the line's start
    float width = 0.0f;
    float maxSize = 0.0f;
};

/// Collects each line's glyphs with their x on the line.
struct LineSink {
    void Place(Glyph g, float x) {
        g.draw.pen.x = x;
        line.maxSize = Mathf::Max(line.maxSize, g.draw.size);
        line.glyphs.push_back(g);
    }
    void EndLine(float width) {
        line.width = width;
        lines.push_back(std::move(line));
        // The move empties only the glyph vector; without this reset, maxSize would carry over and
        // make the next line too tall.
        line = Line{};
    }

    std::vector<Line> lines;
    Line line;
};

// The share of the spare width that goes left of a line. A line wider than the box has negative
// spare width, so when centred it overhangs on both sides.
float HorizontalFactor(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float VerticalFactor(TextAnchor a) { // 0 top, 0.5 middle, 1 bottom
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

PlacedText TextMesher::Place(const TextBlockRequest& request, FontLibrary& fonts, float lineHeight) {
    PlacedText out;
    if (!request.runs) return out;
    LineSink sink;
    LineBreaker<Glyph, LineSink> breaker(request.wrap ? request.box.x : 0.0f, sink);
    bool anyText = false;
    for (const TextRun& run : *request.runs) {
        const float size = run.size ? static_cast<float>(*run.size) : request.fontSize;
        const int face = fonts.Face(request.font, run.bold);
        const std::string_view text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = Utf8::CharLength(text, i);
            Glyph g;
            g.newline = text[i] == '\n';
            g.space = text[i] == ' ';
            g.draw.face = face;
            g.draw.codepoint = FontLibrary::DecodeFirst(text.substr(i, n));
            g.draw.size = size;
            g.draw.color = run.color.value_or(request.color);
            g.draw.italic = run.italic;
            if (!g.newline) g.advance = fonts.Advance(face, g.draw.codepoint, size);
            breaker.Add(g);
            anyText = true;
            i += n;
        }
    }
    breaker.Finish(anyText);
    const std::vector<Line>& lines = sink.lines;

    // The regular face sets the baseline for all lines, so bold runs do not shift it.
    const int baseFace = fonts.Face(request.font, false);
    const float ascent = fonts.Ascent(baseFace);
    const float gap = Mathf::Max(0.0f, lineHeight - ascent - fonts.Descent(baseFace));
    float blockHeight = 0.0f;
    for (const Line& line : lines)
        blockHeight += (line.maxSize > 0.0f ? line.maxSize : request.fontSize) * lineHeight;
    // Lines run down from the top of the block, which the alignment places in the box.
    float top = request.box.y - (request.box.y - blockHeight) * VerticalFactor(request.alignment);
    // In a box 100 high, a block of 40 aligned to the middle has top = 100 - 60 * 0.5 = 70 and
    // ends at 30.
    for (const Line& line : lines) {
        // The same size rule as in the blockHeight sum, fallback included; if the two differed,
        // the block would miss its aligned place.
        const float size = line.maxSize > 0.0f ? line.maxSize : request.fontSize;
        // Half the gap goes above the ascent: with ascent 0.9, descent 0.2 and lineHeight 1.2 the
        // gap is 0.1, so at size 20 the baseline lies 19 below top and the next line starts 24
        // below top.
        const float baseline = top - size * (gap * 0.5f + ascent);
        const float x0 = (request.box.x - line.width) * HorizontalFactor(request.alignment);
        for (const Glyph& g : line.glyphs) {
            PlacedGlyph p = g.draw;
            p.pen = {x0 + g.draw.pen.x, baseline};
            out.glyphs.push_back(p);
        }
        out.lineWidths.push_back(line.width);
        top -= size * lineHeight;
    }
    return out;
}

} // namespace engine
