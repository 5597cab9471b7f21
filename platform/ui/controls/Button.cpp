#include "platform/ui/controls/Button.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Raise();
}

void Button::RegisterType() {
    // onClick is not data: its listeners are added by code at run time.
    TESS_REGISTER_TYPE(Button, Selectable, Engine::UI);
}

} // namespace engine
