#include "platform/render/material/ImageChecks.h"

#include "platform/render/material/Texture2D.h"

#include <algorithm>

namespace engine::ImageChecks {

/// Why an image of w x h pixels is refused before it is decoded, or "".
std::string SizeProblem(int w, int h) {
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    if (w < 1 || h < 1) return "its header gives a size of " + size;
    if (w > Texture2D::kMaxSize || h > Texture2D::kMaxSize)
        return "it is " + size + "; at most " + std::to_string(Texture2D::kMaxSize) + " pixels a side are allowed";
    if (static_cast<std::int64_t>(w) * h > kMaxPixels)
        return "it is " + size + ", more than the " + std::to_string(kMaxPixels) + " pixels a texture may have";
    return {};
}
/// For a PNG file: why its chunk list is refused, or "". The decoder sizes its buffer for the compressed picture
/// from the chunk lengths before it reads the chunks, so a length past the end of the file is refused here.
std::string PngChunkProblem(std::span<const unsigned char> bytes) {
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {};
    std::size_t at = 8;
    while (bytes.size() - at >= 8) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (length > bytes.size() - at - 8) return "its chunk '" + type + "' runs past the end of the file";
        if (type == "IEND") break;
        at += 8 + std::size_t{length} + std::min<std::size_t>(4, bytes.size() - at - 8 - length); // and its CRC
    }
    return {};
}

} // namespace engine::ImageChecks
