/*
 * Registers the horizontal group under its shared base and adds no properties of its own.
 */
#include "platform/ui/layout/HorizontalLayoutGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void HorizontalLayoutGroup::RegisterType() {
    TESS_REGISTER_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup, Engine::UI);
}

} // namespace engine
