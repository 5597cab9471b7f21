/*
 * Registers both textures and the UV rectangle as plain fields, so setting them runs no further
 * code.
 */
#include "platform/ui/graphics/RawImage.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void RawImage::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RawImage, Graphic, Engine::UI);
    TESS_FIELD(t, texture);
    TESS_FIELD(t, renderTexture);
    TESS_FIELD(t, uvRect);
}

} // namespace engine
