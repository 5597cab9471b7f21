#pragma once
// A store button that buys with gold: grenades, adrenaline shots or a locked weapon. Too little gold shows the
// not-enough pop-up and changes nothing; a purchase is confirmed with the reward pop-up. A weapon button whose
// weapon is already unlocked hides itself.

#include "gamedata/records/GameDataEnums.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/controls/Button.h"

#include <cstdint>
#include <string>

class PurchaseItem : public engine::Behaviour {
public:
    /// What the button sells.
    struct ItemInfo {
        Quorvane::ItemType CurrentItemType = Quorvane::ItemType::None;
        std::int32_t PurchaseItemId = 0; ///< catalogue index of a weapon
        std::int32_t PurchasePrice = 0;  ///< gold
        std::int32_t RewardAmount = 0;   ///< items

        static void RegisterType();
    };

    ItemInfo currentItem;                      ///< designer-set
    engine::Handle<engine::Button> thisButton; ///< the button it sits on (taken from its object when unset)

    /// Adds the purchase to its button's clicks and hides a button that sells an unlocked weapon.
    void OnEnable() override;
    /// Removes the click listener added at run time.
    void OnDisable() override;

    /// The button's click: buys when the gold total reaches the price.
    void PurchaseOnInGameCurrency();
    /// Hides the button when it sells a weapon that is already unlocked.
    void WeaponsPurchase();

    static void RegisterType();

private:
    void GrantItem(Quorvane::ItemType type, const char* suffix);

    engine::SubscriptionId click_ = 0;
};
