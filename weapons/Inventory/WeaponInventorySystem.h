#pragma once
// The player's weapon inventory: a group inventory with options, the weapon chosen in the menus placed into group
// "Rifle", slot "Rifle Key" when it is created, first-person objects made in advance, and scrolling through the
// slots with the "Scroll Inventory Items" action. Grenade, melee and loot code find it on or above themselves.

#include "weapons/Inventory/GroupInventorySystem.h"

#include "foundation/Collections/SerializableHashSet.h"

#include "gamedata/records/InventoryEquippedWeapon.h"

#include <cstdint>

namespace VeloranFPSRuntime::InventoryModules {

class WeaponInventorySystem : public GroupInventorySystem {
public:
    /// Behaviour flags.
    enum class Options : std::int32_t {
        None = 0,
        OnlyUniqueItem = 1,
        CreateAllEquppableItemsOnAwake = 4,
        DisposeEquppableItemAfterToss = 8,
        Everything = -1,
    };

    /// Group names that scrolling passes over, stored as the list `keys`.
    class IgnoreGroups : public CoreModules::Serialization::Collections::SerializableHashSet<std::string> {
    public:
        static void RegisterType();
    };

    /// The group and slot the chosen weapon goes into.
    static constexpr const char* kChosenWeaponGroup = "Rifle";
    static constexpr const char* kChosenWeaponSlot = "Rifle Key";

    // Designer-set.
    Options options = Options::OnlyUniqueItem;
    /// Items whose first-person objects are made at creation when CreateAllEquppableItemsOnAwake is off.
    std::vector<engine::AssetRef<EquippableItem>> initOnAwake;
    /// Scroll through the slots every frame.
    bool scrollItems = false;
    /// A scroll value must exceed this in absolute size to step.
    float scrollSensitivity = 0.5f;
    IgnoreGroups ignoreGroups;
    /// The shared record of the weapon chosen in the menus.
    engine::AssetRef<Quorvane::InventoryEquippedWeapon> inventoryWeapon;

    /// The base creation, then the chosen weapon into "Rifle" / "Rifle Key", the objects made in advance and the
    /// key list.
    void Awake() override;
    /// Subscribes the toss and hide actions.
    void OnEnable() override;
    /// Unsubscribes them (and stops the flows).
    void OnDisable() override;
    /// One scroll step while scrollItems is set.
    void Update() override;

    /// With OnlyUniqueItem, an item already held is refused; otherwise the group inventory's AddItem.
    bool AddItem(InventoryItem* item) override;
    /// With DisposeEquppableItemAfterToss, an equippable item's cached object is destroyed and uncached first.
    bool RemoveItem(InventoryItem* item) override;
    /// One scroll step: the next (or previous) key with wrap-around whose slot lies in a group not ignored.
    virtual void OnScrollItemProcessing();

    Options GetOptions() const { return options; }
    void SetOptions(Options value) { options = value; }
    bool HasOption(Options flag) const;
    /// The chosen weapon as read at creation, or nullptr.
    EquippableItem* GetEquippedWeapon() const { return equippedWeapon.Get(); }
    const std::vector<std::string>& GetSortedInputActionKeys() const { return sortedInputActionKeys; }

    static void RegisterType();

private:
    engine::AssetRef<EquippableItem> equippedWeapon;
    std::vector<std::string> sortedInputActionKeys;
};

} // namespace VeloranFPSRuntime::InventoryModules
