/*
 * Walks a font file's bytes and returns the first problem found as a phrase, or an empty string.
 * Run fixes the order of the stages, since each relies on what the earlier ones proved and stored:
 * the directory gives the table count, the metrics give the glyph count and location format, and
 * the locations give each glyph's byte range. Outlines and the character map are then checked
 * against those. The field readers test no bounds themselves, so a range has to be tested before
 * it is read.
 */
#include "platform/gui/FontFileCheck.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

/// Where a table lies in the file, bytes.
struct Table {
    // Counted from the start of the file, also for the glyph ranges kept in glyphs_, so both kinds
    // index data_ directly.
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

/// What a glyph's outline adds up to: its points (composites: its parts' points) and their box in font units.
struct Outline {
    // A part used twice counts twice, because Place adds the child's total each time.
    std::uint64_t points = 0;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    int depth = 0; ///< composite levels below it (0 for a simple glyph)
    // Stays true for a glyph without data, with zero contours, or whose parts are all empty; the
    // box then means nothing.
    bool empty = true;
};

// Serves one file: the fields fill up as Run proceeds. data_ is only a view, so the bytes must
// outlive the checker.
class Checker {
public:
    explicit Checker(std::span<const std::uint8_t> data) : data_(data) {}

    std::string Run() {
        if (data_.size() < 12) return "it is too short to be a font";
        const std::uint32_t version = U32(0);
        if (version == 0x4F54544Fu /* OTTO */) return "its outlines are CFF outlines, which are not supported";
        if (version == 0x74746366u /* ttcf */) return "it is a font collection, which is not supported";
        if (version != 0x00010000u && version != 0x74727565u /* true */) return "it is not a TrueType font";
        if (std::string p = Directory(); !p.empty()) return p;
        // The later stages dereference Find's result without testing it, which holds only for the
        // tags in this list.
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"})
            if (!Find(tag)) return std::string("it has no '") + tag + "' table";
        if (std::string p = Metrics(); !p.empty()) return p;
        if (std::string p = Locations(); !p.empty()) return p;
        if (std::string p = Glyphs(); !p.empty()) return p;
        if (std::string p = CharacterMap(); !p.empty()) return p;
        // The library comes last because its initialisation takes no file size and so cannot
        // notice an offset that leads past the end.
        stbtt_fontinfo info;
        if (stbtt_GetFontOffsetForIndex(data_.data(), 0) != 0 || !stbtt_InitFont(&info, data_.data(), 0))
            return "its tables do not make a usable font";
        return {};
    }

private:
    // Readers of big-endian fields; callers have checked the bytes are there.
    std::uint16_t U16(std::uint64_t at) const { return static_cast<std::uint16_t>((data_[at] << 8) | data_[at + 1]); }
    // Reads the same 16 bits as two's complement, so 0xFFFE becomes -2.
    std::int16_t S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return (static_cast<std::uint32_t>(U16(at)) << 16) | U16(at + 2); }
    // The end is exclusive, so a range that stops exactly there fits. File fields have at most 32
    // bits and are added in 64, so 0xFFFFFFFF + 2 does not wrap round to 1.
    bool Fits(std::uint64_t offset, std::uint64_t size, std::uint64_t end) const { return offset + size <= end; }

    std::string Directory() {
        const std::uint64_t tables = U16(4);
        if (!Fits(12, tables * 16, data_.size())) return "its table directory runs past the end of the file";
        for (std::uint64_t i = 0; i < tables; ++i) {
            // A record keeps its tag at 0, its offset at 8 and its length at 12; record 2 starts
            // at byte 12 + 32 = 44.
            const std::uint64_t r = 12 + i * 16;
            const Table t{U32(r + 8), U32(r + 12)};
            if (!Fits(t.offset, t.length, data_.size())) return "a table runs past the end of the file";
        }
        // Set only after the loop, so Find sees no tables until every record's range is known to
        // lie in the file.
        tableCount_ = tables;
        return {};
    }

    /// The first table with `tag`, as the rasteriser looks tables up.
    std::optional<Table> Find(const char* tag) const {
        for (std::uint64_t i = 0; i < tableCount_; ++i) {
            const std::uint64_t r = 12 + i * 16;
            // Compares four bytes, so the tag passed in must have at least four characters.
            if (std::equal(tag, tag + 4, data_.begin() + static_cast<std::ptrdiff_t>(r)))
                return Table{U32(r + 8), U32(r + 12)};
        }
        return std::nullopt;
    }

