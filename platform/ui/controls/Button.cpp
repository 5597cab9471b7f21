#include "platform/ui/controls/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable())
        return;
    onClick.Raise();
}

} // namespace engine
