#pragma once
// The back stack of the current scene's menu panels. The first manager of a scene takes Instance; a second one in
// the same scene destroys its own object. When the manager is switched off it destroys its own object, so the next
// scene's manager takes the place.
//
//   // a panel opening another one over itself:
//   next->SetActive(true);
//   if (UIHistoryManager* history = UIHistoryManager::Instance.Get().Get()) history->SetPreviousPanel(*self);
//   // back:
//   history->OpenBackPanel();   // hides every panel of allPanels, then shows the popped one

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

class UIHistoryManager : public engine::Behaviour {
public:
    /// The live manager of the current engine; empty when none lives (a destroyed one reads empty).
    static inline engine::PerEngine<engine::Handle<UIHistoryManager>> Instance;

    /// The back stack, top at the end; emptied when the manager is created.
    std::vector<engine::Handle<engine::GameObject>> previousPanels;
    /// Every panel of the scene (designer); all are hidden before a panel is re-opened from the stack.
    std::vector<engine::Handle<engine::GameObject>> allPanels;

    /// Takes Instance (or destroys this duplicate's object) and empties the stack.
    void Awake() override;
    /// Destroys the manager's own object (the stack belongs to its scene).
    void OnDisable() override;

    /// Pushes `panel` on the stack.
    void SetPreviousPanel(engine::GameObject& panel);
    /// Pops the top panel; nullptr when the stack is empty. A panel destroyed since it was pushed is dropped and
    /// the next one is taken.
    engine::GameObject* GetPreviousPanel();
    /// The number of panels on the stack.
    std::int32_t GetPanelsCount() const { return static_cast<std::int32_t>(previousPanels.size()); }
    /// Empties the stack.
    void ClearUIHistoryList() { previousPanels.clear(); }
    /// With a non-empty stack: hides every panel of allPanels, then pops the top panel and shows it. Nothing when
    /// the stack is empty.
    void OpenBackPanel();
    /// Hides every set entry of allPanels.
    void disableAllPanels();

    /// The live manager's stack size, 0 when there is no manager.
    static std::int32_t CurrentPanelsCount();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};
