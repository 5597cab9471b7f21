/*
 * Drives the weapon screen from two sources: the InventoryList asset, walked on opening to find
 * the equipped item's card, and InventoryListManager, asked for a weapon by index. Opening and
 * tapping a card follow similar steps: pick a weapon, set border and buttons, fill in the stats,
 * then place a model. The equipped-weapon asset carries the choice out of the screen, while
 * currentWeapon and currentBorder remember what has to be undone at the next choice. A card's
 * position in weaponPanels must equal the weapon's catalogue index, because one number serves for
 * both.
 */
#include "frontend/Store/InventoryDataController.h"

#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/settings/GameLinks.h"
#include "level/FrontendLinks.h"
#include "weapons/Inventory/InventoryItem.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/ui/HandleSetters.h"

#include <string>

namespace {

using Quorvane::GameLinks;
using Quorvane::ILevelAds;
using Quorvane::Weapon;
using Quorvane::WeaponState;
using VeloranFPSRuntime::InventoryModules::InventoryItem;

void SetFill(const engine::Handle<engine::Image>& image, float amount) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(amount);
}

} // namespace

// A null item fails the cast like one of another type, so both read as 0 and callers need no check
// of their own.
std::int32_t InventoryDataController::ReadStat(const engine::DataAsset* item, std::string_view key) {
    const auto* inventoryItem = dynamic_cast<const InventoryItem*>(item);
    if (!inventoryItem) return 0;
    return inventoryItem->TryGetInteger(std::string(key)).value_or(0);
}

Weapon* InventoryDataController::GetWeapon(std::int32_t weaponID) const {
    Quorvane::InventoryListManager* manager = Quorvane::InventoryListManager::Instance.Get();
    // A card or index outside the catalogue shows nothing rather than failing the tap.
    if (!manager || weaponID < 0 || weaponID >= manager->GetListCount()) return nullptr;
    return manager->GetWeapon(weaponID);
}

void InventoryDataController::OnEnable() {
    openDefaultData();
}

void InventoryDataController::Start() {
    HighlightWeapon();
}

void InventoryDataController::OnDisable() {
    DestroyModel();
}

// Runs on each opening, so an earlier choice of weapon is replaced by weapon 0. With no weapon 0
// the equipped item is cleared to null.
void InventoryDataController::openDefaultData() {
    Quorvane::InventoryEquippedWeapon* equipped = equippedWeapon.Get();
    if (!equipped) return;
    Weapon* first = GetWeapon(0);
    equipped->SetEquippableWeapon(first ? first->WeaponItem.Get() : nullptr);
    const Quorvane::InventoryList* list = InventoryList.Get();
    if (!list) return;
    for (std::size_t index = 0; index < list->weapons.size(); ++index) {
        const Weapon* weapon = list->weapons[index].Get();
        // Matches by item, not by index, because the list asset and the manager are reached
        // separately. The first match supplies the card index and ends the walk.
        if (!weapon || weapon->WeaponItem.Get() != equipped->GetEquippableWeapon()) continue;
        setBorder(static_cast<std::int32_t>(index));
        activateButton(weapon);
        ShowItem(equipped->GetEquippableWeapon());
        // The model is weapon 0's: the equipped item is always weapon 0's here.
        if (first) ShowModel(*first, weaponSpawnPoint);
        rotateWeapon = true;
        break;
    }
}

void InventoryDataController::SetWeaponData(std::int32_t weaponID) {
    // Comes first, before the id is checked, so a tap on an unknown id still removes the old
    // model. ShowModel only records the new one and would lose track of a model left standing.
    DestroyModel();
    Weapon* weapon = GetWeapon(weaponID);
    // Called even when weapon is null, which hides all three buttons.
    activateButton(weapon);
    setBorder(weaponID);
    if (!weapon) return;
    // A locked or lent weapon can be looked at, but the equipped one stays as it was.
    if (weapon->WeaponState == WeaponState::Unlock)
        if (Quorvane::InventoryEquippedWeapon* equipped = equippedWeapon.Get())
            equipped->SetEquippableWeapon(weapon->WeaponItem.Get());
    ShowItem(weapon->WeaponItem.Get());
    ShowModel(*weapon, weaponReSpawnPoint);
}

void InventoryDataController::ShowItem(const engine::DataAsset* item) {
    // Texts, bars and kStatKeys are parallel: entry i of each belongs to the same stat, so a new
    // or moved stat must change in all three.
    const std::array<const engine::Handle<engine::Text>*, 5> texts{&DamageText, &DispersionText, &DistanceText,
                                                                   &AmmoText, &FireRateText};
    const std::array<const engine::Handle<engine::Image>*, 5> bars{&damageImage, &dispersionImage, &distanceImage,
                                                                   &ammoImage, &fireRateImage};
    for (std::size_t i = 0; i < kStatKeys.size(); ++i) {
        const std::int32_t value = ReadStat(item, kStatKeys[i]);
        SetText(*texts[i], std::to_string(value));
        // Stats are taken on a scale of 100: a value of 75 is written as "75" and fills the bar to
        // 0.75. Dividing by a float keeps the fraction that integer division would drop.
        SetFill(*bars[i], static_cast<float>(value) / 100.0f);
    }
    // Anything that is no InventoryItem, null included, blanks the name and category instead of
    // keeping the previous weapon's.
    const auto* inventoryItem = dynamic_cast<const InventoryItem*>(item);
    SetText(weaponNameText, inventoryItem ? inventoryItem->GetItemName() : std::string());
    SetText(weaponCategoryText, inventoryItem ? inventoryItem->GetItemType() : std::string());
}

