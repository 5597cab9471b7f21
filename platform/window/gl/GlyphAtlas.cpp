/*
 * Keeps a CPU copy of the atlas that Get fills shelf by shelf, while Texture sends only the
 * changed rows to GL. Call BeginFrame first, then Get for the frame's glyphs, then Texture before
 * drawing with them, or new glyphs are absent from the image. Running out of room sets a flag that
 * the next BeginFrame turns into a reset.
 */
#include "platform/window/gl/GlyphAtlas.h"

#include "platform/window/gl/GlApi.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kPadding = 1; // keeps bilinear sampling from bleeding into a neighbour
}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts) : fonts_(fonts), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    const GlApi& gl = Gl();
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Reads return white with red as alpha, so kBatchFragment can treat text like any other image.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

GlyphAtlas::~GlyphAtlas() {
    Gl().DeleteTextures(1, &texture_);
}

// Ends the life of references handed out by Get. Marking every row dirty makes the next Texture
// call clear the old glyphs on the GPU too.
void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyMin_ = 0;
    dirtyMax_ = kSize;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (full_) Reset();
}

const AtlasGlyph& GlyphAtlas::Get(int face, char32_t codepoint, float pixels) {
    // 12.4 and 12 share one entry, and anything rounding below 1 becomes 1.
    const int size = std::max(1, static_cast<int>(std::lround(pixels)));
    const auto key = std::make_tuple(face, codepoint, size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const GlyphBitmap bitmap = fonts_.Rasterize(face, codepoint, static_cast<float>(size));
    AtlasGlyph glyph;
    // Blank glyphs and those larger than the whole atlas skip packing and are remembered as
    // invisible, so they are not rasterised again.
    if (bitmap.width > 0 && bitmap.width + kPadding <= kSize && bitmap.height + kPadding <= kSize) {
        // At shelfX_ 1010 a glyph 14 wide needs 1025 columns with padding, so it opens a new
        // shelf.
        if (shelfX_ + bitmap.width + kPadding > kSize) {
            shelfY_ += shelfHeight_;
            shelfX_ = shelfHeight_ = 0;
        }
        if (shelfY_ + bitmap.height + kPadding > kSize) {
            full_ = true; // not remembered, so it is tried again after the reset
            static const AtlasGlyph missing;
            return missing;
        }
        // The bitmap's rows run from the top; the atlas's from the bottom.
        for (int row = 0; row < bitmap.height; ++row) {
            const int y = shelfY_ + (bitmap.height - 1 - row);
            std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(y) * kSize + shelfX_);
        }
        const float k = 1.0f / kSize;
        glyph.visible = true;
        glyph.u0 = shelfX_ * k;
        glyph.v0 = shelfY_ * k;
        glyph.u1 = (shelfX_ + bitmap.width) * k;
        glyph.v1 = (shelfY_ + bitmap.height) * k;
        glyph.left = static_cast<float>(bitmap.left);
        // A top of 8 and a height of 10 give -2: the glyph reaches two pixels below the baseline.
        glyph.bottom = static_cast<float>(bitmap.top - bitmap.height);
        glyph.width = static_cast<float>(bitmap.width);
        glyph.height = static_cast<float>(bitmap.height);
        dirtyMin_ = std::min(dirtyMin_, shelfY_);
        dirtyMax_ = std::max(dirtyMax_, shelfY_ + bitmap.height);
        shelfX_ += bitmap.width + kPadding;
        shelfHeight_ = std::max(shelfHeight_, bitmap.height + kPadding);
    }
    // Map nodes do not move, so this reference survives later insertions.
    return glyphs_.emplace(key, glyph).first->second;
}

unsigned GlyphAtlas::Texture() {
    if (dirtyMax_ > dirtyMin_) {
        const GlApi& gl = Gl();
        gl.BindTexture(GL_TEXTURE_2D, texture_);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Whole rows are sent because they lie contiguous in pixels_.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, kSize, dirtyMax_ - dirtyMin_, GL_RED, GL_UNSIGNED_BYTE,
                         pixels_.data() + static_cast<std::ptrdiff_t>(dirtyMin_) * kSize);
        // An empty range, inverted so that the next min and max take the new glyph's rows.
        dirtyMin_ = kSize;
        dirtyMax_ = 0;
    }
    return texture_;
}

} // namespace engine
