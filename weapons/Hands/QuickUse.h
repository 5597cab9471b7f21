#pragma once
// The quick use of the grenade and melee hands: a dedicated input draws the hand for one throw or strike, then the
// weapon held before comes back. The hand is inactive when the input comes, so the wait for its draw runs on the
// inventory, in one handle: a second request while a wait runs is refused, and a wait gives up after
// kMaxWaitSeconds when the hand never becomes active (the inventory was busy with another flow).

#include "weapons/Inventory/InventorySystem.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/serialization/AssetRef.h"

#include <functional>
#include <memory>

namespace VeloranFPSRuntime::WeaponModules {

class QuickUse {
public:
    /// Longest wait for the hand's draw, seconds.
    static constexpr float kMaxWaitSeconds = 5.0f;

    /// What runs once the hand is active; it may go on waiting inside the same handle.
    using Then = std::function<engine::Routine()>;

    /// Finds the inventory on or above `hand` and the hand's own item (its EquippableObjectIdentifier).
    void Setup(engine::Behaviour& hand);

    /// Remembers the item in hand, draws the hand's item and, from the next frame, checks once per frame until
    /// the hand is active; then runs `then` in the same handle. False, doing nothing, without an inventory or
    /// item, or while a wait runs.
    bool Begin(Then then);
    /// Ends a running wait.
    void Stop();
    bool IsWaiting() const;
    /// Draws the item that was in hand before the quick use (nothing when there was none).
    void ReEquip() const;

    InventoryModules::InventorySystem* GetInventory() const { return inventory.Get(); }
    InventoryModules::EquippableItem* GetWeaponItem() const { return weaponItem.Get(); }
    InventoryModules::EquippableItem* GetLastWeaponItem() const { return lastWeaponItem.Get(); }

private:
    engine::Routine Wait(Then then);

    engine::Handle<engine::GameObject> hand;
    engine::Handle<InventoryModules::InventorySystem> inventory;
    engine::AssetRef<InventoryModules::EquippableItem> weaponItem;
    engine::AssetRef<InventoryModules::EquippableItem> lastWeaponItem;
    /// Runs on the inventory, which stays active while the hand is not.
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> waitCoroutine;
};

} // namespace VeloranFPSRuntime::WeaponModules
