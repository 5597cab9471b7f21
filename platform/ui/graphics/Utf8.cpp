/*
 * CharLength finds where a character ends, and Count and OffsetOf walk the text with it from the
 * start, so both agree on the boundaries and take linear time.
 */
#include "platform/ui/graphics/Utf8.h"

namespace engine::Utf8 {

std::size_t CharLength(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t n = 1;
    // 0xC0, 0xC1 and bytes above 0xF4 never start valid UTF-8, so they stay at length 1.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    // Must precede the loop, which would otherwise read past the end.
    if (n == 1 || offset + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[offset + i]) & 0xC0) != 0x80) return 1;
    return n;
}

int Count(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
        ++n;
    return n;
}

std::size_t OffsetOf(std::string_view text, int index) {
    std::size_t i = 0;
    for (int k = 0; k < index && i < text.size(); ++k)
        i += CharLength(text, i);
    return i;
}

} // namespace engine::Utf8
