#pragma once
// One menu panel: opening further panels by index, going back (also on the device's back key, reported as
// Escape), its title, the menu's 3D character and background, the ads shown with some panels, and the first-game
// path of the play button. Panels are recognised by their object names (kMainMenu, kStore, kInventory, kQuit).
//
// nextPanels entry 5 is the quit prompt (opened by back on an empty stack), entry 6 the panel the first game goes
// to. An index is valid when it is >= 0, below the list's length and the entry is set.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UIPanelController : public engine::Behaviour {
public:
    static constexpr std::string_view kMainMenu = "Main Menu Canvas";
    static constexpr std::string_view kStore = "Store Canvas";
    static constexpr std::string_view kInventory = "Inventory Canvas";
    static constexpr std::string_view kQuit = "Quit Canvas";
    /// The panelName that also shows an interstitial when the panel is enabled.
    static constexpr std::string_view kQuitPanelName = "Quit Panel";
    static constexpr std::int32_t kQuitPromptIndex = 5;
    static constexpr std::int32_t kFirstGameIndex = 6;

    std::string panelName;                                      ///< the title (designer)
    engine::Handle<engine::Text> panelNameText;                 ///< the title label (designer)
    std::vector<engine::Handle<engine::GameObject>> nextPanels; ///< panels opened by index (designer)
    engine::Handle<engine::GameObject> backButton;              ///< hidden on the main panel (designer)
    engine::Handle<engine::GameObject> topIconCanvas;           ///< the top bar, shown with every panel (designer)
    engine::Handle<engine::GameObject> mainMenuPlayer;          ///< the 3D character behind the menu (designer)
    engine::Handle<engine::GameObject> menuBackground;          ///< the 3D background behind the menu (designer)
    engine::Handle<engine::GameObject> currentPanel;            ///< this panel's own object, set when enabled

    /// The quit panel's interstitial and medium rectangle, the back button, the stack (emptied on the main panel),
    /// the top bar, the title and the 3D scenery.
    void OnEnable() override;
    /// Hides the 3D character on the main panel, shows the background only for the inventory, hides the panel.
    void OnDisable() override;
    /// The back key runs OpenBackPanel.
    void Update() override;

    /// Shows nextPanels[index] over this panel and pushes this panel.
    void ChangePanel(std::int32_t index);
    /// Shows a new copy of nextPanels[index] beside this panel, hides and pushes this panel.
    void ChangePanelAndDisableCurrentPanel(std::int32_t index);
    /// The play and panel buttons: the first game's path for index 0, then this panel hides itself and, for a
    /// valid index, every panel of the scene is hidden, nextPanels[index] shown and this panel pushed.
    void ChangePanelAndDisableCurrentPanelSwitch(std::int32_t index);
    /// Back: with an empty stack the quit prompt; else every panel hidden and the popped one shown.
    void OpenBackPanel();
    /// The settings record's current level = highest completed level number + 1.
    void SetCurrentLevel();
    /// A level button: see the level select's ProgressTracker::SetSelectedLevel (without the highlight).
    void SetSelectedLevel(std::int32_t LevelNo);
    void OpenURL(const std::string& url);
    void QuitGame();
    /// Both log an error and report "Rewarded"; nothing else.
    void RewardedAD();
    void FreeGold();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    bool IsNamed(std::string_view name) const { return GetGameObject().GetName() == name; }
};
