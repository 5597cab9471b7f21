#include "platform/ui/canvas/SafeArea.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"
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
    TESS_REGISTER_TYPE(SafeArea, Behaviour, Engine::UI);
}

} // namespace engine