    // Stores the glyph count and the location format for the stages that follow. The minimum
    // lengths are tested first because they cover the highest fields read below: offset 50 in
    // 'head', 34 in 'hhea' and 4 in 'maxp'.
    std::string Metrics() {
        const Table head = *Find("head"), hhea = *Find("hhea"), hmtx = *Find("hmtx"), maxp = *Find("maxp");
        if (head.length < 54) return "its 'head' table is too short";
        if (hhea.length < 36) return "its 'hhea' table is too short";
        if (maxp.length < 6) return "its 'maxp' table is too short";
        const int unitsPerEm = U16(head.offset + 18);
        if (unitsPerEm < 16 || unitsPerEm > 16384)
            return "its units per em are " + std::to_string(unitsPerEm) + ", outside 16 to 16384";
        // 0 means 16-bit entries that hold half the offset, 1 means 32-bit entries that hold the
        // offset itself.
        longLocations_ = U16(head.offset + 50);
        if (longLocations_ > 1) return "its glyph location format is " + std::to_string(longLocations_);
        // Scaling to a pixel height divides by ascent minus descent, so the difference must be
        // positive: 1900 and -500 give 2400.
        if (S16(hhea.offset + 4) - S16(hhea.offset + 6) <= 0) return "its ascent is not above its descent";
        glyphCount_ = U16(maxp.offset + 4);
        if (glyphCount_ == 0) return "it has no glyphs";
        const std::uint64_t longMetrics = U16(hhea.offset + 34);
        if (longMetrics == 0) return "its 'hhea' table gives no horizontal metrics";
        // A full entry takes 4 bytes and each remaining glyph 2, so 5 glyphs with 3 full entries
        // need 3 * 4 + 2 * 2 = 16 bytes. The smaller count keeps the subtraction below from
        // wrapping when the font states more full entries than glyphs.
        const std::uint64_t full = std::min(longMetrics, glyphCount_);
        if (hmtx.length < full * 4 + (glyphCount_ - full) * 2)
            return "its 'hmtx' table is too short for its " + std::to_string(glyphCount_) + " glyphs";
        return {};
    }

    std::string Locations() {
        const Table loca = *Find("loca"), glyf = *Find("glyf");
        const std::uint64_t entry = longLocations_ ? 4 : 2;
        // A glyph ends where the next one begins, so there is one entry more than there are
        // glyphs: 3 glyphs in the short format need 4 * 2 = 8 bytes.
        if (loca.length < (glyphCount_ + 1) * entry)
            return "its 'loca' table is too short for its " + std::to_string(glyphCount_) + " glyphs";
        auto at = [&](std::uint64_t g) -> std::uint64_t {
            return longLocations_ ? U32(loca.offset + g * 4) : std::uint64_t{U16(loca.offset + g * 2)} * 2;
        };
        glyphs_.resize(glyphCount_);
        for (std::uint64_t g = 0; g < glyphCount_; ++g) {
            const std::uint64_t start = at(g), end = at(g + 1);
            // Equal start and end is allowed and gives an empty glyph. An end inside 'glyf' is
            // also inside the file, because Directory checked that table's range.
            if (start > end || end > glyf.length)
                return "glyph " + std::to_string(g) + "'s location runs outside the 'glyf' table";
            glyphs_[g] = Table{glyf.offset + start, end - start};
        }
        return {};
    }

    std::string Glyphs() {
        outlines_.assign(glyphCount_, std::nullopt);
        visiting_.assign(glyphCount_, false);
        for (std::uint64_t g = 0; g < glyphCount_; ++g)
            if (std::string p = Glyph(g, 0); !p.empty()) return p;
        return {};
    }

