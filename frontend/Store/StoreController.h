#pragma once
// The gold store's tabs: each opening starts on the default panel with tab 0 selected; the tab buttons and their
// selectors are recoloured as tabs change. The grenade, adrenaline and gold buttons of the offers call the rest.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

class StoreController : public engine::Behaviour {
public:
    // Designer-set.
    engine::Handle<engine::GameObject> defaultPanel;
    std::vector<engine::Handle<engine::GameObject>> storePanels;
    /// Objects whose images are recoloured: the selector under each tab, and each tab's button.
    std::vector<engine::Handle<engine::GameObject>> buttonSelectors, buttons;
    engine::Color buttonSelectedColor = engine::Color::White();
    engine::Color buttonDeselectedColor = engine::Color::Gray();

    // Run-time.
    engine::Handle<engine::GameObject> currentPanel, currentButtonSelector, currentButton;

    /// Hides every store panel and shows the default one; with no panel current, the default panel becomes current
    /// and tab 0 is selected.
    void OnEnable() override;
    /// Forgets the current panel, so the next opening starts on the default panel and tab 0.
    void OnDisable() override;

    /// Hides the current panel when it is not storePanels[index]; shows storePanels[index] and makes it current.
    void switchPanel(std::int32_t index);
    /// The previous selector takes the deselected colour, buttonSelectors[index] the selected one.
    void SetButtonSelector(std::int32_t index);
    /// As SetButtonSelector over `buttons`.
    void SetButtonColor(std::int32_t index);
    /// Adds `amount` grenades to the player's items.
    void SetGenerade(std::int32_t amount);
    /// Adds `amount` adrenaline shots to the player's items.
    void SetAndernaline(std::int32_t amount);
    /// Takes `amount` gold (the result is not used: too little gold leaves the total as it was).
    void DeductGold(std::int32_t amount);
    /// Opens an http or https address in the device's browser; anything else is refused and logged.
    void OpenURL(const std::string& url);

    static void RegisterType();

private:
    static void Recolour(const std::vector<engine::Handle<engine::GameObject>>& objects, std::int32_t index,
                         engine::Handle<engine::GameObject>& current, const engine::Color& selected,
                         const engine::Color& deselected);
};
