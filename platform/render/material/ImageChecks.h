#pragma once
// Checks of an image file's bytes made before it is decoded: a made header or chunk list can make the decoder ask
// for gigabytes. The window's texture files and the images inside model files both go through them.

#include <cstdint>
#include <span>
#include <string>

namespace engine::ImageChecks {

/// Most pixels a decoded image may have.
inline constexpr std::int64_t kMaxPixels = 8192LL * 8192LL;

/// Why an image of w x h pixels is refused before it is decoded, or "".
std::string SizeProblem(int w, int h);

/// For a PNG file: why its chunk list is refused, or "" (also for bytes that are not a PNG). The decoder sizes its
/// buffer for the compressed picture from the chunk lengths before it reads the chunks, so a length past the end of
/// the file is refused here.
std::string PngChunkProblem(std::span<const unsigned char> bytes);

} // namespace engine::ImageChecks
