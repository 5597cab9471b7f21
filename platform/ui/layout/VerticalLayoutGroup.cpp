/*
 * Registers the vertical group under its shared base; no fields are added here.
 */
#include "platform/ui/layout/VerticalLayoutGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void VerticalLayoutGroup::RegisterType() {
    TESS_REGISTER_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup, Engine::UI);
}

} // namespace engine
