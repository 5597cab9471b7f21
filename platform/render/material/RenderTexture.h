#pragma once
// An off-screen image a camera draws into instead of the screen (weapon scopes, minimaps); the window layer keeps the
// GPU side and shows it wherever a material or a RawImage uses it. Shared through std::shared_ptr<RenderTexture>.
//
// One that cameras, materials and UI images in files should share is a RenderTextureAsset (a data asset that owns
// it); a texture made in code or written inline in a file belongs to whoever holds it.

#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RenderTextureAsset;

class RenderTexture {
public:
    /// Largest width or height, pixels.
    static constexpr int kMaxSize = 16384;

    /// width x height pixels (1..kMaxSize each) with a depth buffer of `depthBits` (0, 16, 24 or 32). Throws
    /// std::invalid_argument naming the bad value otherwise.
    RenderTexture(int width, int height, int depthBits = 24);

    /// True for a width or height the constructor takes.
    static bool IsValidSize(int pixels) { return pixels >= 1 && pixels <= kMaxSize; }
    /// True for a depth the constructor takes: 0, 16, 24 or 32 bits.
    static bool IsValidDepth(int bits) { return bits == 0 || bits == 16 || bits == 24 || bits == 32; }

    /// Shown in messages and written to files.
    std::string name;

    /// Width in pixels.
    int GetWidth() const { return width_; }
    /// Height in pixels.
    int GetHeight() const { return height_; }
    /// Bits of the depth buffer; 0 for none.
    int GetDepth() const { return depth_; }

    /// The data asset this texture is the shared texture of, or nullptr (made in code or inline in a file, or the
    /// asset's database is gone).
    const RenderTextureAsset* GetAsset() const;

private:
    friend class RenderTextureAsset;

    int width_;
    int height_;
    int depth_;
    Handle<RenderTextureAsset> asset_;
};

namespace detail {
/// Reads one of a render texture's "width", "height" (1..kMaxSize) or "depth" (0, 16, 24, 32) values from a file;
/// nullopt after an error at the current path. Shared by the inline form and RenderTextureAsset.
std::optional<int> ReadRenderTextureValue(std::string_view field, const Json& j, ReadContext& ctx);
} // namespace detail

/// Render textures in files: null, {"$asset": "<id>"} naming a RenderTextureAsset (every field naming the id gets
/// its one texture), or written inline as {"name", "width", "height", "depth"} (a texture of the field's own).
/// A texture that came from an asset is written as {"$asset": id}. Copies share the texture.
template <> struct FieldCodec<std::shared_ptr<RenderTexture>> {
    static Json Write(const std::shared_ptr<RenderTexture>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<RenderTexture>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<RenderTexture>& to, const std::shared_ptr<RenderTexture>& from) { to = from; }
};

} // namespace engine
