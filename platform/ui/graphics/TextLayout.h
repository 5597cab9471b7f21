#pragma once
// Breaks styled text into lines and measures it: what best fit and the preferred sizes of Text rest on.
// Lines break at spaces when a word would pass the wrap width, at '\n' always, and inside a word only when the
// word alone is wider than the line. Spaces at the end of a line take no room.

#include "platform/math/Vector2.h"
#include "platform/ui/graphics/RichText.h"

#include <string_view>
#include <vector>

namespace engine {

class FontMetrics;

struct TextLine {
    float width = 0.0f;  ///< canvas units
    float height = 0.0f; ///< the tallest character's line height
};

struct TextBlock {
    std::vector<TextLine> lines; ///< top to bottom
    float width = 0.0f;          ///< the widest line
    float height = 0.0f;         ///< all lines
};

class TextLayout {
public:
    /// Lays out `runs` with `fontSize` for runs without a size of their own; no wrapping when `wrapWidth` is not
    /// positive or infinite.
    static TextBlock Layout(const std::vector<TextRun>& runs, std::string_view font, float fontSize, float wrapWidth,
                            const FontMetrics& metrics);
    /// The largest whole size in [minSize, maxSize] at which the text fits `box` (wrapped to its width when
    /// `wrap`), or minSize when none does.
    static int BestFit(const std::vector<TextRun>& runs, std::string_view font, Vector2 box, int minSize, int maxSize,
                       bool wrap, const FontMetrics& metrics);
};

} // namespace engine
