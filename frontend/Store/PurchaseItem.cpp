/*
 * Sells one item for gold when its button is clicked. OnEnable finds the button, subscribes the
 * purchase and hides the button if its weapon is already owned; OnDisable undoes the subscription.
 * A purchase checks the gold first, then branches by item type: counted items go through
 * GrantItem, while a weapon changes its lock state in the catalogue. The pop-up is optional
 * throughout, so a purchase completes even when none exists.
 */
#include "frontend/Store/PurchaseItem.h"

#include "frontend/Rewards/AcknowledegementController.h"

#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

using Quorvane::AcknowledegementController;
using Quorvane::ItemType;
using Quorvane::PlayerDataManager;
using Quorvane::WeaponState;

namespace {

AcknowledegementController* Popup() {
    // The first Get reads the shared instance handle and the second resolves it; callers test the
    // result for null.
    return AcknowledegementController::Instance.Get().Get();
}

/// The catalogue when it has weapon `id` (a designer's index outside it sells nothing).
Quorvane::InventoryListManager* CatalogueWith(std::int32_t id) {
    Quorvane::InventoryListManager* catalogue = Quorvane::InventoryListManager::Instance.Get();
    // In a catalogue of 10 weapons, ids 0 to 9 pass; -1, 10 or a missing catalogue give nullptr,
    // so callers need only one test.
    return catalogue && id >= 0 && id < catalogue->GetListCount() ? catalogue : nullptr;
}

} // namespace

void PurchaseItem::OnEnable() {
    // A button set by the designer wins; the component on this object is looked up only when none
    // is set.
    if (!thisButton.Get()) thisButton = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = thisButton.Get())
        click_ = button->onClick.Add(*this, &PurchaseItem::PurchaseOnInGameCurrency);
    WeaponsPurchase();
}

void PurchaseItem::OnDisable() {
    // Zero means no subscription is held, so a disable without a matching listener removes
    // nothing.
    if (engine::Button* button = thisButton.Get(); button && click_ != 0) button->onClick.Remove(click_);
    click_ = 0;
}

void PurchaseItem::WeaponsPurchase() {
    // PurchaseItemId is a catalogue index only for weapons, so other item types leave before it is
    // used.
    if (currentItem.CurrentItemType != ItemType::Weapon) return;
    Quorvane::InventoryListManager* catalogue = CatalogueWith(currentItem.PurchaseItemId);
    if (!catalogue || catalogue->GetWeaponLockState(currentItem.PurchaseItemId) != WeaponState::Unlock) return;
    if (engine::Button* button = thisButton.Get()) button->GetGameObject().SetActive(false);
}

void PurchaseItem::GrantItem(ItemType type, const char* suffix) {
    // Does not check the total itself: PurchaseOnInGameCurrency has already compared it with the
    // price.
    PlayerDataManager::SubtractGoldPoints(currentItem.PurchasePrice);
    PlayerDataManager::AddGamePlayItem(type, currentItem.RewardAmount);
    // The suffix carries its own leading space, so 5 grenades read "5 GRENADE".
    if (AcknowledegementController* popup = Popup())
        popup->ShowAcknowledegementPanel(type, std::to_string(currentItem.RewardAmount) + suffix);
}

void PurchaseItem::PurchaseOnInGameCurrency() {
    // A total equal to the price is enough: 100 gold buys an item priced 100, and 99 shows the
    // not-enough pop-up.
    if (PlayerDataManager::GetGoldPoints() < currentItem.PurchasePrice) {
        if (AcknowledegementController* popup = Popup()) popup->ShowNotEnough();
        return;
    }
    switch (currentItem.CurrentItemType) {
    case ItemType::Grenade:
        GrantItem(ItemType::Grenade, " GRENADE");
        return;
    case ItemType::Adernaline:
        GrantItem(ItemType::Adernaline, " ADERNALINE");
        return;
    case ItemType::Weapon: {
        Quorvane::InventoryListManager* catalogue = CatalogueWith(currentItem.PurchaseItemId);
        // Tested before any gold is taken, so an unknown weapon or one that is not locked costs
        // nothing. This also stops a second click from charging again for the same weapon.
        if (!catalogue || catalogue->GetWeaponLockState(currentItem.PurchaseItemId) != WeaponState::Lock) return;
        PlayerDataManager::SubtractGoldPoints(currentItem.PurchasePrice);
        catalogue->SetWeaponLockState(currentItem.PurchaseItemId, WeaponState::Unlock);
        if (AcknowledegementController* popup = Popup()) popup->ShowAcknowledegementPanel(currentItem.PurchaseItemId);
        // The weapon is now owned, so its button goes at once instead of at the next OnEnable.
        if (engine::Button* button = thisButton.Get()) button->GetGameObject().SetActive(false);
        return;
    }
    // Item types with no case here take no gold and grant nothing.
    default:
        return;
    }
}

void PurchaseItem::ItemInfo::RegisterType() {
    auto t = engine::TypeRegistry::Register<ItemInfo, engine::NoBase>(engine::detail::RegisteredName("ItemInfo"),
                                                                      "PurchaseItem.ItemInfo");
    TESS_FIELD(t, CurrentItemType);
    TESS_FIELD(t, PurchaseItemId);
    TESS_FIELD(t, PurchasePrice);
    TESS_FIELD(t, RewardAmount);
}

void PurchaseItem::RegisterType() {
    ItemInfo::RegisterType();
    auto t = engine::TypeRegistry::Register<PurchaseItem, engine::Behaviour>(
        engine::detail::RegisteredName("PurchaseItem"), "PurchaseItem");
    TESS_FIELD(t, currentItem);
    TESS_FIELD(t, thisButton);
    TESS_METHOD(t, PurchaseOnInGameCurrency);
    TESS_METHOD(t, WeaponsPurchase);
}
