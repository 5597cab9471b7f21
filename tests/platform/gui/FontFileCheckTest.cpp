// The check fonts pass before the rasteriser is given them: the shipped fonts pass, and each kind of damage the
// rasteriser would trip over (reading outside the file, following a glyph into itself, dividing by a zero metric,
// mapping characters to glyphs that do not exist) is refused with its reason.

#include "platform/gui/FontFileCheck.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the raw bytes of the whole file. A missing file gives an empty vector and no error, so the
// tests assert that the result is not empty.
Bytes ReadFont(const char* name) {
    std::ifstream in(SourceDir() / "assets" / "fonts" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store the high byte first: the bytes 0x01 0x02 give 258. The offset is not checked,
// so it must lie inside the data.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return (U16(b, at) << 16) | U16(b, at + 2);
}
// Writes the low 16 bits of v and drops the rest, in the byte order that U16 reads.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

/// Offset of table `tag` in the font.
std::size_t TableAt(const Bytes& b, const char* tag) {
    // The table count is at byte 4, and the 16-byte directory records start at byte 12. Each
    // begins with its tag and holds the table's offset at +8.
    for (std::size_t i = 0; i < U16(b, 4); ++i)
        if (std::memcmp(b.data() + 12 + i * 16, tag, 4) == 0) return U32(b, 12 + i * 16 + 8);
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

/// Offset of glyph `g`'s data.
std::size_t GlyphAt(const Bytes& b, std::size_t g) {
    // This field tells the width of the glyph locations. Long entries are 4-byte offsets, while
    // short ones are 2 bytes and hold half the offset: 0x0100 means byte 512.
    const bool longLoca = U16(b, TableAt(b, "head") + 50) != 0;
    const std::size_t loca = TableAt(b, "loca");
    return TableAt(b, "glyf") + (longLoca ? U32(b, loca + 4 * g) : 2 * U16(b, loca + 2 * g));
}

/// The first glyph whose contour count satisfies `pick`.
std::size_t FirstGlyph(const Bytes& b, const std::function<bool(std::int16_t)>& pick) {
    const std::size_t glyphs = U16(b, TableAt(b, "maxp") + 4);
    // Two equal locations in a row mean that glyph g has no data. It is skipped, since its header
    // would really be that of the glyph stored next. The count is signed because composite glyphs
    // have a negative one.
    for (std::size_t g = 0; g + 1 < glyphs; ++g)
        if (GlyphAt(b, g) != GlyphAt(b, g + 1) && pick(static_cast<std::int16_t>(U16(b, GlyphAt(b, g))))) return g;
    ADD_FAILURE() << "no such glyph";
    return 0;
}

/// Offset of the first character map of `format`. With `only`, the encodings of every other format are turned
/// into Macintosh ones, which the rasteriser passes over, so that it reads this map.
std::size_t MapAt(Bytes& b, std::uint32_t format, bool only) {
    const std::size_t cmap = TableAt(b, "cmap");
    // Zero can mark "not found" because a map always lies behind the table's own header.
    std::size_t found = 0;
    for (std::size_t i = 0; i < U16(b, cmap + 2); ++i) {
        // The encoding records are 8 bytes each and follow a 4-byte header. The map's offset is at
        // +4 and counts from the start of the table.
        const std::size_t record = cmap + 4 + i * 8, sub = cmap + U32(b, record + 4);
        if (U16(b, sub) == format)
            found = found ? found : sub;
        else if (only)
            Put16(b, record, 1);
    }
    if (!found) ADD_FAILURE() << "no map of format " << format;
    return found;
}

} // namespace

TEST(FontFileCheck, TheShippedFontsPass) {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}) {
        const Bytes font = ReadFont(name);
        ASSERT_FALSE(font.empty()) << name;
        // An empty text means that no problem was found.
        EXPECT_EQ(FontFileCheck::Problem(font), "") << name;
    }
}

