#include "platform/ui/controls/ToggleGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/controls/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::GetToggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetActiveToggle() const {
    for (Toggle* t : GetToggles())
        if (t->GetIsOn()) return t;
    return nullptr;
}

void ToggleGroup::Start() {
    const std::vector<Toggle*> toggles = GetToggles();
    if (!allowSwitchOff && !toggles.empty() && !AnyTogglesOn()) toggles.front()->SetIsOn(true);
}

void ToggleGroup::Register(Toggle& toggle) {
    const bool known =
        std::any_of(toggles_.begin(), toggles_.end(), [&](const Handle<Toggle>& h) { return h.Get() == &toggle; });
    if (!known) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& on) {
    for (Toggle* t : GetToggles())
        if (t != &on && t->isOn_) {
            // Switching off on the group's behalf: the "keep one on" rule does not apply here.
            t->isOn_ = false;
            t->UpdateGraphic();
            t->onValueChanged.Raise(false);
        }
}

void ToggleGroup::RegisterType() {
    // The toggles are not stored here: each toggle names its group, and joins it when it wakes.
    auto t = TESS_REGISTER_TYPE(ToggleGroup, Behaviour, Engine::UI);
    TESS_FIELD(t, allowSwitchOff);
}

} // namespace engine
