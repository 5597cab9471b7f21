/*
 * Turns a font name into an index into faces_ and answers every measuring and drawing call by that
 * index. Face loads a file on first request and remembers the outcome, failures included, so a
 * missing font is not looked for again at each text. The const calls scale the font's own units by
 * pixels over unitsPerEm and treat an index out of range as an empty face. Faces are added but
 * never removed, so an index stays good for the library's life.
 */
#include "platform/window/FontLibrary.h"

#include "platform/gui/FontFileCheck.h"
#include "platform/gui/GuiFont.h"
#include "platform/log/Log.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

// Held through a unique_ptr because info points into file's bytes: they must not change or be
// freed while the face is in use, and growing faces_ moves only the pointers.
struct FontLibrary::FaceData {
    std::vector<unsigned char> file; // stb_truetype reads the file in place
    stbtt_fontinfo info{};
    float unitsPerEm = 1.0f;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f; // em
};

FontLibrary::FontLibrary(std::string folder) : folder_(std::move(folder)) {}
FontLibrary::~FontLibrary() = default;

// Returns the new index, or -1. A file that cannot be opened gives -1 without a message, since
// Face probes for bold files that may not exist; later failures are logged here.
int FontLibrary::Load(const std::string& fileName) {
    const std::filesystem::path path = std::filesystem::path(folder_) / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error("FontLibrary: font file {0} cannot be read: {1}", path.string(), ec.message());
        return -1;
    }
    if (size > GuiFont::kMaxFileBytes) {
        Log::Error("FontLibrary: font file {0} has {1} bytes, more than the {2} a font may have; the default face "
                   "is used instead",
                   path.string(), size, GuiFont::kMaxFileBytes);
        return -1;
    }
    auto face = std::make_unique<FaceData>();
    face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The rasteriser trusts every offset in the file: only a font that passes the check is handed to it.
    const std::string problem = FontFileCheck::Problem(face->file);
    if (!problem.empty() || !stbtt_InitFont(&face->info, face->file.data(), 0)) {
        Log::Error("FontLibrary: font file {0} cannot be used: {1}; the default face is used instead", path.string(),
                   problem.empty() ? "its tables do not make a usable font" : problem);
        return -1;
    }
    // The scale that maps one em to one pixel gives the size of an em in font units.
    face->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent) / face->unitsPerEm;
    // The font gives descent as a negative number, so it is flipped: with 2000 units per em, -480
    // becomes 0.24 em below the baseline.
    face->descent = static_cast<float>(-descent) / face->unitsPerEm;
    face->lineGap = static_cast<float>(gap) / face->unitsPerEm;
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size()) - 1;
}

int FontLibrary::Face(std::string_view font, bool bold) {
    // The first call replaces -2 with an index or -1, so a missing default is reported once and
    // not tried again.
    if (default_ == -2) {
        default_ = Load(std::string(kDefaultFont) + ".ttf");
        if (default_ < 0)
            Log::Error("FontLibrary: the fonts folder '{0}' has no readable {1}.ttf; text is not drawn", folder_,
                       kDefaultFont);
    }
    const std::string name = font.empty() ? std::string(kDefaultFont) : std::string(font);
    const std::string key = name + (bold ? "|bold" : "|regular");
    for (const auto& [k, face] : byName_)
        if (k == key) return face;
    int face = -1;
    if (bold) {
        face = Load(name + "-Bold.ttf");
        // The inner call caches the regular entry too; the bold entry added below then holds the
        // same index.
        if (face < 0) face = Face(font, false); // no bold file: the regular face of that font
    } else if (name == kDefaultFont) {
        face = default_;
    } else {
        face = Load(name + ".ttf");
        if (face < 0) {
            Log::Warning("FontLibrary: no font file '{0}.ttf' in '{1}'; text in it uses {2}", name, folder_,
                         kDefaultFont);
            face = default_;
        }
    }
    byName_.emplace_back(key, face);
    return face;
}

float FontLibrary::Advance(int face, char32_t codepoint, float pixels) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return 0.0f;
    const FaceData& f = *faces_[face];
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &bearing);
    // Not rounded to whole pixels: an advance of 1100 units in a 2000-unit em at 15 pixels is
    // 8.25.
    return static_cast<float>(advance) * pixels / f.unitsPerEm;
}

float FontLibrary::Ascent(int face) const {
    return face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[face]->ascent : 0.0f;
}

float FontLibrary::Descent(int face) const {
    return face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[face]->descent : 0.0f;
}

float FontLibrary::LineHeight(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return 1.2f;
    const FaceData& f = *faces_[face];
    return f.ascent + f.descent + f.lineGap;
}

GlyphBitmap FontLibrary::Rasterize(int face, char32_t codepoint, float pixels) const {
    GlyphBitmap out;
    if (face < 0 || face >= static_cast<int>(faces_.size()) || pixels <= 0.0f) return out;
    const FaceData& f = *faces_[face];
    const float scale = pixels / f.unitsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    // A box from y0 = -12 to y1 = 3 gives 15 rows with top = 12, so 3 rows lie below the baseline.
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = -y0; // stb_truetype's boxes grow downwards from the baseline
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    stbtt_MakeCodepointBitmap(&f.info, out.pixels.data(), out.width, out.height, out.width, scale, scale,
                              static_cast<int>(codepoint));
    return out;
}

char32_t FontLibrary::DecodeFirst(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
    // such as a continuation byte.
    const int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || static_cast<int>(text.size()) < length) return 0xFFFD;
    if (length == 1) return b0;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2 to 4. For C3
    // A9, 0xC3 leaves 3, and 3 * 64 + 0x29 gives 0xE9.
    char32_t cp = b0 & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

} // namespace engine
