#include "platform/ui/graphics/RawImage.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void RawImage::RegisterType() {
    auto t = TypeRegistry::Register<RawImage>("RawImage", "Engine.UI.RawImage", TypeRegistry::Of<Graphic>());
    TESS_FIELD(t, texture);
    TESS_FIELD(t, renderTexture);
    TESS_FIELD(t, uvRect);
}

} // namespace engine
