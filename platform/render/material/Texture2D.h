#pragma once
// Textures made at run time (1 x 1 colour swatches, generated masks) or loaded from image files through a loader the
// window layer installs. Pixels are RGBA8, row by row from the bottom row (y = 0) up, as OpenGL expects them.
// Shared through std::shared_ptr<Texture2D>.

#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How the window layer samples between texels.
enum class FilterMode { Point, Bilinear, Trilinear };
/// What coordinates outside 0..1 (and GetPixel outside the texture) read.
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture2D {
public:
    /// Largest width or height, pixels.
    static constexpr int kMaxSize = 16384;

    /// A texture of width x height pixels (1..kMaxSize each), every pixel transparent black. Throws
    /// std::invalid_argument naming the size otherwise.
    Texture2D(int width, int height);

    /// Shown in messages; a loaded texture carries its path, which files write.
    std::string name;
    /// How the window layer filters it.
    FilterMode filterMode = FilterMode::Bilinear;
    /// What lies outside 0..1 (and outside the pixels for GetPixel).
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    /// Width in pixels.
    int GetWidth() const { return width_; }
    /// Height in pixels.
    int GetHeight() const { return height_; }

    /// Sets one pixel (x from the left, y from the bottom). Outside the texture it is refused with an error (false).
    /// The change reaches the window layer at the next Apply.
    bool SetPixel(int x, int y, const Color& color);
    /// One pixel; coordinates outside the texture are folded back in by wrapMode.
    Color GetPixel(int x, int y) const;
    /// Every pixel, bottom row first.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    /// Replaces every pixel; refused (error, false) unless there is exactly one per pixel.
    bool SetPixels32(std::vector<Color32> pixels);
    /// Marks the pixels as final, so the window layer uploads them.
    void Apply() { ++appliedVersion_; }
    /// Changes with every Apply: the window layer uploads the pixels again when it differs from what it has.
    std::uint64_t GetAppliedVersion() const { return appliedVersion_; }

    /// Turns a path into a texture (decoding image files comes with the window layer).
    using Loader = std::function<std::shared_ptr<Texture2D>(const std::string& path)>;
    /// Installs the current engine's loader; an empty function removes it. Textures loaded before stay cached.
    static void SetLoader(Loader loader);
    /// The texture at `path`: the one loaded before while something still holds it, else what the loader makes (its
    /// name set to the path). nullptr, with an error naming the path, when there is no loader or it fails.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::uint64_t appliedVersion_ = 1;
};

/// Textures in files: the path they were loaded from, or null. Copies share the texture.
template <> struct FieldCodec<std::shared_ptr<Texture2D>> {
    static Json Write(const std::shared_ptr<Texture2D>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<Texture2D>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<Texture2D>& to, const std::shared_ptr<Texture2D>& from) { to = from; }
};

} // namespace engine