// Any model already shown must be destroyed beforehand, since currentWeapon is simply overwritten.
// SetWeaponData does that itself; for an opening, OnDisable has done it when the screen last
// closed.
void InventoryDataController::ShowModel(const Weapon& weapon, const engine::Handle<engine::GameObject>& point) {
    const MenuModels* models = menuModels.Get();
    const engine::GameObject* model = models ? models->GetModel(weapon.MenuModelNumber) : nullptr;
    engine::GameObject* parent = point.Get();
    if (!model || !parent) return;
    engine::Transform& at = parent->GetTransform();
    // The copy becomes a child of the spawn point and takes its position, but keeps the rotation
    // of the source model.
    engine::GameObject* made =
        engine::GameObject::Instantiate(*model, at.GetPosition(), model->GetTransform().GetRotation(), &at);
    if (!made) return;
    made->GetTransform().SetLocalScale(engine::Vector3(weaponScale, weaponScale, weaponScale));
    currentWeapon = made;
}

// Clearing the handle at once makes a second call harmless, for example when the screen closes
// with no model shown.
void InventoryDataController::DestroyModel() {
    if (engine::GameObject* shown = currentWeapon.Get()) engine::Object::Destroy(shown);
    currentWeapon = nullptr;
}

engine::Image* InventoryDataController::BorderOf(std::int32_t index) const {
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= weaponPanels.size()) return nullptr;
    const engine::GameObject* card = weaponPanels[static_cast<std::size_t>(index)].Get();
    if (!card) return nullptr;
    const engine::Transform* border = card->GetTransform().GetChild(2);
    return border ? border->GetGameObject().GetComponent<engine::Image>() : nullptr;
}

void InventoryDataController::setBorder(std::int32_t weaponID) {
    // The old border is whitened before the new one is coloured, so tapping the same card twice
    // still leaves it yellow.
    if (engine::GameObject* previous = currentBorder.Get())
        if (auto* image = previous->GetComponent<engine::Image>()) image->color = engine::Color::White();
    engine::Image* border = BorderOf(weaponID);
    if (!border) return;
    border->color = engine::Color::Yellow();
    currentBorder = &border->GetGameObject();
}

// Only colours are set; currentBorder is not moved. When the opening matched index 0, both steps
// touch the same border.
void InventoryDataController::HighlightWeapon() {
    if (engine::GameObject* current = currentBorder.Get())
        if (auto* image = current->GetComponent<engine::Image>()) image->color = engine::Color::Yellow();
    if (engine::Image* first = BorderOf(0)) first->color = engine::Color::Yellow();
}

void InventoryDataController::activateButton(const Weapon* weapon) {
    // Everything is switched off first, so at most one button is visible afterwards, and a null
    // weapon leaves none.
    SetActive(buyButton, false);
    SetActive(tryButton, false);
    SetActive(battleButton, false);
    if (!weapon) return;
    switch (weapon->WeaponState) {
    case WeaponState::Lock:
        SetActive(buyButton, true);
        break;
    case WeaponState::Unlock:
        SetActive(battleButton, true);
        break;
    case WeaponState::Try:
        SetActive(tryButton, true);
        break;
    }
}

void InventoryDataController::InventoryBattleButton() {
    if (ILevelAds* ads = GameLinks::Find<ILevelAds>()) {
        // The current banner is hidden before the medium rectangle is requested.
        ads->HideBanner();
        ads->ShowAdmobBanner(Quorvane::BannerAdType::MEDIUM_RECTANGE, 1);
    }
}

void InventoryDataController::CloseInventory() {
    if (ILevelAds* ads = GameLinks::Find<ILevelAds>()) ads->HideBanner();
}

void InventoryDataController::RegisterType() {
    // The run-time fields currentWeapon, currentBorder and rotateWeapon are left out of the
    // registration; the fields listed are the designer-set ones.
    auto t = engine::TypeRegistry::Register<InventoryDataController, engine::Behaviour>(
        engine::detail::RegisteredName("InventoryDataController"), "InventoryDataController");
    TESS_FIELD(t, equippedWeapon);
    TESS_FIELD(t, InventoryList);
    TESS_FIELD(t, weaponNameText);
    TESS_FIELD(t, weaponCategoryText);
    TESS_FIELD(t, DamageText);
    TESS_FIELD(t, DispersionText);
    TESS_FIELD(t, DistanceText);
    TESS_FIELD(t, AmmoText);
    TESS_FIELD(t, FireRateText);
    TESS_FIELD(t, damageImage);
    TESS_FIELD(t, dispersionImage);
    TESS_FIELD(t, distanceImage);
    TESS_FIELD(t, ammoImage);
    TESS_FIELD(t, fireRateImage);
    TESS_FIELD(t, weaponSpawnPoint);
    TESS_FIELD(t, weaponReSpawnPoint);
    TESS_FIELD(t, menuModels);
    TESS_FIELD(t, buyButton);
    TESS_FIELD(t, tryButton);
    TESS_FIELD(t, battleButton);
    TESS_FIELD(t, weaponPanels);
    TESS_FIELD(t, weaponScale);
    TESS_METHOD(t, SetWeaponData);
    TESS_METHOD(t, InventoryBattleButton);
    TESS_METHOD(t, CloseInventory);
    TESS_METHOD(t, HighlightWeapon);
    TESS_METHOD(t, setBorder);
    TESS_METHOD(t, openDefaultData);
}
