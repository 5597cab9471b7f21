/*
 * Moves pictures between files and memory, turning the rows over on the way because files run from
 * the top and the engine's images from the bottom. Reading goes from the loader's path through
 * ReadImageFile, which bounds the file's size, to Decode, which checks the header, decodes to RGBA
 * and fills a texture. A failed step ends the chain: reading logs the reason and gives nullptr,
 * while writing returns the message to its caller.
 */
#include "platform/window/ImageFiles.h"

#include "platform/render/material/ImageChecks.h"

#include "platform/log/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

namespace engine {

Color32 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<std::size_t>(y) * width + x];
}

std::string ImageFiles::WritePng(const std::string& path, const FrameImage& image) {
    // The pixel count must equal width times height, or the row copies below would run past the
    // buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return "cannot write " + path + ": the image is empty (" + std::to_string(image.width) + " x " +
               std::to_string(image.height) + ")";
    // File row y comes from image row height - 1 - y: with 3 rows, file row 0 is image row 2.
    std::vector<Color32> topFirst(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(image.height - 1 - y) * image.width, image.width,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    // The writer is told 4 channels and width * 4 bytes a row, which holds only while Color32 has
    // no padding.
    static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, topFirst.data(), image.width * 4))
        return "cannot write " + path + ": the file could not be created or written";
    return "";
}

namespace {
/// The file's bytes, or an error naming it.
std::optional<std::vector<unsigned char>> ReadImageFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    if (size > ImageFiles::kMaxFileBytes) {
        error = "the file has " + std::to_string(size) + " bytes, more than the " +
                std::to_string(ImageFiles::kMaxFileBytes) + " an image may have";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open, or became shorter after its size was taken, ends here instead of
    // giving a partly filled buffer. An empty file passes, and Decode reports it.
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        error = "the file cannot be read to its end";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::shared_ptr<Texture2D> ImageFiles::Decode(std::span<const unsigned char> bytes, const std::string& name) {
    // stb_image takes the length as an int, so a larger span could not be passed whole.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("ImageFiles: cannot read texture {0}: the file is too large", name);
        return nullptr;
    }
    if (bytes.empty()) {
        Log::Error("ImageFiles: cannot read texture {0}: the file is empty", name);
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    // The header's size is checked before anything is decoded: a few bytes can claim a huge picture.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        Log::Error("ImageFiles: cannot read texture {0}: {1}", name, stbi_failure_reason());
        return nullptr;
    }
    // The PNG chunk check runs only when the size check found nothing, and reuses the variable so
    // that the log gives whichever problem came up.
    if (std::string problem = ImageChecks::SizeProblem(w, h);
        !problem.empty() || !(problem = ImageChecks::PngChunkProblem(bytes)).empty()) {
        Log::Error("ImageFiles: texture {0} is refused: {1}", name, problem);
        return nullptr;
    }
    // Asking for 4 channels gives four bytes a pixel whatever the file holds, which the indexing
    // below relies on; channels still reports the file's own count.
    unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) {
        Log::Error("ImageFiles: cannot read texture {0}: {1}", name, stbi_failure_reason());
        return nullptr;
    }
    if (const std::string problem = ImageChecks::SizeProblem(w, h);
        !problem.empty()) { // the decoder disagreed with the header
        stbi_image_free(data);
        Log::Error("ImageFiles: texture {0} is refused: {1}", name, problem);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    // Files store the top row first; textures the bottom row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // In a 2 x 3 picture, texture pixel (1, 0) reads source pixel 2 * 2 + 1 = 5, at byte
            // 20.
            const unsigned char* p = data + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
            pixels[static_cast<std::size_t>(y) * w + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    stbi_image_free(data);
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

Texture2D::Loader ImageFiles::MakeLoader(std::string assetsFolder) {
    // The lambda holds the folder itself, so the loader can outlive the call. Absolute paths are
    // used as they are; with an empty folder, relative ones resolve against the working directory.
    return [folder = std::move(assetsFolder)](const std::string& name) -> std::shared_ptr<Texture2D> {
        std::filesystem::path path(name);
        if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
        std::string error;
        const auto bytes = ReadImageFile(path, error);
        if (!bytes) {
            Log::Error("ImageFiles: cannot read texture {0}: {1}", path.string(), error);
            return nullptr;
        }
        return Decode(*bytes, path.string());
    };
}

} // namespace engine