    /// `depth`: composite levels above this glyph.
    std::string Glyph(std::uint64_t g, int depth) {
        // Without the kept results, a chain of glyphs that each use the next one twice would
        // double the visits at every level.
        if (outlines_[g]) return {};
        const std::string name = "glyph " + std::to_string(g);
        // The mark is set only while g's own parts are being walked, so meeting it means a cycle
        // such as 5 to 9 and back to 5, not merely a part shared by two glyphs.
        if (visiting_[g]) return name + " is part of itself";
        // Bounds the recursion on the way down; the test on outline.depth below covers parts that
        // were finished earlier.
        if (depth > FontFileCheck::kMaxCompositeDepth)
            return name + " nests parts more than " + std::to_string(FontFileCheck::kMaxCompositeDepth) + " deep";
        const Table t = glyphs_[g];
        if (t.length == 0) { // the rasteriser draws nothing for it
            outlines_[g] = Outline{};
            return {};
        }
        if (t.length < 10) return name + " is too short for its header";
        // The rasteriser sizes the glyph's bitmap (and the GUI atlas its place) from this box, outline or not.
        if (S16(t.offset + 2) > S16(t.offset + 6) || S16(t.offset + 4) > S16(t.offset + 8))
            return name + "'s box is inside out";
        // A positive number counts the contours of a simple glyph, a negative one marks a
        // composite, and 0 leaves the outline empty.
        const int contours = S16(t.offset);
        std::string problem;
        Outline outline;
        if (contours > 0) {
            problem = Simple(t, contours, outline);
        } else if (contours < 0) {
            visiting_[g] = true;
            problem = Composite(t, depth, outline);
            visiting_[g] = false;
        }
        if (!problem.empty()) return name + problem;
        if (outline.points > static_cast<std::uint64_t>(FontFileCheck::kMaxGlyphPoints))
            return name + " has more than " + std::to_string(FontFileCheck::kMaxGlyphPoints) + " points";
        // If glyph 3 is already kept with depth 8 and glyph 40 uses it, the call for glyph 3
        // returns at once and no level is counted on the way down. Only here does glyph 40 show
        // its depth of 9.
        if (outline.depth > FontFileCheck::kMaxCompositeDepth)
            return name + " nests parts more than " + std::to_string(FontFileCheck::kMaxCompositeDepth) + " deep";
        // Kept only on success. Composite relies on this when it dereferences a part's entry after
        // Glyph reports no problem.
        outlines_[g] = outline;
        return {};
    }

    // Reads the data in stored order: contour ends, instructions, flags, all x values, all y
    // values. A problem begins with 's because Glyph puts the glyph's name in front.
    std::string Simple(const Table& t, int contours, Outline& outline) const {
        const std::uint64_t end = t.offset + t.length;
        const std::uint64_t ends = t.offset + 10;
        if (!Fits(ends, 2 * static_cast<std::uint64_t>(contours) + 2, end)) return "'s contours run past its data";
        std::int64_t previous = -1;
        // Each contour needs at least one point, so the ends must rise from -1. The last end also
        // gives the point count: ends 3 and 7 mean two contours and 8 points.
        for (int c = 0; c < contours; ++c) {
            const std::int64_t last = U16(ends + 2 * static_cast<std::uint64_t>(c));
            if (last <= previous) return "'s contour ends do not rise";
            previous = last;
        }
        const std::uint64_t points = static_cast<std::uint64_t>(previous) + 1;
        std::uint64_t at = ends + 2 * static_cast<std::uint64_t>(contours);
        // Skips the instruction length and the instructions. A length that leads past the data is
        // caught by the first flag read, which compares the position with end.
        at += 2 + U16(at);
        std::vector<std::uint8_t> flags(points);
        for (std::uint64_t i = 0; i < points;) {
            if (at >= end) return "'s flags run past its data";
            const std::uint8_t f = data_[at++];
            std::uint64_t repeat = 1;
            // With bit 8 set, the next byte says how many more points share this flag: 9 followed
            // by 3 gives four points the flag 9.
            if (f & 8) {
                if (at >= end) return "'s flags run past its data";
                repeat += data_[at++];
            }
            // A repeat count that reaches beyond the last point is cut there, so the writes stay
            // inside flags.
            for (; repeat > 0 && i < points; --repeat)
                flags[i++] = f;
        }
        // One point that is off the curve is no contour: the rasteriser reads past the points for it.
        previous = -1;
        for (int c = 0; c < contours; ++c) {
            const std::int64_t last = U16(ends + 2 * static_cast<std::uint64_t>(c));
            if (last == previous + 1 && !(flags[static_cast<std::size_t>(last)] & 1))
                return "'s contour " + std::to_string(c) + " is a single point off the curve";
            previous = last;
        }
        std::vector<std::int16_t> xs(points), ys(points);
        for (const bool isX : {true, false}) {
            // sameBit has two meanings. With shortBit set it is the sign of a one-byte step;
            // otherwise set means the coordinate stays the same and takes no bytes, and clear
            // means a signed 16-bit step follows. For x, flag 2 with byte 5 moves by -5, and flag
            // 18 with byte 5 by +5.
            const std::uint8_t shortBit = isX ? 2 : 4, sameBit = isX ? 16 : 32;
            std::int32_t v = 0;
            for (std::uint64_t i = 0; i < points; ++i) {
                const std::uint8_t f = flags[i];
                if (f & shortBit) {
                    if (at + 1 > end) return "'s coordinates run past its data";
                    const std::int32_t d = data_[at++];
                    v += (f & sameBit) ? d : -d;
                } else if (!(f & sameBit)) {
                    if (at + 2 > end) return "'s coordinates run past its data";
                    v += S16(at);
                    at += 2;
                }
                v = static_cast<std::int16_t>(v); // as the rasteriser keeps it
                (isX ? xs : ys)[i] = static_cast<std::int16_t>(v);
            }
        }
        const int minX = S16(t.offset + 2), minY = S16(t.offset + 4), maxX = S16(t.offset + 6),
                  maxY = S16(t.offset + 8);
        for (std::uint64_t i = 0; i < points; ++i)
            if (xs[i] < minX || xs[i] > maxX || ys[i] < minY || ys[i] > maxY)
                return "'s point " + std::to_string(i) + " lies outside its box";
        // The stated box is kept rather than a tighter one; the loop above showed that it holds
        // every point.
        outline = Outline{points,
                          static_cast<float>(minX),
                          static_cast<float>(minY),
                          static_cast<float>(maxX),
                          static_cast<float>(maxY),
                          0,
                          false};
        return {};
    }

