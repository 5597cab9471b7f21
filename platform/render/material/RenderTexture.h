#pragma once
// An off-screen image a camera draws into instead of the screen (weapon scopes, minimaps); the window layer keeps the
// GPU side and shows it wherever a material uses it. Shared through std::shared_ptr<RenderTexture>.

#include "platform/core/TypeRegistry.h"

#include <memory>
#include <string>

namespace engine {

class RenderTexture {
public:
    /// Largest width or height, pixels.
    static constexpr int kMaxSize = 16384;

    /// width x height pixels (1..kMaxSize each) with a depth buffer of `depthBits` (0, 16, 24 or 32). Throws
    /// std::invalid_argument naming the bad value otherwise.
    RenderTexture(int width, int height, int depthBits = 24);

    /// Shown in messages and written to files.
    std::string name;

    /// Width in pixels.
    int GetWidth() const { return width_; }
    /// Height in pixels.
    int GetHeight() const { return height_; }
    /// Bits of the depth buffer; 0 for none.
    int GetDepth() const { return depth_; }

private:
    int width_;
    int height_;
    int depth_;
};

/// Render textures in files: {"name", "width", "height", "depth"} or null. Copies share the texture.
template <> struct FieldCodec<std::shared_ptr<RenderTexture>> {
    static Json Write(const std::shared_ptr<RenderTexture>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<RenderTexture>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<RenderTexture>& to, const std::shared_ptr<RenderTexture>& from) { to = from; }
};

} // namespace engine