TEST(FontFileCheck, DamageTheRasteriserWouldTripOverIsRefusedWithItsReason) {
    const Bytes good = ReadFont("DejaVuSansMono.ttf");
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        // A part of the expected message, so the rest of the wording may vary.
        const char* problem;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "too short to be a font"},
        {"one byte", [](Bytes& b) { b.resize(1); }, "too short to be a font"},
        {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "a table runs past the end of the file"},
        {"CFF outlines", [](Bytes& b) { std::memcpy(b.data(), "OTTO", 4); }, "CFF outlines"},
        {"no glyph table",
         [](Bytes& b) {
             // Changing one letter of the tag in the directory hides the table, while its data and
             // all offsets stay as they were.
             for (std::size_t i = 0; i < U16(b, 4); ++i)
                 if (std::memcmp(b.data() + 12 + i * 16, "glyf", 4) == 0)
                     std::memcpy(b.data() + 12 + i * 16, "gly_", 4);
         },
         "no 'glyf' table"},
        {"zero units per em", [](Bytes& b) { Put16(b, TableAt(b, "head") + 18, 0); }, "units per em are 0"},
        {"flat line height", [](Bytes& b) { Put16(b, TableAt(b, "hhea") + 6, U16(b, TableAt(b, "hhea") + 4)); },
         "ascent is not above its descent"},
        {"no horizontal metrics", [](Bytes& b) { Put16(b, TableAt(b, "hhea") + 34, 0); }, "no horizontal metrics"},
        {"more glyphs than metrics", [](Bytes& b) { Put16(b, TableAt(b, "maxp") + 4, 0xFFFF); }, "too short for"},
        {"a glyph past its table",
         [](Bytes& b) {
             // The second location is also the end of glyph 0. In the long form 0x7FFF goes into
             // the upper half and gives an offset above two thousand million. In the short form
             // 0xFFFF means byte 131070.
             const bool longLoca = U16(b, TableAt(b, "head") + 50) != 0;
             const std::size_t loca = TableAt(b, "loca");
             if (longLoca)
                 Put16(b, loca + 4 + 0, 0x7FFF);
             else
                 Put16(b, loca + 2, 0xFFFF);
         },
         "location runs outside the 'glyf' table"},
        {"a contour ending far past the points",
         [](Bytes& b) {
             const std::size_t g = GlyphAt(b, FirstGlyph(b, [](std::int16_t c) { return c > 0; }));
             const std::size_t contours = U16(b, g);
             // The contour ends follow the 10-byte glyph header, 2 bytes each. The last one is the
             // index of the last point, so 0xFFF0 claims 65521 points.
             Put16(b, g + 10 + 2 * (contours - 1), 0xFFF0);
         },
         "run past its data"},
        {"contour ends that fall",
         [](Bytes& b) {
             // Needs a glyph with at least two contours, so that there is a second end to compare
             // with.
             const std::size_t g = GlyphAt(b, FirstGlyph(b, [](std::int16_t c) { return c > 1; }));
             // Makes the first end equal to the second. Equal is already wrong, as the second
             // contour would have no points.
             Put16(b, g + 10, U16(b, g + 12));
         },
         "contour ends do not rise"},
        {"a box inside out",
         [](Bytes& b) {
             const std::size_t g = GlyphAt(b, FirstGlyph(b, [](std::int16_t c) { return c > 0; }));
             Put16(b, g + 2, 0x6E00); // xMin far beyond xMax
         },
         "box is inside out"},
        {"a point outside the glyph's box",
         [](Bytes& b) {
             const std::size_t g = GlyphAt(b, FirstGlyph(b, [](std::int16_t c) { return c > 0; }));
             // A box without width is not inside out, so it gets past that check and fails on the
             // points to the right of xMin.
             Put16(b, g + 6, U16(b, g + 2)); // xMax = xMin
         },
         "lies outside its box"},
        {"a composite made of itself",
         [](Bytes& b) {
             const std::size_t glyph = FirstGlyph(b, [](std::int16_t c) { return c < 0; });
             // The first component starts behind the 10-byte header with its flags, and its glyph
             // number follows at +12. Writing the glyph's own number there makes it contain
             // itself.
             Put16(b, GlyphAt(b, glyph) + 12, static_cast<std::uint32_t>(glyph));
         },
         "is part of itself"},
        {"a composite placed by matching points",
         [](Bytes& b) {
             const std::size_t g = GlyphAt(b, FirstGlyph(b, [](std::int16_t c) { return c < 0; }));
             // With this flag cleared, the component's two arguments are point numbers to be
             // matched and no longer an x and y offset.
             Put16(b, g + 10, U16(b, g + 10) & ~2u);
         },
         "matching points"},
        {"characters mapped past the glyphs (segments)",
         [](Bytes& b) {
             // The other maps are put out of use so that the damaged one is the map that gets
             // read.
             const std::size_t sub = MapAt(b, 4, true);
             // The field holds twice the number of segments. The arrays behind it have 2 bytes per
             // segment, so with 10 segments the deltas start at 16 + 40 = 56 and the range offsets
             // at 16 + 60 = 76.
             const std::size_t segments = U16(b, sub + 6) / 2;
             // With a range offset of 0 the glyph is the character code plus the delta, so
             // character 32 would give glyph 28704.
             Put16(b, sub + 16 + 4 * segments, 0x7000); // first segment's delta
             Put16(b, sub + 16 + 6 * segments, 0);      // ... applied directly
         },
         "character map names glyph"},
        {"a character map search that runs away", [](Bytes& b) { Put16(b, MapAt(b, 4, true) + 12, 0xFFFE); },
         "search steps run past its segments"},
        {"characters mapped past the glyphs (groups)",
         [](Bytes& b) { Put16(b, MapAt(b, 12, false) + 16 + 8, 0x00FF); }, // first group's start glyph, high half
         "character map names glyph"},
        {"an unsupported character map", [](Bytes& b) { Put16(b, MapAt(b, 12, false), 2); },
         "format 2, which is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the damage does not add up and each message comes
        // from one change alone.
        Bytes font = good;
        c.damage(font);
        const std::string problem = FontFileCheck::Problem(font);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

} // namespace engine::test
