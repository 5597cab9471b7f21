// Numbers as text for the HUD and menus: shortest float text, digit patterns and "{0}/{1}" composition.

#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::test {
namespace {

TEST(NumberText, ShortestTextReadsBackAsTheSameNumber) {
    struct Case {
        float value;
        const char* text;
    };
    // The sign of zero is dropped, so -0.0f reads "0", and 1e7f is written out without an
    // exponent. 100.0f / 3.0f needs eight digits, since a shorter text would read back as a
    // neighbouring float.
    const Case cases[] = {{37.5f, "37.5"},
                          {10.0f, "10"},
                          {0.1f, "0.1"},
                          {-0.25f, "-0.25"},
                          {-0.0f, "0"},
                          {1e7f, "10000000"},
                          {0.001f, "0.001"},
                          {100.0f / 3.0f, "33.333332"},
                          {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                          {-std::numeric_limits<float>::infinity(), "-Infinity"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::Shortest(c.value), c.text) << c.text;
    EXPECT_EQ(NumberText::Shortest(0.1), "0.1");
    EXPECT_EQ(NumberText::Shortest(std::int64_t{-42}), "-42");
}

TEST(NumberText, DigitPatternsRoundAndPadAsTheirPlacesSay) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A '#' place drops a zero that carries no value and a '0' place keeps it, so 0.5 gives ".5",
    // 0.0 gives empty text and 7.0 as "00" gives "07". Halves round away from zero: 0.125 becomes
    // 0.13. A carry may reach the whole part, as 9.996 turns into 10.00 and loses both decimals. A
    // negative value that rounds to nothing leaves no minus sign.
    const Case cases[] = {
        {37.456, "##.##", "37.46"}, {10.0, "##.##", "10"},
        {0.5, "##.##", ".5"},       {0.0, "##.##", ""},
        {12.3, "##.##", "12.3"},    {1234.5, "##.##", "1234.5"},
        {9.996, "##.##", "10"},     {99.999, "##.##", "100"},
        {2.675, "##.##", "2.68"},   {-3.14159, "##.##", "-3.14"},
        {-0.001, "##.##", ""},      {3.0, "0.00", "3.00"},
        {0.5, "0.0#", "0.5"},       {7.0, "00", "07"},
        {0.125, "0.##", "0.13"},    {5.5, "#", "6"},
        {42.0, "0.##x", "42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::Fixed(c.value, c.pattern), c.text) << c.value << " as " << c.pattern;
    // A float rounds on its own shortest text, not on the double it widens to (2.67499995...).
    EXPECT_EQ(NumberText::Fixed(2.675f, "##.##"), "2.68");
    EXPECT_EQ(NumberText::Fixed(25, "##.##"), "25");
}

TEST(NumberText, ComposeFillsPlaceholdersWithShortestText) {
    EXPECT_EQ(NumberText::Compose("{0}/{1}", 12, 30), "12/30");
    EXPECT_EQ(NumberText::Compose("{0}/{1}", 7.5f, 10.0f), "7.5/10");
    EXPECT_EQ(NumberText::Compose("{1} of {0} {2}", 3, 1, std::string("kills")), "1 of 3 kills");
    // Doubled braces stand for single ones, so "{{{0}}}" with 2 becomes "{2}". A placeholder
    // without an argument, here {3}, stays in the text as written.
    EXPECT_EQ(NumberText::Compose("{{{0}}} {3}", 2), "{2} {3}");
}

} // namespace
} // namespace engine::test
