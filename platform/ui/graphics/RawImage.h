#pragma once
// A texture shown as it is over the graphic's rectangle, tinted by the graphic's colour: a picture made at run time
// (a Texture2D) or what a camera draws into (a RenderTexture: a minimap, a rear-view mirror). `uvRect` picks the part
// of the texture shown. With neither texture it draws a plain colour rectangle.

#include "platform/math/Rect.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/render/material/Texture2D.h"
#include "platform/ui/graphics/Graphic.h"

#include <memory>

namespace engine {

class RawImage : public Graphic {
public:
    /// Registers the type for data files and Instantiate (RegisterUITypes calls it, after Image, which registers
    /// the Rect record).
    static void RegisterType();

    /// The picture; shared with whatever else holds it. May be null.
    std::shared_ptr<Texture2D> texture;
    /// Shown in place of `texture` when set; shared with the camera drawing into it. May be null.
    std::shared_ptr<RenderTexture> renderTexture;
    /// The part of the texture shown, in texture coordinates (0..1 across, origin at the bottom-left); values
    /// outside 0..1 show what the texture's wrap mode gives there.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
