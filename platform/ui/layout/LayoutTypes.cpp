/*
 * Lists the four padding edges with the type registry, so that each can be set by name.
 */
#include "platform/ui/layout/LayoutTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void RectOffset::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RectOffset, NoBase, Engine::UI);
    TESS_FIELD(t, left);
    TESS_FIELD(t, right);
    TESS_FIELD(t, top);
    TESS_FIELD(t, bottom);
}

} // namespace engine
