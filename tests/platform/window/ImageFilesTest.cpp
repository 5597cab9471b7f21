// Decoding image files into textures: the size in a file's header is checked before anything is decoded, so a
// few bytes claiming a huge picture are refused at once, with the file and the size named.

#include "platform/window/ImageFiles.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

namespace {

using Bytes = std::vector<unsigned char>;

void PutLE(Bytes& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

/// An uncompressed 24-bit TGA header for w x h, followed by `pixels` bytes of picture.
Bytes Tga(int w, int h, std::size_t pixels) {
    Bytes b(18 + pixels, 0);
    b[2] = 2; // true colour, uncompressed
    PutLE(b, 12, static_cast<std::uint32_t>(w), 2);
    PutLE(b, 14, static_cast<std::uint32_t>(h), 2);
    b[16] = 24;
    return b;
}

/// A 24-bit BMP header for w x h with no pixel data.
Bytes Bmp(int w, int h) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLE(b, 2, 54, 4);
    PutLE(b, 10, 54, 4);
    PutLE(b, 14, 40, 4);
    PutLE(b, 18, static_cast<std::uint32_t>(w), 4);
    PutLE(b, 22, static_cast<std::uint32_t>(h), 4);
    PutLE(b, 26, 1, 2);
    PutLE(b, 28, 24, 2);
    return b;
}

/// A 64 x 64 PNG header whose first IDAT chunk claims `length` bytes, with a few bytes of it present.
Bytes PngClaimingChunk(std::uint32_t length) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
               0,    0,   64,  0,   0,    0,    64,   8,    2, 0, 0, 0,  0x25, 0xE6, 0x00, 0x00};
    for (int i = 3; i >= 0; --i)
        b.push_back(static_cast<unsigned char>(length >> (8 * i)));
    for (const char c : {'I', 'D', 'A', 'T', 'x', '\xDA', '\x01', '\x02'})
        b.push_back(static_cast<unsigned char>(c));
    return b;
}

} // namespace

TEST(ImageFiles, ASmallPictureDecodesBottomRowFirst) {
    Bytes tga = Tga(1, 2, 6);
    // Stored bottom-up by default: the first pixel (BGR) is the bottom row.
    tga[18] = 0, tga[19] = 0, tga[20] = 255; // red at the bottom
    tga[21] = 255, tga[22] = 0, tga[23] = 0; // blue at the top
    const auto texture = ImageFiles::Decode(tga, "two.tga");
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->GetWidth(), 1);
    ASSERT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetPixels32()[0].r, 255) << "row 0 is the bottom row";
    EXPECT_EQ(texture->GetPixels32()[1].b, 255);
}

TEST(ImageFiles, HugeOrBrokenHeadersAreRefusedBeforeDecodingNamingTheFile) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"19-byte TGA of 38145 x 5937", Tga(38145, 5937, 1), "38145 x 5937; at most 16384 pixels a side"},
        {"BMP of 9000 x 9000", Bmp(9000, 9000), "9000 x 9000, more than the 67108864 pixels"},
        {"PNG chunk longer than the file", PngClaimingChunk(0x4B0B8912), "chunk 'IDAT' runs past the end of the file"},
        {"no picture", Bytes{'n', 'o', 'p', 'e'}, "cannot read texture"},
        {"empty", Bytes{}, "cannot read texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(ImageFiles::Decode(c.bytes, "levels/sky.img"), nullptr);
        const auto errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("levels/sky.img"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
}

} // namespace engine::test
