/*
 * Counts controls in and out of the touch layer as they are switched on and off.
 */
#include "platform/ui/touch/TouchControl.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace engine {

TouchControls& TouchControl::Layer() {
    return Engine::Current()->GetService<TouchControls>();
}

void TouchControl::OnEnable() {
    Layer().AddSceneControl();
}

void TouchControl::OnDisable() {
    // Letting go comes first, so held input is back at rest before the control is counted out.
    Release();
    Layer().RemoveSceneControl();
}

void TouchControl::RegisterType() {
    TESS_REGISTER_TYPE(TouchControl, Behaviour, engine);
}

} // namespace engine
