#pragma once
// A colour as four bytes (r, g, b, a in 0..255): the compact form for vertex colours, textures and files.
// Convert to and from Color (floats in 0..1) with Color's constructor and Color::ToColor32.

#include <cstdint>
#include <string>

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    /// Transparent black (0, 0, 0, 0).
    constexpr Color32() = default;
    /// The given channels, 0..255 each.
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    /// Exact equality of all four bytes.
    constexpr bool operator==(const Color32&) const = default;

    /// Text such as "(255, 128, 0, 255)".
    std::string ToString() const;
};

} // namespace engine
