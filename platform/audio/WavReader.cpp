/*
 * Turns the bytes of a WAV file into interleaved floats, checking the layout before any sample is
 * decoded. The header check yields the end of the form, the chunk walk yields two payload ranges
 * inside it, and the format chunk yields the sample layout. The byte accessors do no bounds checks
 * of their own, so the order matters: each step proves the range that later reads rely on. The
 * first problem throws, so a caller gets either a complete result or none.
 */
#include "platform/audio/WavReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// An extensible file names its real format in the first two bytes of a GUID whose other 14 bytes are fixed.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A range inside the file. Offsets count from the start of the file, so they go straight into the
// Bytes accessors.
struct Chunk {
    std::size_t offset = 0; // first byte of the payload
    std::size_t size = 0;
};

// The checked contents of the 'fmt ' chunk. For an extensible file `format` ends up as the
// sub-format's code, and `blockAlign` is the bytes of one frame over all channels.
struct Format {
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

/// Reads little-endian fields of one file; every read is checked by the caller against the chunk it lies in.
class Bytes {
public:
    // Keeps a view of the bytes and a reference to the name, so both must outlive this object.
    Bytes(std::span<const std::uint8_t> bytes, const std::string& file) : bytes_(bytes), file_(file) {}

    std::size_t Size() const { return bytes_.size(); }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more would
    // reach the sign bit of an int. The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    std::uint8_t At(std::size_t at) const { return bytes_[at]; }
    // Compares four bytes exactly, so `tag` needs at least four characters; the trailing space of
    // "fmt " counts.
    bool TagIs(std::size_t at, const char* tag) const {
        for (int i = 0; i < 4; ++i)
            if (bytes_[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
        return true;
    }
    /// A four-character code as text, with anything unprintable shown as '?', so hostile bytes stay readable.
    std::string Tag(std::size_t at) const {
        std::string t;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t c = bytes_[at + i];
            t += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
        }
        return t;
    }

    // Being noreturn, it lets the checks below run on without an else or a return: code after a
    // failed check is not reached.
    [[noreturn]] void Fail(const std::string& what) const { throw AudioFileError(file_ + ": " + what); }

private:
    std::span<const std::uint8_t> bytes_;
    const std::string& file_;
};

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

/// The end of the RIFF form, after checking the 12-byte header.
std::size_t ReadRiffHeader(const Bytes& b) {
    // Comes first because the tag and size reads below touch bytes 0 to 11, and because the later
    // `Size() - 8` would wrap on a shorter file.
    if (b.Size() < 12)
        b.Fail("the file is " + std::to_string(b.Size()) + " bytes; a WAV file starts with a 12-byte RIFF header");
    if (!b.TagIs(0, "RIFF")) b.Fail("the file starts with '" + b.Tag(0) + "', expected 'RIFF' (not a WAV file)");
    const std::uint64_t riffSize = b.U32(4);
    if (riffSize < 4)
        b.Fail("the RIFF size is " + std::to_string(riffSize) + " bytes, too small to hold the form type");
    // The RIFF size leaves out the 8 bytes of tag and size. A 48-byte file should say 40, which
    // makes the end 48. A smaller value passes, and the bytes behind the form are then ignored.
    if (riffSize > b.Size() - 8)
        b.Fail("the RIFF size is " + std::to_string(riffSize) + " bytes but only " + std::to_string(b.Size() - 8) +
               " follow the header (the file is truncated or the size is wrong)");
    if (!b.TagIs(8, "WAVE")) b.Fail("the RIFF form type is '" + b.Tag(8) + "', expected 'WAVE'");
    return static_cast<std::size_t>(8 + riffSize);
}

/// Walks the chunks of the form and finds the one format and the one data chunk.
std::pair<Chunk, Chunk> FindChunks(const Bytes& b, std::size_t end) {
    std::optional<Chunk> fmt;
    std::optional<Chunk> data;
    std::size_t pos = 12;
    while (pos < end) {
        // Cannot wrap, as the loop runs only while pos is below end.
        const std::size_t left = end - pos;
        if (left < 8)
            b.Fail("the chunk header at offset " + std::to_string(pos) + " needs 8 bytes but only " +
                   std::to_string(left) + " remain");
        const std::string id = b.Tag(pos);
        const std::size_t size = b.U32(pos + 4);
        // Compares with what is left instead of adding to pos, so a huge declared size cannot
        // overflow the sum. Passing this check is what makes the payload range valid for later
        // reads.
        if (size > left - 8)
            b.Fail("chunk '" + id + "' at offset " + std::to_string(pos) + " declares " + std::to_string(size) +
                   " bytes but only " + std::to_string(left - 8) + " remain");
        const Chunk chunk{pos + 8, size};
        // Other chunks match neither branch and are stepped over by their size. The two wanted
        // chunks may come in either order. A 5-byte chunk at offset 12 takes 8 + 5 + 1 bytes, so
        // the next one starts at 26.
        if (b.TagIs(pos, "fmt ")) {
            if (fmt) b.Fail("there is a second 'fmt ' chunk at offset " + std::to_string(pos));
            fmt = chunk;
        } else if (b.TagIs(pos, "data")) {
            if (data) b.Fail("there is a second 'data' chunk at offset " + std::to_string(pos));
            data = chunk;
        }
        // Chunks are padded to an even size; a missing pad byte after the last chunk is harmless.
        pos += 8 + size + (size & 1u);
    }
    if (!fmt) b.Fail("there is no 'fmt ' chunk");
    if (!data) b.Fail("there is no 'data' chunk");
    return {*fmt, *data};
}

/// The real format of an extensible file, from its sub-format GUID.
std::uint16_t ReadExtensible(const Bytes& b, const Chunk& c, int bits) {
    // The sub-format GUID fills payload bytes 24 to 39, so 40 bytes cover every read in this
    // function.
    if (c.size < 40)
        b.Fail("'fmt ' chunk: an extensible format needs 40 bytes, the chunk has " + std::to_string(c.size));
    const unsigned extraSize = b.U16(c.offset + 16);
    if (extraSize < 22)
        b.Fail("'fmt ' chunk: extension size is " + std::to_string(extraSize) + ", expected at least 22");
    // Only checked, not returned: decoding goes by the full stored width of a sample.
    const int validBits = b.U16(c.offset + 18);
    if (validBits < 1 || validBits > bits)
        b.Fail("'fmt ' chunk: validBitsPerSample is " + std::to_string(validBits) + ", expected 1.." +
               std::to_string(bits));
    // The tail starts at 26 because the GUID's first two bytes, at 24, hold the format code
    // returned below.
    for (int i = 0; i < 14; ++i)
        if (b.At(c.offset + 26 + i) != kGuidTail[i])
            b.Fail("'fmt ' chunk: the sub-format GUID is not a PCM or float one");
    return b.U16(c.offset + 24);
}

Format ReadFormat(const Bytes& b, const Chunk& c) {
    // The fixed fields end at byte 16, so this covers the reads up to bitsPerSample.
    if (c.size < 16) b.Fail("'fmt ' chunk is " + std::to_string(c.size) + " bytes, expected at least 16");
    Format f;
    f.format = b.U16(c.offset);
    f.channels = b.U16(c.offset + 2);
    const std::uint32_t rate = b.U32(c.offset + 4);
    const std::uint32_t byteRate = b.U32(c.offset + 8);
    f.blockAlign = b.U16(c.offset + 12);
    f.bits = b.U16(c.offset + 14);
    // Replaced before the checks below, so an extensible file must meet the same bit depths as a
    // plain one. A sub-format that is neither PCM nor float ends in the unsupported-format error.
    if (f.format == kFormatExtensible) f.format = ReadExtensible(b, c, f.bits);

    if (f.format == kFormatPcm) {
        if (f.bits != 8 && f.bits != 16 && f.bits != 24)
            b.Fail("'fmt ' chunk: bitsPerSample is " + std::to_string(f.bits) + "; PCM must be 8, 16 or 24");
    } else if (f.format == kFormatFloat) {
        if (f.bits != 32)
            b.Fail("'fmt ' chunk: bitsPerSample is " + std::to_string(f.bits) + "; float samples must be 32");
    } else {
        b.Fail("'fmt ' chunk: audioFormat is " + Hex(f.format) + "; supported are 0x0001 (PCM), 0x0003 (float) and " +
               "0xFFFE (extensible PCM or float)");
    }
    if (f.channels < 1 || f.channels > WavReader::kMaxChannels)
        b.Fail("'fmt ' chunk: channels is " + std::to_string(f.channels) + ", expected 1 or 2");
    // Checked while still unsigned, so the cast to int below cannot turn a large rate negative.
    if (rate < 1 || rate > static_cast<std::uint32_t>(WavReader::kMaxFrequency))
        b.Fail("'fmt ' chunk: sampleRate is " + std::to_string(rate) + ", expected 1.." +
               std::to_string(WavReader::kMaxFrequency));
    f.frequency = static_cast<int>(rate);
    // The bit depth is 8, 16, 24 or 32 by now, so the division is exact: 16-bit stereo gives 2 *
    // 16 / 8 = 4. At 44100 frames per second the byte rate must then be 176400.
    const int expectedAlign = f.channels * f.bits / 8;
    if (f.blockAlign != expectedAlign)
        b.Fail("'fmt ' chunk: blockAlign is " + std::to_string(f.blockAlign) + ", expected " +
               std::to_string(expectedAlign) + " (channels x bytes per sample)");
    const std::uint64_t expectedByteRate = static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(expectedAlign);
    if (byteRate != expectedByteRate)
        b.Fail("'fmt ' chunk: byteRate is " + std::to_string(byteRate) + ", expected " +
               std::to_string(expectedByteRate) + " (sampleRate x blockAlign)");
    return f;
}

// The bit depth alone picks the decoding, since ReadFormat lets 32 bits through only for floats.
float DecodeSample(const Bytes& b, std::size_t at, const Format& f) {
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // 0.9921875.
        return (static_cast<float>(b.At(at)) - 128.0f) / 128.0f;
    case 16:
        // The cast to a signed type comes before the division: 0x8000 gives -1 and 0x7FFF just
        // under 1.
        return static_cast<float>(static_cast<std::int16_t>(b.U16(at))) / 32768.0f;
    case 24: {
        const std::uint32_t u = b.At(at) | (b.At(at + 1) << 8) | (static_cast<std::uint32_t>(b.At(at + 2)) << 16);
        // Three FF bytes make 0x00FFFFFF; shifted up they are 0xFFFFFF00, and the signed shift
        // back gives -1, not 16777215.
        const std::int32_t s = static_cast<std::int32_t>(u << 8) >> 8; // sign-extend the top byte
        return static_cast<float>(s) / 8388608.0f;
    }
    default: {
        const std::uint32_t u = b.U32(at);
        float v;
        static_assert(sizeof v == sizeof u);
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0. The
        // value is not limited to -1..1.
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    }
}

} // namespace

WavData WavReader::Read(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    const Bytes b(bytes, fileName);
    const std::size_t end = ReadRiffHeader(b);
    const auto [fmtChunk, dataChunk] = FindChunks(b, end);
    const Format f = ReadFormat(b, fmtChunk);

    const std::size_t frameBytes = static_cast<std::size_t>(f.blockAlign);
    if (dataChunk.size == 0) b.Fail("the 'data' chunk holds no samples");
    // frameBytes is at least 1, because ReadFormat has matched blockAlign to the channels and bit
    // depth, so the remainder never divides by zero.
    if (dataChunk.size % frameBytes != 0)
        b.Fail("the 'data' chunk is " + std::to_string(dataChunk.size) + " bytes, not a whole number of " +
               std::to_string(frameBytes) + "-byte frames");
    const std::size_t frameCount = dataChunk.size / frameBytes;
    // A chunk size is a 32-bit field, so 8-bit mono data could hold more frames than an int can
    // count.
    if (frameCount > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        b.Fail("the 'data' chunk holds " + std::to_string(frameCount) + " frames, more than a clip can have");

    WavData out;
    out.channels = f.channels;
    out.frequency = f.frequency;
    out.bitsPerSample = f.bits;
    // 400 bytes of 16-bit stereo are 100 frames and 200 samples of 2 bytes each.
    const std::size_t sampleCount = frameCount * static_cast<std::size_t>(f.channels);
    const std::size_t sampleBytes = static_cast<std::size_t>(f.bits / 8);
    out.frames.resize(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        const float v = DecodeSample(b, dataChunk.offset + i * sampleBytes, f);
        // Only float files can fail here, with a stored NaN or infinity; the integer formats
        // always decode to finite values.
        if (!std::isfinite(v)) b.Fail("'data' chunk: sample " + std::to_string(i) + " is not a finite number");
        out.frames[i] = v;
    }
    return out;
}

} // namespace engine
