#include "platform/window/ImageFiles.h"

#include "platform/log/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

namespace engine {

Color32 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<std::size_t>(y) * width + x];
}

std::string ImageFiles::WritePng(const std::string& path, const FrameImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return "cannot write " + path + ": the image is empty (" + std::to_string(image.width) + " x " +
               std::to_string(image.height) + ")";
    std::vector<Color32> topFirst(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(image.height - 1 - y) * image.width, image.width,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, topFirst.data(), image.width * 4))
        return "cannot write " + path + ": the file could not be created or written";
    return "";
}

Texture2D::Loader ImageFiles::MakeLoader(std::string assetsFolder) {
    return [folder = std::move(assetsFolder)](const std::string& name) -> std::shared_ptr<Texture2D> {
        std::filesystem::path path(name);
        if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        if (!data) {
            Log::Error("ImageFiles: cannot read texture {0}: {1}", path.string(), stbi_failure_reason());
            return nullptr;
        }
        if (w > Texture2D::kMaxSize || h > Texture2D::kMaxSize) {
            stbi_image_free(data);
            Log::Error("ImageFiles: texture {0} is {1} x {2}; at most {3} pixels a side are allowed", path.string(), w,
                       h, Texture2D::kMaxSize);
            return nullptr;
        }
        auto texture = std::make_shared<Texture2D>(w, h);
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
        // Files store the top row first; textures the bottom row.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = data + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
                pixels[static_cast<std::size_t>(y) * w + x] = Color32(p[0], p[1], p[2], p[3]);
            }
        stbi_image_free(data);
        texture->SetPixels32(std::move(pixels));
        texture->Apply();
        return texture;
    };
}

} // namespace engine
