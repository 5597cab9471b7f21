#pragma once
// The TrueType faces text is drawn with, read from a fonts folder (assets/fonts), and their measures: advances,
// vertical metrics and glyph bitmaps. Plain CPU work, so layout and tests need no GL context.
//
// A font name picks "<name>.ttf" in the folder (bold text "<name>-Bold.ttf" when there is one); an empty or unknown
// name picks the default face, DejaVuSans. Sizes are pixels per em, as the UI's font sizes are.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A rasterised glyph: coverage bytes (0..255), rows from the top, and where they sit relative to the pen on the
/// baseline (pixels, +Y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// Left edge relative to the pen.
    int left = 0;
    /// Top edge above the baseline.
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

class FontLibrary {
public:
    /// The face every text falls back to.
    static constexpr std::string_view kDefaultFont = "DejaVuSans";

    /// Reads faces from `folder` as they are first asked for. A folder without the default face is reported once
    /// (error naming the folder) and every face is then empty: text measures 0 and draws nothing.
    explicit FontLibrary(std::string folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face for `font` (bold or not): an index for the calls below, or -1 when not even the default loads.
    int Face(std::string_view font, bool bold);
    /// Pen advance of `codepoint` at `pixels` per em, pixels.
    float Advance(int face, char32_t codepoint, float pixels) const;
    /// Top of the tallest glyphs above the baseline, in em.
    float Ascent(int face) const;
    /// Bottom of the lowest glyphs below the baseline, in em (positive).
    float Descent(int face) const;
    /// Height of a line (ascent + descent + gap) in em: what UI layout uses as its line height.
    float LineHeight(int face) const;
    /// The glyph's coverage at `pixels` per em; empty for blanks and for an invalid face.
    GlyphBitmap Rasterize(int face, char32_t codepoint, float pixels) const;

    /// The code point of the UTF-8 character at the start of `text` (U+FFFD for a bad sequence, 0 when empty).
    static char32_t DecodeFirst(std::string_view text);

private:
    struct FaceData;
    int Load(const std::string& fileName);

    std::string folder_;
    std::vector<std::unique_ptr<FaceData>> faces_;
    std::vector<std::pair<std::string, int>> byName_; // "name|bold" -> face, including misses mapped to the default
    int default_ = -2;                                // -2: not tried yet
};

} // namespace engine
