/*
 * Converts float colours to bytes and to or from hexadecimal text. ToHex goes through ToColor32,
 * so text carries 8 bits per channel and a round trip through FromHex can lose precision.
 */
#include "platform/math/Color.h"

#include "platform/math/detail/FormatFloats.h"

namespace engine {

namespace {

// Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(static_cast<double>(Mathf::Clamp01(channel)) * 255.0));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::string Color::ToHex(bool includeAlpha) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c = ToColor32();
    const std::uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    std::string text;
    for (int i = 0; i < (includeAlpha ? 4 : 3); ++i) {
        // The high four bits come first: 200 is 12 * 16 + 8, written "C8".
        text += kDigits[channels[i] >> 4];
        text += kDigits[channels[i] & 15];
    }
    return text;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits leave the colour opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so text[i + 1] stays in range.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color(Color32{channels[0], channels[1], channels[2], channels[3]});
}

std::string Color::ToString() const {
    return detail::FormatFloats({r, g, b, a});
}

} // namespace engine
