#pragma once
// How wide characters are and how tall lines are, for text layout (wrapping, best fit, preferred sizes).
// Headless runs use a fixed-pitch face: every character advances 0.5 em and lines are 1.2 em tall. The window
// layer plugs in the real font's measure. One instance per engine: engine.GetService<FontMetrics>().

#include <functional>
#include <string_view>

namespace engine {

class Engine;

class FontMetrics {
public:
    /// Advance of every character of the headless face, in em (multiples of the font size).
    static constexpr float kDefaultAdvance = 0.5f;
    /// Line height of the headless face, in em.
    static constexpr float kDefaultLineHeight = 1.2f;

    /// Advance of one character (UTF-8 bytes of one code point) of `font` at `size` canvas units, in canvas units.
    using GlyphMeasure =
        std::function<float(std::string_view font, std::string_view glyph, float size, bool bold, bool italic)>;

    /// The headless face.
    explicit FontMetrics(Engine& engine);
    /// The headless face, for measuring without an engine.
    FontMetrics() = default;

    /// The advance of `glyph`, in canvas units.
    float GlyphAdvance(std::string_view font, std::string_view glyph, float size, bool bold, bool italic) const;
    /// The height of a line of text at `size`, in canvas units.
    float LineHeight(float size) const { return size * lineHeight_; }

    /// Replaces the measure; an empty function restores the headless face. Re-lays out every canvas.
    void SetGlyphMeasure(GlyphMeasure measure);
    /// Line height in em.
    float GetLineHeightRatio() const { return lineHeight_; }
    /// Line height in em; false, with an error naming the value, unless positive and finite.
    bool SetLineHeightRatio(float ratio);

private:
    GlyphMeasure measure_;
    float lineHeight_ = kDefaultLineHeight;
};

} // namespace engine
