#include "platform/ui/canvas/SafeArea.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

void SafeArea::OnEnable() {
    detail::BumpLayoutGeneration();
}

void SafeArea::OnDisable() {
    detail::BumpLayoutGeneration();
}

void SafeArea::RegisterType() {
    // Nothing to set: the safe area comes from the UIScreen.
    TypeRegistry::Register<SafeArea>("SafeArea", "Engine.UI.SafeArea", TypeRegistry::Of<Behaviour>());
}

} // namespace engine
