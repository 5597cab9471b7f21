/*
 * Shows one panel over or instead of another and records the panel left behind. At turns an index
 * into a panel or nullptr, and the three moves each end in Push, so a later back step can find the
 * old panel.
 */
#include "frontend/Menu/PanelSwitch.h"

#include "frontend/Menu/UIHistoryManager.h"

#include "platform/core/Transform.h"

namespace Quorvane::PanelSwitch {

engine::GameObject* At(const PanelList& panels, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= panels.size()) return nullptr;
    return panels[static_cast<std::size_t>(index)].Get();
}

void Push(engine::GameObject* panel) {
    if (!panel) return;
    if (UIHistoryManager* history = UIHistoryManager::Instance.Get().Get()) history->SetPreviousPanel(*panel);
}

void OpenOver(engine::GameObject& next, engine::GameObject* current) {
    next.SetActive(true);
    Push(current);
}

void OpenCopy(const engine::GameObject& next, engine::GameObject* current) {
    engine::Transform* parent = current ? current->GetTransform().GetParent() : nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(next, parent);
    copy->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    copy->SetActive(true);
    // The parent was read from current above; hiding current afterwards does not affect where the
    // copy hangs. With no current panel, the copy gets a null parent.
    if (current) current->SetActive(false);
    Push(current);
}

void SwitchTo(engine::GameObject& next, engine::GameObject* current) {
    next.SetActive(true);
    if (current) current->SetActive(false);
    Push(current);
}

} // namespace Quorvane::PanelSwitch
