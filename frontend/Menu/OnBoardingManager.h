#pragma once
// The first-game guidance: one guide arrow that moves from guided button to guided button (OnBoardingButton) until
// the last one is pressed. The first manager becomes instance and lives across scene loads; a later one destroys its
// own object at once. When the manager is switched off (destroyed after the last step, or at quit) the guidance is
// marked completed for the rest of the process.
//
// The daily reward screen drives the arrow too:
//
//   if (Quorvane::OnBoardingManager* guide = Quorvane::OnBoardingManager::instance.Get().Get()) {
//       guide->OnBoardingAnimationActivation(false);             // hide the arrow
//       if (engine::GameObject* main = guide->MainMenuPanel.Get()) main->SetActive(true);
//       if (guide->menuOnBoarding.Get()->ProgressCounter == 1) guide->OnBoardingAnimationActivation(true);
//   }

#include "frontend/Menu/MenuOnBoarding.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <string>

namespace Quorvane {

class OnBoardingManager : public engine::Behaviour {
public:
    /// The live manager of the current engine; empty when none lives.
    static inline engine::PerEngine<engine::Handle<OnBoardingManager>> instance;

    /// The arrow: designer-set as the template, replaced at start by the live copy made from it.
    engine::Handle<engine::Transform> arrow;
    /// The main panel, set by the menu's UIManager.
    engine::Handle<engine::GameObject> MainMenuPanel;
    /// The steps (designer).
    engine::AssetRef<MenuOnBoarding> menuOnBoarding;

    /// Takes instance and keeps the object across loads (or destroys this duplicate's object).
    void Awake() override;
    /// Unless the guidance is completed, replaces the arrow's template by a hidden live copy.
    void Start() override;
    /// Marks the guidance completed: step 1 done when step 0 is, every step from 2 on not done.
    void OnDisable() override;

    /// Shows or hides the arrow (scale 1); hiding also puts it back under the manager's object.
    void OnBoardingAnimationActivation(bool status);
    /// Marks the current step done and reports it; `isCompleted` then destroys the manager. Nothing when the
    /// current step is already done.
    void SetOnBoardingProgress(bool isCompleted);
    /// Reports "<prefix><screenId>" to the analytics relay, when one exists.
    void ScreenOnBoarding(const std::string& prefix, std::int32_t screenId);

    /// The steps asset; nullptr when unset.
    MenuOnBoarding* Steps() const { return menuOnBoarding.Get(); }
    /// The live manager's guidance is running (a manager lives and its guidance is not completed).
    static OnBoardingManager* Running();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    bool duplicate_ = false;
};

} // namespace Quorvane
