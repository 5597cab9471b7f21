#include "platform/storage/Codecs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Codecs, WrapTextIsTheAsciiBytesInBase64) {
    const struct {
        const char* text;
        const char* wrapped;
        const char* unwrapped; // what reading it back gives: non-ASCII text does not survive
    } cases[] = {
        {"{}", "e30=", "{}"},
        {"", "", ""},
        {"\xc3\xa9", "Pw==", "?"}, // é: one code point, one '?'
        {"a", "YQ==", "a"},
        {"ab", "YWI=", "ab"},
        {"abc", "YWJj", "abc"},
        {"{\"coins\":250,\"name\":\"Ann\"}",
         "eyJjb2lucyI6MjUwLCJuYW1lIjoiQW5uIn0=", "{\"coins\":250,\"name\":\"Ann\"}"},
        {"a\xc3\xa9z", "YT96", "a?z"},
        {"\xe2\x82\xac", "Pw==", "?"},     // €, three bytes
        {"\xf0\x9f\x98\x80", "Pw==", "?"}, // an emoji, four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapText(c.text), c.wrapped) << c.text;
        EXPECT_EQ(UnwrapText(c.wrapped), c.unwrapped) << c.wrapped;
    }
}

TEST(Codecs, AsciiEncodeTurnsEachNonAsciiCodePointOrBadByteIntoOneQuestionMark) {
    const struct {
        std::string text;
        const char* ascii;
    } cases[] = {
        {"plain ASCII ~\x7f\x01", "plain ASCII ~\x7f\x01"},
        {"caf\xc3\xa9 na\xc3\xafve", "caf? na?ve"},
        {"\xc3\xa9\xc3\xa9", "??"},
        {"\xe6\x97\xa5\xe6\x9c\xac", "??"}, // two CJK characters
        {"x\xf4\x8f\xbf\xbfy", "x?y"},      // U+10FFFF, the last code point
        {"\x80", "?"},                      // a lone continuation byte
        {"\xc3", "?"},                      // cut off after the lead byte
        {"\xe2\x82", "?"},                  // cut off inside a three-byte sequence: one malformed part
        {"\xe2\x82z", "?z"},
        {"\xc0\xaf", "??"},           // overlong: neither byte is well-formed
        {"\xed\xa0\x80", "???"},      // a UTF-16 surrogate is not valid UTF-8
        {"\xf4\x90\x80\x80", "????"}, // above U+10FFFF
        {"\xff\xfe", "??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsText(AsciiEncode(c.text)), c.ascii) << "input of " << c.text.size() << " bytes: " << c.ascii;
    // NUL is ASCII: it must stay itself, not become '?'.
    EXPECT_EQ(AsciiEncode(std::string("a\0b", 3)), (std::vector<std::uint8_t>{'a', 0, 'b'}));
}

TEST(Codecs, AsciiDecodeReplacesHighBytes) {
    const std::vector<std::uint8_t> bytes{'o', 'k', 0x00, 0x7f, 0x80, 0xc3, 0xa9, 0xff};
    EXPECT_EQ(AsciiDecode(bytes), std::string("ok\0\x7f????", 8));
    EXPECT_EQ(AsciiDecode({}), "");
}

TEST(Codecs, UnwrapTextGivesEmptyTextForAnythingThatIsNotBase64) {
    const struct {
        std::string wrapped;
        std::string text;
    } cases[] = {
        {"e30=", "{}"},
        {"", ""},
        {"Pw==", "?"},
        {"YWJj", "abc"},
        {"YWI=", "ab"},
        {"e3 0=", "{}"},
        {" e30=\n", "{}"},
        {"e3\t0\r\n=", "{}"},
        {"YWJj\nYWJj", "abcabc"},
        {"/w==", "?"}, // byte 0xFF
        {"gA==", "?"}, // byte 0x80
        {"AA==", std::string("\0", 1)},
        {"{\"a\":1}", ""}, // an older plain-JSON save
        {"e30", ""},       // length not a multiple of 4
        {"e30==", ""},
        {"e30*", ""}, // a character outside the alphabet
        {"e3-0", ""}, // the URL-safe alphabet is not standard Base64
        {"e3_0", ""},
        {"e30\xc3\xa9", ""},
        {"YQ==YQ==", ""}, // fill in the middle
        {"Y=Q=", ""},
        {"YQ=A", ""},
        {"Y===", ""},
        {"====", ""},
        {"=", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnwrapText(c.wrapped), c.text) << "\"" << c.wrapped << "\"";
}

TEST(Codecs, Base64RoundTripsEveryByteAtEveryFillLength) {
    std::vector<std::uint8_t> all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<std::uint8_t>(b));
    for (std::size_t length = 0; length <= all.size(); ++length) {
        const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string encoded = Base64Encode(bytes);
        ASSERT_EQ(encoded.size(), (length + 2) / 3 * 4) << length;
        ASSERT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
        const auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        ASSERT_EQ(*decoded, bytes) << encoded;
    }
    EXPECT_EQ(Base64Encode(all).substr(0, 8), "AAECAwQF");
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff, 0xbf}), "+/+/");
}

TEST(Codecs, Base64DecodeTellsEmptyFromInvalid) {
    EXPECT_EQ(Base64Decode(""), std::vector<std::uint8_t>{});
    EXPECT_EQ(Base64Decode(" \n\t "), std::vector<std::uint8_t>{});
    EXPECT_EQ(Base64Decode("e30"), std::nullopt);
    EXPECT_EQ(Base64Decode("e30=e30="), std::nullopt);
}

TEST(Codecs, IsValidUtf8) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"ascii", true},
        {std::string("with\0nul", 8), true},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true},
        {"\xef\xbf\xbf", true}, // U+FFFF
        {"\x80", false},
        {"\xc3", false},
        {"\xc1\xbf", false},     // overlong
        {"\xe0\x80\x80", false}, // overlong
        {"\xed\xbf\xbf", false}, // surrogate
        {"\xf4\x90\x80\x80", false},
        {"\xf5\x80\x80\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text.size() << " bytes";
}

} // namespace
} // namespace engine
