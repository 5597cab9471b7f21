#include "platform/ui/graphics/Outline.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void Outline::RegisterType() {
    auto t = TypeRegistry::Register<Outline>("Outline", "Engine.UI.Outline", TypeRegistry::Of<Behaviour>());
    TESS_FIELD(t, effectColor);
    TESS_FIELD(t, effectDistance);
    TESS_FIELD(t, useGraphicAlpha);
}

} // namespace engine
