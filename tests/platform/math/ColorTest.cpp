/*
 * Checks colours held as floats, their conversion to and from four bytes, and their hex text. The
 * parts build on each other: parsed hex is compared through ToColor32, so the hex test relies on
 * the rounding that the conversion test establishes.
 */
#include "MathTestSupport.h"

#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Color, DefaultsAndNamedColours) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 0)) << "a zero-initialised colour is transparent";
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f) << "three channels make an opaque colour";
    EXPECT_EQ(Color::Clear().a, 0.0f);
    for (const Color& c : {Color::White(), Color::Black(), Color::Red(), Color::Green(), Color::Blue(), Color::Yellow(),
                           Color::Cyan(), Color::Magenta(), Color::Gray()})
        EXPECT_EQ(c.a, 1.0f) << c.ToString();
    // Multiplying works per channel: (1, 0, 0) times (1, 1, 0) leaves red unchanged.
    EXPECT_EQ(Color::Red() * Color::Yellow(), Color::Red()) << "channelwise tint";
    EXPECT_EQ(Color::Gray(), Color::Lerp(Color::Black(), Color::White(), 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White()) << "Lerp clamps";
    // Twice the way from black to gray is 2 * 0.5 = 1 in each colour channel, while alpha stays 1
    // because both ends are opaque.
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color::White());
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::Red().Grayscale(), 0.299f);
    EXPECT_LT(Color::Blue().Grayscale(), Color::Green().Grayscale()) << "green looks brighter than blue";
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    // 0.5 * 255 is 127.5 and rounds up to 128. Channels outside 0 to 1, here 1.5 and -1, are
    // clamped before they become bytes and do not wrap.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToColor32(), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color(1.5f, -1, 0.2f, 0).ToColor32(), Color32(255, 0, 51, 0));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    // Every byte must survive the trip through float; truncating where v / 255 * 255 lands just
    // below v would lose one. The counter is an int because a byte could never reach 256 to end
    // the loop.
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        ASSERT_EQ(Color(Color32(byte, byte, byte, byte)).ToColor32(), Color32(byte, byte, byte, byte)) << v;
    }
}

TEST(Color, HexTextRoundTrips) {
    struct Case {
        std::string text;
        // No value means that the text must be rejected.
        std::optional<Color32> expected;
    };
    // Accepted text has exactly 6 or 8 digits in either case after an optional '#'. With 8, the
    // last pair is alpha; with 6, the colour is opaque. Short forms such as "FFF", 7 or 10 digits
    // and leading spaces are refused.
    const std::vector<Case> cases = {
        {"FF8000", Color32(255, 128, 0, 255)},
        {"#00ff0080", Color32(0, 255, 0, 128)},
        {"12345678", Color32(0x12, 0x34, 0x56, 0x78)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FFF", std::nullopt},
        {"GG0000", std::nullopt},
        {"FF00000", std::nullopt},
        {"FF0000FF00", std::nullopt},
        {" FF0000", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // Stops on a mismatch, so that the expected value is only dereferenced below when it
        // exists.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_EQ(parsed->ToColor32(), *c.expected) << c.text;
        }
    }
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(), "FF8000FF");
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(false), "FF8000");
    // Compares text with text, because bytes can't hold 0.1 or 0.7 exactly and the parsed floats
    // may differ from the originals.
    EXPECT_EQ(Color::FromHex(Color(0.1f, 0.7f, 0.3f, 0.9f).ToHex())->ToHex(), Color(0.1f, 0.7f, 0.3f, 0.9f).ToHex());
    EXPECT_EQ(Color(1, 0.5f, 0).ToString(), "(1.00, 0.50, 0.00, 1.00)");
}

} // namespace
} // namespace engine
