#include "platform/core/CoreTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Rect.h"

namespace engine {

void RegisterCoreTypes() {
    Component::RegisterType();
    Behaviour::RegisterType();
    // The math library has no registry of its own; the camera's viewport and the UI's sprites hold rectangles.
    auto rect = TESS_REGISTER_TYPE(Rect, NoBase, engine);
    TESS_FIELD(rect, x);
    TESS_FIELD(rect, y);
    TESS_FIELD(rect, width);
    TESS_FIELD(rect, height);
}

} // namespace engine