    // Checks each part through Glyph and merges its placed box into outline. The position moves
    // past the whole record before the part is judged, so a skipped part leaves the next record in
    // step.
    std::string Composite(const Table& t, int depth, Outline& outline) {
        const std::uint64_t end = t.offset + t.length;
        std::uint64_t at = t.offset + 10;
        bool more = true;
        while (more) {
            if (!Fits(at, 4, end)) return "'s parts run past its data";
            const std::uint16_t flags = U16(at);
            const std::uint64_t part = U16(at + 2);
            at += 4;
            if (!(flags & 2)) return "'s parts are placed by matching points, which is not supported";
            // m[0] to m[3] hold the 2x2 part and m[4] and m[5] the offset; a part without scale
            // fields keeps the identity.
            float m[6] = {1, 0, 0, 1, 0, 0};
            // Flag 1 makes both arguments 16-bit instead of 8-bit. The scale flags are tested in
            // the same order here and below, or the size and the reads would disagree. Flags 1 and
            // 64 together give 4 + 4 = 8 bytes.
            const std::uint64_t argBytes = (flags & 1) ? 4 : 2;
            const std::uint64_t scaleBytes = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!Fits(at, argBytes + scaleBytes, end)) return "'s parts run past its data";
            if (flags & 1) {
                m[4] = S16(at);
                m[5] = S16(at + 2);
            } else {
                m[4] = static_cast<std::int8_t>(data_[at]);
                m[5] = static_cast<std::int8_t>(data_[at + 1]);
            }
            at += argBytes;
            // The value has 14 fraction bits: 0x4000 is 1.0 and 0x2000 is 0.5.
            auto f2dot14 = [&](std::uint64_t o) { return S16(at + o) / 16384.0f; };
            if (flags & 8) {
                m[0] = m[3] = f2dot14(0);
            } else if (flags & 64) {
                m[0] = f2dot14(0);
                m[3] = f2dot14(2);
            } else if (flags & 128) {
                m[0] = f2dot14(0);
                m[1] = f2dot14(2);
                m[2] = f2dot14(4);
                m[3] = f2dot14(6);
            }
            at += scaleBytes;
            // Set before the skips below, so that a skipped last part still ends the loop.
            more = (flags & 32) != 0;
            if (part >= glyphCount_) continue; // the rasteriser draws nothing for it
            // The nested problem names its own glyph, which chains the messages: "glyph 40's part:
            // glyph 12 is part of itself".
            if (std::string p = Glyph(part, depth + 1); !p.empty()) return "'s part: " + p;
            const Outline& child = *outlines_[part];
            if (child.empty) continue;
            if (std::string p = Place(child, m, outline); !p.empty()) return p;
        }
        return {};
    }

    /// Adds a part placed by `m` to `outline`, as the rasteriser places it; coordinates must stay 16-bit.
    static std::string Place(const Outline& child, const float m[6], Outline& outline) {
        // The row lengths multiply the whole sum, offset included. With a scale of 0.5 and an
        // offset of 10, x = 100 lands at 0.5 * (0.5 * 100 + 10) = 30.
        const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true;
        // A rotation or a negative scale can make any corner the extreme one, so all four are
        // tried.
        for (const float x : {child.minX, child.maxX})
            for (const float y : {child.minY, child.maxY}) {
                const float px = sx * (m[0] * x + m[2] * y + m[4]), py = sy * (m[1] * x + m[3] * y + m[5]);
                minX = first ? px : std::min(minX, px);
                maxX = first ? px : std::max(maxX, px);
                minY = first ? py : std::min(minY, py);
                maxY = first ? py : std::max(maxY, py);
                first = false;
            }
        if (minX < -32768.0f || minY < -32768.0f || maxX > 32767.0f || maxY > 32767.0f)
            return "'s parts are placed outside the coordinates a glyph can have";
        // The first part's box is taken as it is; a minimum against the initial zeros would
        // stretch the box to the origin.
        outline.minX = outline.empty ? minX : std::min(outline.minX, minX);
        outline.minY = outline.empty ? minY : std::min(outline.minY, minY);
        outline.maxX = outline.empty ? maxX : std::max(outline.maxX, maxX);
        outline.maxY = outline.empty ? maxY : std::max(outline.maxY, maxY);
        outline.points += child.points;
        outline.depth = std::max(outline.depth, child.depth + 1);
        outline.empty = false;
        return {};
    }

    std::string CharacterMap() const {
        const Table cmap = *Find("cmap");
        if (cmap.length < 4) return "its 'cmap' table is too short";
        const std::uint64_t records = U16(cmap.offset + 2);
        if (!Fits(4, records * 8, cmap.length)) return "its 'cmap' table is too short for its encodings";
        // The rasteriser takes the last Unicode encoding listed.
        std::optional<std::uint64_t> chosen;
        for (std::uint64_t i = 0; i < records; ++i) {
            const std::uint64_t r = cmap.offset + 4 + i * 8;
            const int platform = U16(r), encoding = U16(r + 2);
            // The loop has no break, so a later match replaces an earlier one.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = U32(r + 4);
        }
        if (!chosen) return "it has no Unicode character map";
        // Four bytes cover the format and the length field of format 0, which Subtable reads
        // before testing any range itself.
        if (!Fits(*chosen, 4, cmap.length)) return "its character map lies outside the 'cmap' table";
        return Subtable(cmap.offset + *chosen, cmap.offset + cmap.length);
    }

    std::string GlyphProblem(std::uint64_t glyph) const {
        return glyph < glyphCount_
                   ? std::string()
                   : "its character map names glyph " + std::to_string(glyph) + " of " + std::to_string(glyphCount_);
    }

    std::string Subtable(std::uint64_t s, std::uint64_t end) const {
        const int format = U16(s);
        const std::string shortMap = "its character map (format " + std::to_string(format) + ") is cut off";
        switch (format) {
        case 0: {
            const std::uint64_t length = U16(s + 2);
            // The glyph ids start at byte 6, so a length of 6 or less holds none and nothing
            // further is read.
            if (length > 6 && !Fits(s, length, end)) return shortMap;
            for (std::uint64_t i = 6; i < length; ++i)
                if (std::string p = GlyphProblem(data_[s + i]); !p.empty()) return p;
            return {};
        }
        case 6: {
            if (!Fits(s, 10, end)) return shortMap;
            const std::uint64_t count = U16(s + 8);
            if (!Fits(s + 10, count * 2, end)) return shortMap;
            for (std::uint64_t i = 0; i < count; ++i)
                if (std::string p = GlyphProblem(U16(s + 10 + 2 * i)); !p.empty()) return p;
            return {};
        }
        case 4:
            return Segments(s, end, shortMap);
        case 12:
        case 13: {
            if (!Fits(s, 16, end)) return shortMap;
            const std::uint64_t groups = U32(s + 12);
            if (!Fits(s + 16, groups * 12, end)) return shortMap;
            for (std::uint64_t i = 0; i < groups; ++i) {
                const std::uint64_t g = s + 16 + i * 12;
                const std::uint64_t first = U32(g), last = U32(g + 4), glyph = U32(g + 8);
                if (first > last) return "its character map has a group that ends before it starts";
                // Format 12 counts up through a group and format 13 gives one glyph to all of it,
                // so the highest id is enough to test. Codes 65 to 90 from glyph 36 end at glyph
                // 61 in format 12 and stay at 36 in format 13.
                if (std::string p = GlyphProblem(format == 12 ? glyph + (last - first) : glyph); !p.empty()) return p;
            }
            return {};
        }
        default:
            return "its character map has format " + std::to_string(format) + ", which is not supported";
        }
    }

    /// Format 4: segments of code points, found by a binary search whose steps the subtable itself gives.
    std::string Segments(std::uint64_t s, std::uint64_t end, const std::string& shortMap) const {
        if (!Fits(s, 14, end)) return shortMap;
        // The field holds twice the number of segments.
        const std::uint64_t count = U16(s + 6) >> 1;
        if (count == 0) return "its character map has no segments";
        // Four arrays take 2 bytes per segment, with 14 bytes before them and 2 between the first
        // and second: 3 segments need 16 + 24 = 40 bytes.
        if (!Fits(s, 16 + 8 * count, end)) return shortMap;
        // Every step of the search must land on a segment.
        std::uint64_t range = U16(s + 8) >> 1, reach = U16(s + 12) >> 1;
        // range has at most 15 bits and adds nothing once it is 0, so 17 steps stand for any
        // larger stored number.
        for (int step = std::min<int>(U16(s + 10), 17); step > 0; --step) {
            range >>= 1;
            reach += range;
        }
        if (reach >= count) return "its character map's search steps run past its segments";
        const std::uint64_t ends = s + 14, starts = s + 16 + 2 * count, deltas = s + 16 + 4 * count,
                            offsets = s + 16 + 6 * count;
        std::int64_t previous = -1;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t first = U16(starts + 2 * i), last = U16(ends + 2 * i);
            // Rising segments keep the binary search valid and also bound the loop below, which
            // visits each of the 65536 codes at most once.
            if (first > last || static_cast<std::int64_t>(first) <= previous)
                return "its character map's segments overlap or are out of order";
            previous = static_cast<std::int64_t>(last);
            const std::uint64_t offset = U16(offsets + 2 * i);
            // The offset counts from its own place in the array, not from the start of the
            // subtable: an offset of 4 points two entries further on.
            const std::uint64_t base = offsets + 2 * i + offset;
            if (offset != 0 && !Fits(base, 2 * (last - first + 1), end)) return shortMap;
            for (std::uint64_t c = first; c <= last; ++c) {
                // With offset 0 the delta is added modulo 65536, so code 65 with delta 65507 gives
                // glyph 36. Otherwise the id is read from the array and no delta is added.
                const std::uint64_t glyph =
                    offset == 0 ? static_cast<std::uint16_t>(c + U16(deltas + 2 * i)) : U16(base + 2 * (c - first));
                if (std::string p = GlyphProblem(glyph); !p.empty()) return p;
            }
        }
        return {};
    }

    std::span<const std::uint8_t> data_;
    std::uint64_t tableCount_ = 0;
    std::uint64_t glyphCount_ = 0;
    int longLocations_ = 0;
    std::vector<Table> glyphs_;
    std::vector<std::optional<Outline>> outlines_;
    std::vector<bool> visiting_;
};

} // namespace

std::string FontFileCheck::Problem(std::span<const std::uint8_t> data) {
    return Checker(data).Run();
}

} // namespace engine
