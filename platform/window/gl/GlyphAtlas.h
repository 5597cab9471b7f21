#pragma once
// Glyphs rasterised on demand into one GL texture (coverage in red, shown as white with that alpha), packed in
// shelves. When the texture is full, glyphs that do not fit are left out for the rest of the frame and the atlas starts
// afresh at the next BeginFrame, so quads already made this frame never point at reused space.
// Needs the window's context current from construction to destruction.

#include "platform/window/FontLibrary.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

/// Where a glyph is in the atlas and where it sits relative to the pen (pixels, +Y up from the baseline).
struct AtlasGlyph {
    bool visible = false;                 ///< false for blanks and glyphs that did not fit
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; ///< texture coordinates, (u0, v0) at the glyph's bottom-left
    float left = 0, bottom = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    /// Width and height of the texture, pixels.
    static constexpr int kSize = 1024;

    /// Rasterises with `fonts`, which must outlive the atlas.
    explicit GlyphAtlas(FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Starts over when the last frame ran out of room.
    void BeginFrame();
    /// The glyph of `codepoint` in `face` at `pixels` per em (rounded to whole pixels), rasterised when new.
    const AtlasGlyph& Get(int face, char32_t codepoint, float pixels);
    /// Uploads what was rasterised since the last call and returns the texture.
    unsigned Texture();
    /// The font library it draws from.
    FontLibrary& Fonts() const { return fonts_; }

private:
    void Reset();

    FontLibrary& fonts_;
    unsigned texture_ = 0;
    std::vector<std::uint8_t> pixels_; // row 0 at the bottom, as GL stores it
    std::map<std::tuple<int, char32_t, int>, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyMin_ = kSize, dirtyMax_ = 0; // rows to upload
    bool full_ = false;
};

} // namespace engine
