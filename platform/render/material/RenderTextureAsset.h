#pragma once
// A render texture that several fields share: a designer data asset (assets/data/**.asset.json, type
// "RenderTextureAsset") owning one RenderTexture made from its values. Every camera targetTexture, material texture
// and RawImage that names its asset id ({"$asset": id}) gets that same texture, so a camera can draw what a scope's
// material or a minimap image shows.

#include "platform/render/material/RenderTexture.h"
#include "platform/serialization/DataAsset.h"

#include <memory>
#include <string>

namespace engine {

class RenderTextureAsset final : public DataAsset {
public:
    /// Width in pixels, 1..RenderTexture::kMaxSize.
    int width = 256;
    /// Height in pixels, 1..RenderTexture::kMaxSize.
    int height = 256;
    /// Bits of the depth buffer: 0 (none), 16, 24 or 32.
    int depth = 24;
    /// The texture's name in messages; empty uses the asset id.
    std::string name;

    /// The shared texture, made on the first call from the values at that time (later changes to them do not
    /// remake it). Shared ownership: holders keep it after the asset is gone. Throws std::invalid_argument, naming
    /// the value, when a value set in code is out of range.
    const std::shared_ptr<RenderTexture>& GetTexture();

    /// Registers RenderTextureAsset (a data asset) for files; called by RegisterRenderTypes. A value out of range
    /// in a file is reported at its path and keeps the default.
    static void RegisterType();

private:
    std::shared_ptr<RenderTexture> texture_;
};

} // namespace engine
