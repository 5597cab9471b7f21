#pragma once
// Places the glyphs of a UI text inside its rectangle: the same line breaking as the UI's TextLayout (so what the
// layout measured is what is drawn), then the alignment. Works in canvas units with the real font's advances; the
// caller maps the result onto the screen or into the world.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/graphics/RichText.h"
#include "platform/ui/graphics/Text.h"

#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;

/// One glyph to draw: which, how big, where its pen sits on the baseline (canvas units from the rectangle's
/// bottom-left, +Y up) and how it looks.
struct PlacedGlyph {
    int face = -1;
    char32_t codepoint = 0;
    /// Font size, canvas units per em.
    float size = 0.0f;
    Vector2 pen;
    Color color;
    bool italic = false;
};

/// What TextMesher::Place lays out.
struct TextBlockRequest {
    const std::vector<TextRun>* runs = nullptr;
    std::string_view font;
    /// Size of runs without one of their own, canvas units.
    float fontSize = 14.0f;
    /// The rectangle, canvas units.
    Vector2 box;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    /// Colour of runs without one of their own.
    Color color = Color::White();
};

/// The glyphs and the lines they make.
struct PlacedText {
    std::vector<PlacedGlyph> glyphs;
    /// Width of each line, top to bottom, canvas units (trailing spaces take no room).
    std::vector<float> lineWidths;
};

class TextMesher {
public:
    /// Lays the runs out with `fonts`; `lineHeight` is the line height in em (FontMetrics' ratio).
    static PlacedText Place(const TextBlockRequest& request, FontLibrary& fonts, float lineHeight);
};

} // namespace engine
