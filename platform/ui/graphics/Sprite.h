#pragma once
// Which picture an Image shows: a texture by name and the part of it, in texture pixels. The window layer loads
// the texture; the UI model only passes the name along.

#include "platform/math/Rect.h"

#include <string>

namespace engine {

struct Sprite {
    /// Texture name as the asset database knows it; empty for no sprite (the image is a plain colour).
    std::string texture;
    /// The part of the texture, in its pixels, origin at the bottom-left.
    Rect rect;

    /// True for no sprite.
    bool IsNone() const { return texture.empty(); }
    /// Same texture and rect.
    bool operator==(const Sprite&) const = default;

    /// Registers the record (Image registers it, after the core's Rect).
    static void RegisterType();
};

} // namespace engine
