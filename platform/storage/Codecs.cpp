/*
 * Converts between bytes and Base64 text, and between UTF-8 text and plain ASCII, without keeping
 * any state. Two helpers carry the work: a decode table built at compile time that classifies each
 * input character, and a stepper that walks UTF-8 one code point or malformed run at a time.
 * Wrapping chains the ASCII step into the Base64 step, and unwrapping runs the two in reverse.
 */
#include "platform/storage/Codecs.h"

#include <array>

namespace engine {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The three markers are negative so that they cannot collide with a decoded 6-bit value, 0 to 63.
constexpr int invalid = -1;
constexpr int fill = -2;
constexpr int space = -3;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    // Zero is the value of 'A', so the zero-initialized table must be overwritten before the real
    // entries go in.
    table.fill(invalid);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = i;
    table['='] = fill;
    for (const unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'})
        table[c] = space;
    return table;
}

constexpr std::array<int, 256> decodeTable = MakeDecodeTable();

struct Utf8Step {
    std::size_t length; ///< bytes consumed: the whole code point, or the longest malformed prefix (at least 1)
    bool wellFormed;
};

// Follows the well-formed byte sequences of Unicode (table 3-7): no overlong forms, no surrogates,
// nothing above U+10FFFF.
Utf8Step NextCodePoint(std::string_view text, std::size_t at) {
    // The caller must pass `at` below text.size(). The returned length is never 0, so loops that
    // advance by it always finish.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, true};
    std::size_t continuations = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        // Only the second byte has a narrowed range. After 0xE0 it starts at 0xA0, since less
        // would be an overlong form; after 0xED it stops at 0x9F, which keeps out the surrogates
        // from U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        // Likewise 0xF0 needs at least 0x90 to reach U+10000, and 0xF4 allows at most 0x8F, which
        // ends at U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up cannot start a
        // sequence.
        return {1, false};
    }
    std::size_t length = 1;
    for (std::size_t k = 0; k < continuations; ++k) {
        if (at + length >= text.size()) return {length, false};
        const auto byte = static_cast<unsigned char>(text[at + length]);
        // The offending byte is not counted, so the next step examines it as a possible lead byte.
        if (byte < low || byte > high) return {length, false};
        low = 0x80;
        high = 0xBF;
        ++length;
    }
    return {length, true};
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes make 2 groups, hence 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, with the missing low bits zero. For "{}" (0x7B 0x7D) the
        // 6-bit values are 30, 55 and 52, giving "e30" and one '='.
        const unsigned group = (unsigned{bytes[i]} << 16) | (rest == 2 ? unsigned{bytes[i + 1]} << 8 : 0u);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::vector<int> values;
    values.reserve(text.size());
    for (const char c : text) {
        const int value = decodeTable[static_cast<unsigned char>(c)];
        if (value == invalid) return std::nullopt;
        // Whitespace is dropped here so that the length check and the grouping below see only
        // significant characters.
        if (value != space) values.push_back(value);
    }
    if (values.size() % 4 != 0) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(values.size() / 4 * 3);
    for (std::size_t i = 0; i < values.size(); i += 4) {
        const bool last = i + 4 == values.size();
        const int a = values[i], b = values[i + 1], c = values[i + 2], d = values[i + 3];
        // Fill may only end the text: "xx==" or "xxx=".
        const bool fillOk = a != fill && b != fill && (c != fill || d == fill) && (last || (c != fill && d != fill));
        if (!fillOk) return std::nullopt;
        // The check above ensures a and b are real values. A fill marker in c or d must become 0,
        // because converting -2 to unsigned would set nearly every bit of the group.
        const unsigned group = (unsigned(a) << 18) | (unsigned(b) << 12) | (c == fill ? 0u : unsigned(c) << 6) |
                               (d == fill ? 0u : unsigned(d));
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (c != fill) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (d != fill) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

std::vector<std::uint8_t> AsciiEncode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = NextCodePoint(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // A well-formed three-byte character such as the euro sign gives a single '?', because the
        // index then moves past the whole sequence.
        bytes.push_back(step.wellFormed && lead < 0x80 ? lead : static_cast<std::uint8_t>('?'));
        i += step.length;
    }
    return bytes;
}

std::string AsciiDecode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes)
        text += byte < 0x80 ? static_cast<char>(byte) : '?';
    return text;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = NextCodePoint(text, i);
        if (!step.wellFormed) return false;
        i += step.length;
    }
    return true;
}

std::string WrapText(std::string_view text) {
    return Base64Encode(AsciiEncode(text));
}

// Characters outside ASCII do not survive the round trip, since WrapText has already turned them
// into '?'.
std::string UnwrapText(std::string_view text) {
    const auto bytes = Base64Decode(text);
    return bytes ? AsciiDecode(*bytes) : std::string();
}

} // namespace engine
