#pragma once
// Pictures in and out of files: frames read back from the window written as PNG, and image files (PNG, JPEG, BMP,
// TGA) decoded into Texture2D for the render model's texture loader.

#include "platform/math/Color32.h"
#include "platform/render/material/Texture2D.h"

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
    /// Writes `image` as a PNG file (top row first, as image files are). Returns an error naming the path, or ""
    /// when the file was written.
    static std::string WritePng(const std::string& path, const FrameImage& image);
    /// A texture loader that decodes image files, reading relative paths from `assetsFolder`. Failures are errors
    /// naming the file and the reason (the loader then gives nullptr).
    static Texture2D::Loader MakeLoader(std::string assetsFolder);
};

} // namespace engine
