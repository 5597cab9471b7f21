/*
 * Lets two event bindings switch the element's own object on and off. Awake registers both
 * handlers once, and nothing here removes them when the object goes off, as the enabling one is
 * needed exactly then.
 */
#include "weapons/Hud/Effects/UIElementVisibility.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::UIModules {

void UIElementVisibility::Awake() {
    enableCallback.RegisterCallback([this] { GetGameObject().SetActive(true); }, this);
    disableCallback.RegisterCallback([this] { GetGameObject().SetActive(false); }, this);
}

void VisibilityCallback::RegisterType() {
    TESS_REGISTER_TYPE(VisibilityCallback, CoreModules::ValueTypes::CallbackEvent<>, VeloranFPSRuntime::UIModules);
}

void UIElementVisibility::RegisterType() {
    auto t = TESS_REGISTER_TYPE(UIElementVisibility, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, enableCallback);
    TESS_FIELD(t, disableCallback);
}

} // namespace VeloranFPSRuntime::UIModules
