/*
 * Keeps the stack of panels to return to and re-opens them in reverse order. Panels are pushed
 * through SetPreviousPanel and popped through GetPreviousPanel, while allPanels serves to clear
 * the screen first. The stack holds handles, so a panel may be destroyed while it is still listed.
 */
#include "frontend/Menu/UIHistoryManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

void UIHistoryManager::Awake() {
    if (UIHistoryManager* live = Instance.Get().Get(); live && live != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance.Get() = this;
    previousPanels.clear();
}

void UIHistoryManager::OnDisable() {
    engine::Object::Destroy(&GetGameObject());
}

void UIHistoryManager::SetPreviousPanel(engine::GameObject& panel) {
    previousPanels.emplace_back(&panel);
}

engine::GameObject* UIHistoryManager::GetPreviousPanel() {
    while (!previousPanels.empty()) {
        engine::GameObject* top = previousPanels.back().Get();
        // The entry is removed before it is tested, so dead handles drop out: with A, B and a
        // destroyed C on top, the call returns B and leaves A.
        previousPanels.pop_back();
        if (top) return top;
    }
    return nullptr;
}

void UIHistoryManager::OpenBackPanel() {
    if (previousPanels.empty()) return;
    // Hiding comes before showing, because the popped panel may itself be in allPanels and would
    // otherwise be switched off again.
    disableAllPanels();
    if (engine::GameObject* panel = GetPreviousPanel()) panel->SetActive(true);
}

void UIHistoryManager::disableAllPanels() {
    for (const engine::Handle<engine::GameObject>& panel : allPanels)
        if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

std::int32_t UIHistoryManager::CurrentPanelsCount() {
    const UIHistoryManager* live = Instance.Get().Get();
    return live ? live->GetPanelsCount() : 0;
}

void UIHistoryManager::RegisterType() {
    auto t = engine::TypeRegistry::Register<UIHistoryManager, engine::Behaviour>(
        engine::detail::RegisteredName("UIHistoryManager"), "UIHistoryManager");
    TESS_FIELD(t, allPanels);
    TESS_METHOD(t, ClearUIHistoryList);
    TESS_METHOD(t, OpenBackPanel);
    TESS_METHOD(t, disableAllPanels);
}
