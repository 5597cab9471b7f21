/*
 * Adds options, advance creation of first-person objects and slot scrolling to the group
 * inventory. Awake fills the chosen weapon's slot, creates objects and then takes the key list
 * that scrolling walks through. Each frame a scroll step may pick another key and hand its item to
 * UseItem, which starts the normal equip flow. The add and remove overrides apply their option
 * first and leave the storage to the base class.
 */
#include "weapons/Inventory/WeaponInventorySystem.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Guard.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace VeloranFPSRuntime::InventoryModules {

// Flags are single bits, so options 5 (1 + 4) contains flag 4 but not flag 8. Everything is -1,
// with all bits set, and contains every flag; asking for None gives false.
bool WeaponInventorySystem::HasOption(Options flag) const {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) != 0;
}

void WeaponInventorySystem::Awake() {
    GroupInventorySystem::Awake();
    Quorvane::InventoryEquippedWeapon* record = inventoryWeapon.Get();
    equippedWeapon = engine::AssetRef<EquippableItem>(
        record ? dynamic_cast<EquippableItem*>(record->GetEquippableWeapon()) : nullptr);
    // Placed before the objects are made, so that creating them for all items covers the chosen
    // weapon too.
    if (EquippableItem* chosen = equippedWeapon.Get()) ReplaceItem(kChosenWeaponGroup, kChosenWeaponSlot, chosen);

    if (HasOption(Options::CreateAllEquppableItemsOnAwake)) {
        for (InventoryItem* item : GetItems())
            if (auto* equippable = dynamic_cast<EquippableItem*>(item); equippable && !TryGetItemTransform(equippable))
                InstantiateItemObject(equippable);
    } else {
        // These items need not be held; an object made here waits in the cache until its item is
        // equipped. Items that already have an object are skipped to avoid duplicates.
        for (const engine::AssetRef<EquippableItem>& item : initOnAwake)
            if (EquippableItem* equippable = item.Get(); equippable && !TryGetItemTransform(equippable))
                InstantiateItemObject(equippable);
    }
    // Taken once, so scrolling keeps to the keys known at this moment.
    sortedInputActionKeys = GetAllInputs();
}

void WeaponInventorySystem::OnEnable() {
    RegisterInputActions();
}

void WeaponInventorySystem::OnDisable() {
    GroupInventorySystem::OnDisable();
    RemoveInputActions();
}

void WeaponInventorySystem::Update() {
    if (scrollItems) OnScrollItemProcessing();
}

bool WeaponInventorySystem::AddItem(InventoryItem* item) {
    if (HasOption(Options::OnlyUniqueItem) && ContainsItem(item)) return false;
    return GroupInventorySystem::AddItem(item);
}

bool WeaponInventorySystem::RemoveItem(InventoryItem* item) {
    // Applies to every removal that comes through here, not just tosses: a non-reusable item that
    // has been used loses its object too.
    if (HasOption(Options::DisposeEquppableItemAfterToss))
        if (auto* equippable = dynamic_cast<EquippableItem*>(item))
            if (engine::Transform* object = TryGetItemTransform(equippable)) {
                engine::Object::Destroy(&object->GetGameObject());
                RemoveItemObjectHash(equippable);
            }
    return GroupInventorySystem::RemoveItem(item);
}

void WeaponInventorySystem::OnScrollItemProcessing() {
    SystemModules::InputReceiver* receiver = GetInputReceiver();
    if (!receiver) return;
    float v = 0.0f;
    // If reading the action fails, the value stays 0 and the frame counts as no scrolling.
    engine::Attempt([&] { v = receiver->GetScrollInventoryItemsAction().ReadValue<float>(); });
    if (v == 0.0f) return;
    const int n = static_cast<int>(sortedInputActionKeys.size());
    // With a single key there is nothing to step to, so scrolling only draws that item when the
    // hand is empty.
    if (n <= 1) {
        if (n == 1 && !GetEquippedItem()) RunInputBinding(sortedInputActionKeys[0]);
        return;
    }
    const auto at = std::find(sortedInputActionKeys.begin(), sortedInputActionKeys.end(), lastUsedInputKey);
    // A last key that is not in the list counts as position 0.
    const int i0 = at == sortedInputActionKeys.end() ? 0 : static_cast<int>(at - sortedInputActionKeys.begin());
    if (std::fabs(v) <= scrollSensitivity) return;
    const int d = v > 0.0f ? 1 : -1;
    // Handles one step past either end, which is enough because the step is 1 or -1: with four
    // keys, -1 becomes 3 and 4 becomes 0.
    const auto wrap = [n](int k) { return k < 0 ? n - 1 : (k > n - 1 ? 0 : k); };
    // Tries every other key once and stops on return to the start. From position 3 of four keys,
    // scrolling up tries 0, 1 and 2; if none has an item in an allowed group, nothing changes.
    for (int k = wrap(i0 + d); k != i0; k = wrap(k + d)) {
        const std::string& key = sortedInputActionKeys[static_cast<std::size_t>(k)];
        for (const auto& [name, group] : groups) {
            if (ignoreGroups.Contains(name)) continue;
            InventoryItem* item = nullptr;
            if (!group.TryGetItem(key, item)) continue;
            UseItem(item);
            lastUsedInputKey = key;
            lastUsedGroupName = name;
            return;
        }
    }
}

void WeaponInventorySystem::IgnoreGroups::RegisterType() {
    auto t = engine::TypeRegistry::Register<IgnoreGroups, engine::NoBase>(
        "IgnoreGroups", "VeloranFPSRuntime.InventoryModules.WeaponInventorySystem.IgnoreGroups");
    RegisterFields(t);
}

void WeaponInventorySystem::RegisterType() {
    TESS_REGISTER_ENUM(Options, None, OnlyUniqueItem, CreateAllEquppableItemsOnAwake, DisposeEquppableItemAfterToss,
                       Everything);
    // Registered ahead of the inventory, which has a field of this type.
    IgnoreGroups::RegisterType();
    auto t = TESS_REGISTER_TYPE(WeaponInventorySystem, GroupInventorySystem, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, options);
    TESS_FIELD(t, initOnAwake);
    TESS_FIELD(t, scrollItems);
    TESS_FIELD(t, scrollSensitivity);
    TESS_FIELD(t, ignoreGroups);
    TESS_FIELD(t, inventoryWeapon);
}

} // namespace VeloranFPSRuntime::InventoryModules
