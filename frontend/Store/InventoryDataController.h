#pragma once
// The weapon inventory screen of the menu: a card per catalogue weapon, the chosen weapon's name, category, five
// stat bars and its turning model, and one of three buttons by the weapon's lock state (buy while locked, try
// while lent, battle once unlocked). Choosing an unlocked weapon makes it the weapon taken into the next level.

#include "frontend/Store/MenuModels.h"

#include "gamedata/records/InventoryEquippedWeapon.h"
#include "gamedata/records/InventoryList.h"
#include "gamedata/records/Weapon.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class InventoryDataController : public engine::Behaviour {
public:
    // Designer-set.
    engine::AssetRef<Quorvane::InventoryEquippedWeapon> equippedWeapon; ///< the weapon taken into the next level
    engine::AssetRef<Quorvane::InventoryList> InventoryList;            ///< the catalogue walked when opened
    engine::Handle<engine::Text> weaponNameText, weaponCategoryText;
    engine::Handle<engine::Text> DamageText, DispersionText, DistanceText, AmmoText, FireRateText;
    engine::Handle<engine::Image> damageImage, dispersionImage, distanceImage, ammoImage, fireRateImage;
    /// Where the model is placed when the screen opens, and when a weapon is chosen.
    engine::Handle<engine::GameObject> weaponSpawnPoint, weaponReSpawnPoint;
    engine::AssetRef<MenuModels> menuModels;
    engine::Handle<engine::GameObject> buyButton, tryButton, battleButton;
    /// One card per catalogue weapon, in catalogue order; each card's child 2 is its border image.
    std::vector<engine::Handle<engine::GameObject>> weaponPanels;
    float weaponScale = 1.0f;

    // Run-time.
    engine::Handle<engine::GameObject> currentWeapon; ///< the model shown (owned by the screen)
    engine::Handle<engine::GameObject> currentBorder; ///< the border highlighted
    bool rotateWeapon = false;

    /// The custom-data keys of the five stats, in the order of the texts and bars.
    static constexpr std::array<std::string_view, 5> kStatKeys{"Damage", "Dispersion", "Distance", "Ammo", "FireRate"};

    /// Each opening: catalogue weapon 0 becomes the equipped one, with its border, button, stats and model.
    void OnEnable() override;
    /// After the first opening: the current border and card 0's border turn yellow.
    void Start() override;
    /// The shown model goes with the screen.
    void OnDisable() override;

    /// A weapon card was tapped: its model, stats, border and button; an unlocked weapon becomes the equipped one.
    void SetWeaponData(std::int32_t weaponID);
    /// Hides the banner and shows the medium rectangle, when an ads manager exists.
    void InventoryBattleButton();
    /// Hides the banner, when an ads manager exists.
    void CloseInventory();
    /// The catalogue weapon at `weaponID` (through the inventory list manager); nullptr without one.
    Quorvane::Weapon* GetWeapon(std::int32_t weaponID) const;
    /// Colours the current border and card 0's border yellow.
    void HighlightWeapon();
    /// The previous border turns white; card `weaponID`'s border turns yellow and becomes the current one.
    void setBorder(std::int32_t weaponID);
    /// Shows buy for a locked weapon, battle for an unlocked one, try for one on try; hides the other two.
    void activateButton(const Quorvane::Weapon* weapon);
    /// The steps of each opening (see OnEnable); nothing without the equipped-weapon asset.
    void openDefaultData();

    /// A stat of an item: its integer custom value under `key`; 0 when the item lacks it or is no inventory item.
    static std::int32_t ReadStat(const engine::DataAsset* item, std::string_view key);

    static void RegisterType();

private:
    void ShowItem(const engine::DataAsset* item);
    void ShowModel(const Quorvane::Weapon& weapon, const engine::Handle<engine::GameObject>& point);
    void DestroyModel();
    engine::Image* BorderOf(std::int32_t index) const;
};
