#include "platform/ui/controls/Toggle.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/controls/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->allowSwitchOff) return; // the group keeps one toggle on
    isOn_ = on;
    if (on && group) group->NotifyToggleOn(*this);
    UpdateGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* group = group_.Get()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Toggle, Selectable, Engine::UI);
    // Plain members: SetIsOn and SetGroup act on the group, which during a copy is still the original's until the
    // references are remapped. Awake joins the group; OnEnable shows the graphic.
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic_);
    t.Field("group", &Toggle::group_);
}

} // namespace engine
