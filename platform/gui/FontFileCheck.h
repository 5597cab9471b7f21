#pragma once
// The check every TrueType file passes before the glyph rasteriser (stb_truetype, in the window's text and in the
// GUI library's atlas) is given it. The rasteriser trusts the file: it reads tables at the offsets they give,
// follows glyph data and composite references without bounds, and divides by the font's metrics. So everything it
// will read is checked here first: the table directory, the tables it needs and their lengths, the character map it
// picks (every glyph it maps to must exist), the glyph locations, every glyph's outline (points, flags and
// coordinates inside the glyph's bytes, composites acyclic and bounded), and the metrics it divides by.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class FontFileCheck {
public:
    /// Most glyphs a composite glyph may be made of, counting nested parts.
    static constexpr int kMaxCompositeDepth = 8;
    /// Most outline points one glyph may have, composites included.
    static constexpr int kMaxGlyphPoints = 1 << 16;

    /// Why the bytes are not a font the rasteriser can take safely ("it is too short to be a font", "glyph 12's
    /// outline runs past its data", ...), or "" when they are.
    static std::string Problem(std::span<const std::uint8_t> data);
};

} // namespace engine
