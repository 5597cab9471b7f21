#pragma once
// Pictures in and out of files: frames read back from the window written as PNG, and image files (PNG, JPEG, BMP,
// TGA) decoded into Texture2D for the render model's texture loader.

#include "platform/math/Color32.h"
#include "platform/render/material/ImageChecks.h"
#include "platform/render/material/Texture2D.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pixels read back from the GPU, RGBA8, rows from the bottom (y = 0) up, as the engine's screen coordinates run.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    /// The pixel at (x, y), y from the bottom; transparent black outside the image.
    Color32 At(int x, int y) const;
    /// True when there are no pixels.
    bool Empty() const { return pixels.empty(); }
};

class ImageFiles {
public:
    /// Largest image file the loader reads, bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;
    /// Most pixels a decoded image may have (a 8192 x 8192 picture, 256 MiB decoded).
    static constexpr std::int64_t kMaxPixels = ImageChecks::kMaxPixels;

    /// Writes `image` as a PNG file (top row first, as image files are). Returns an error naming the path, or ""
    /// when the file was written.
    static std::string WritePng(const std::string& path, const FrameImage& image);
    /// A texture loader that decodes image files, reading relative paths from `assetsFolder`. Failures are errors
    /// naming the file and the reason (the loader then gives nullptr).
    static Texture2D::Loader MakeLoader(std::string assetsFolder);
    /// Decodes the bytes of an image file (`name` is used in messages). The size in the file's header is checked
    /// before decoding: more than Texture2D::kMaxSize a side or kMaxPixels in all is refused. nullptr after an
    /// error naming the file and the reason.
    static std::shared_ptr<Texture2D> Decode(std::span<const unsigned char> bytes, const std::string& name);
};

} // namespace engine
