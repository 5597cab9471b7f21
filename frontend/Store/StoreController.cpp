/*
 * Runs the store's tabs and passes the offer buttons' effects on to the player's data. The current
 * panel, selector and button are each remembered, so a change touches only the old and the new
 * object. Panels and colours are separate calls: switchPanel does not recolour, so a tab change
 * needs SetButtonSelector and SetButtonColor as well. OnDisable clears the current panel, which is
 * what makes the next OnEnable select tab 0.
 */
#include "frontend/Store/StoreController.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/ui/graphics/Image.h"

namespace {

// Accepts a null object, which lets Recolour pass the current handle before anything has been
// selected.
void Paint(const engine::GameObject* object, const engine::Color& colour) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->color = colour;
}

} // namespace

void StoreController::OnEnable() {
    for (const auto& panel : storePanels)
        if (engine::GameObject* go = panel.Get()) go->SetActive(false);
    // Shown after the loop, because the default panel may itself be one of the panels just hidden.
    if (engine::GameObject* panel = defaultPanel.Get()) panel->SetActive(true);
    // Only the panel is forgotten on disable. The old button and selector stay remembered, so
    // selecting tab 0 can still give them back their deselected colour.
    if (!currentPanel.Get()) {
        currentPanel = defaultPanel;
        SetButtonSelector(0);
        SetButtonColor(0);
    }
}

void StoreController::OnDisable() {
    currentPanel = nullptr;
}

void StoreController::switchPanel(std::int32_t index) {
    // An index outside the list leaves the current panel showing.
    if (index < 0 || static_cast<std::size_t>(index) >= storePanels.size()) return;
    engine::GameObject* next = storePanels[static_cast<std::size_t>(index)].Get();
    engine::GameObject* current = currentPanel.Get();
    // Choosing the panel that is already open does not switch it off and on again.
    if (current && current != next) current->SetActive(false);
    if (next) next->SetActive(true);
    // An empty entry makes the current panel null, after the previous one has been hidden.
    currentPanel = next;
}

void StoreController::Recolour(const std::vector<engine::Handle<engine::GameObject>>& objects, std::int32_t index,
                               engine::Handle<engine::GameObject>& current, const engine::Color& selected,
                               const engine::Color& deselected) {
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return;
    // The old object is painted first. When the same tab is chosen twice, both paints hit one
    // object and the selected colour must come last. Going from tab 0 to tab 2 greys 0, then
    // lights 2, with the default colours.
    Paint(current.Get(), deselected);
    // `current` is a reference to the caller's member, so this assignment is what the next call
    // will deselect.
    current = objects[static_cast<std::size_t>(index)];
    Paint(current.Get(), selected);
}

void StoreController::SetButtonSelector(std::int32_t index) {
    Recolour(buttonSelectors, index, currentButtonSelector, buttonSelectedColor, buttonDeselectedColor);
}

void StoreController::SetButtonColor(std::int32_t index) {
    Recolour(buttons, index, currentButton, buttonSelectedColor, buttonDeselectedColor);
}

void StoreController::SetGenerade(std::int32_t amount) {
    // Adds the items without taking gold; payment is the separate DeductGold call.
    Quorvane::PlayerDataManager::AddGamePlayItem(Quorvane::ItemType::Grenade, amount);
}

void StoreController::SetAndernaline(std::int32_t amount) {
    Quorvane::PlayerDataManager::AddGamePlayItem(Quorvane::ItemType::Adernaline, amount);
}

void StoreController::DeductGold(std::int32_t amount) {
    Quorvane::PlayerDataManager::SubtractGoldPoints(amount);
}

void StoreController::OpenURL(const std::string& url) {
    engine::Device::OpenUrl(url);
}

void StoreController::RegisterType() {
    auto t = engine::TypeRegistry::Register<StoreController, engine::Behaviour>(
        engine::detail::RegisteredName("StoreController"), "StoreController");
    TESS_FIELD(t, defaultPanel);
    TESS_FIELD(t, storePanels);
    TESS_FIELD(t, buttonSelectors);
    TESS_FIELD(t, buttons);
    TESS_FIELD(t, buttonSelectedColor);
    TESS_FIELD(t, buttonDeselectedColor);
    TESS_METHOD(t, switchPanel);
    TESS_METHOD(t, SetButtonSelector);
    TESS_METHOD(t, SetButtonColor);
    TESS_METHOD(t, SetGenerade);
    TESS_METHOD(t, SetAndernaline);
    TESS_METHOD(t, DeductGold);
    TESS_METHOD(t, OpenURL);
}
