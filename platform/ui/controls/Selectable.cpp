#include "platform/ui/controls/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Combined(GetGameObject()).interactable;
}

SelectionState Selectable::GetState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic_.Get(); old && old != graphic) old->SetTintSource(nullptr);
    targetGraphic_ = graphic;
    if (graphic) graphic->SetTintSource(this);
}

Color Selectable::GetTintFor(const Graphic& graphic) const {
    (void)graphic;
    switch (GetState()) {
    case SelectionState::Normal:
        return colors.normalColor;
    case SelectionState::Highlighted:
        return colors.highlightedColor;
    case SelectionState::Pressed:
        return colors.pressedColor;
    case SelectionState::Disabled:
        return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::Awake() {
    // A target from a file or a copy is only a reference: the graphic does not know its tint source yet.
    if (Graphic* g = targetGraphic_ ? targetGraphic_.Get() : GetComponent<Graphic>()) SetTargetGraphic(g);
}

void Selectable::OnDisable() {
    // The pointer's notifications stop while disabled; forget what they last said.
    pointerInside_ = false;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData& data) {
    (void)data;
    pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerEventData& data) {
    (void)data;
    pointerInside_ = false;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (data.button == PointerButton::Left) pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    if (data.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnSelect() {
    selected_ = true;
}

void Selectable::OnDeselect() {
    selected_ = false;
}

void Selectable::RegisterType() {
    auto c = TESS_REGISTER_TYPE(ColorBlock, NoBase, Engine::UI);
    TESS_FIELD(c, normalColor);
    TESS_FIELD(c, highlightedColor);
    TESS_FIELD(c, pressedColor);
    TESS_FIELD(c, disabledColor);
    auto t = TESS_REGISTER_TYPE(Selectable, Behaviour, Engine::UI);
    TESS_FIELD(t, interactable);
    TESS_FIELD(t, colors);
    // A plain reference, linked to the graphic in Awake: SetTargetGraphic during a copy would take the tint of the
    // original's graphic, as the copy's references are remapped only after every field is copied.
    t.Field("targetGraphic", &Selectable::targetGraphic_);
}

} // namespace engine
