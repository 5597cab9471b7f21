/*
 * Registers the outline's colour, offset and alpha switch as plain fields, so data files can set
 * them.
 */
#include "platform/ui/graphics/Outline.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void Outline::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Outline, Behaviour, Engine::UI);
    TESS_FIELD(t, effectColor);
    TESS_FIELD(t, effectDistance);
    TESS_FIELD(t, useGraphicAlpha);
}

} // namespace engine
