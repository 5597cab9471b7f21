#pragma once
// A colour as four floats (r, g, b, a), nominally 0..1 each (values above 1 are allowed for HDR). Alpha 1 is opaque.

#include "platform/math/Color32.h"
#include "platform/math/Mathf.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /// Transparent black (0, 0, 0, 0), like every other zero-initialised value type.
    constexpr Color() = default;
    /// An opaque colour (alpha 1).
    constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}
    /// The given channels.
    constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    /// Bytes 0..255 mapped to 0..1.
    explicit constexpr Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    /// (1, 1, 1, 1).
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 0, 1).
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// (1, 0, 0, 1).
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// (0, 1, 0, 1).
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// (0, 0, 1, 1).
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// (1, 1, 0, 1).
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    /// (0, 1, 1, 1).
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// (1, 0, 1, 1).
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Fully transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Channel by index: 0 r, 1 g, 2 b, 3 a. Throws std::out_of_range for any other index.
    constexpr float& operator[](int index) {
        if (index == 0) return r;
        if (index == 1) return g;
        if (index == 2) return b;
        if (index == 3) return a;
        throw std::out_of_range("Color::operator[]: index " + std::to_string(index) + " is outside 0..3");
    }
    /// Channel by index: 0 r, 1 g, 2 b, 3 a. Throws std::out_of_range for any other index.
    constexpr float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    /// Componentwise sum.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    /// Componentwise difference.
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Channelwise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// Scaled by s.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    /// Divided by s.
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }

    /// Approximate equality: the colours are less than 1e-5 apart as 4D vectors.
    constexpr bool operator==(const Color& o) const {
        const Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }

    /// Perceived brightness in 0..1 (Rec. 601 luma weights); alpha ignored.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// Each channel clamped to 0..1, scaled to 0..255 and rounded.
    Color32 ToColor32() const;
    /// Uppercase hexadecimal "RRGGBBAA", or "RRGGBB" without alpha; channels are clamped to 0..1 first.
    std::string ToHex(bool includeAlpha = true) const;
    /// Parses "RRGGBB" (opaque) or "RRGGBBAA", with or without a leading '#', digits in either case; nullopt for
    /// anything else.
    static std::optional<Color> FromHex(std::string_view text);
    /// Text such as "(1.00, 0.50, 0.00, 1.00)".
    std::string ToString() const;

    /// a + (b - a) * t per channel, t limited to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    /// a + (b - a) * t per channel, for any t.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
};

/// Scalar times colour.
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

} // namespace engine
