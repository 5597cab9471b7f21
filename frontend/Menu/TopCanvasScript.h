#pragma once
// The top bar shared by the menu panels: panel switching, back (an interstitial and then quitting when there is
// nothing to go back to), share, rate and quit. The first bar of a scene takes Instance; a later one destroys its
// object. Every panel writes itself into currentPanel when it is enabled.

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

class TopCanvasScript : public engine::Behaviour {
public:
    /// The live top bar of the current engine; empty when none lives.
    static inline engine::PerEngine<engine::Handle<TopCanvasScript>> Instance;

    /// Panels the bar opens by index (designer).
    std::vector<engine::Handle<engine::GameObject>> nextPanels;
    /// The panel currently shown.
    engine::Handle<engine::GameObject> currentPanel;
    /// The game's store page, opened by RateUS (designer).
    std::string storePageUrl;

    /// Takes Instance (or destroys this duplicate's object).
    void Awake() override;

    /// Valid index: shows nextPanels[index] over the current panel and pushes the current panel.
    void ChangePanel(std::int32_t index);
    /// Valid index: shows a new copy of nextPanels[index] beside the current panel, hides and pushes the current one.
    void ChangePanelAndDisableCurrentPanel(std::int32_t index);
    /// Hides the bar itself; valid index: shows nextPanels[index], hides and pushes the current panel.
    void ChangePanelAndDisableCurrentPanelSwitch(std::int32_t index);
    /// Back: the previous panel; with an empty stack an interstitial whose close quits ("AdIntertialShown" = 3), or
    /// quitting at once when none can be shown.
    void OpenBackPanel();
    /// Quits the application (also when a pending quit's interstitial closes).
    void QuidGame();
    /// Shares the game's title through the device's share function.
    void ShareUS();
    /// Opens the game's store page.
    void RateUS();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};
