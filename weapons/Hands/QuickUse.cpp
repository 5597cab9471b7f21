/*
 * Draws an inactive hand through the inventory, waits until it is active and then runs the
 * caller's routine. Setup must come first, since Begin refuses without the inventory, item and
 * wait handle it finds. ReEquip is left to the caller, once its action is over.
 */
#include "weapons/Hands/QuickUse.h"

#include "weapons/Inventory/EquippableObjectIdentifier.h"
#include "weapons/Inventory/WeaponInventorySystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace VeloranFPSRuntime::WeaponModules {

void QuickUse::Setup(engine::Behaviour& owner) {
    hand = &owner.GetGameObject();
    auto* found = owner.GetGameObject().GetComponentInParent<InventoryModules::WeaponInventorySystem>(true);
    inventory = found;
    if (const auto* id = owner.GetGameObject().GetComponent<InventoryModules::EquippableObjectIdentifier>())
        weaponItem = engine::AssetRef<InventoryModules::EquippableItem>(id->GetItem());
    waitCoroutine = found ? std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*found) : nullptr;
}

bool QuickUse::Begin(Then then) {
    InventoryModules::InventorySystem* inv = inventory.Get();
    InventoryModules::EquippableItem* item = weaponItem.Get();
    if (!inv || !item || !waitCoroutine) return false;
    // A wait the engine ended with the inventory's object (switched off) leaves the handle marked: clear it.
    if (waitCoroutine->IsProcessing() && !waitCoroutine->GetRunningHandle().IsRunning()) waitCoroutine->Stop();
    if (waitCoroutine->IsProcessing()) return false;
    // Read before UseItem, which changes the equipped item that ReEquip must bring back.
    lastWeaponItem = engine::AssetRef<InventoryModules::EquippableItem>(inv->GetEquippedItem());
    inv->UseItem(item);
    return waitCoroutine->Start([this, then = std::move(then)] { return Wait(then); });
}

engine::Routine QuickUse::Wait(Then then) {
    // Scaled time, so a paused game does not use up the wait. Begun at 12 s, it gives up on the
    // first check after 17 s.
    const double giveUp = engine::Time::ScaledTime() + kMaxWaitSeconds;
    do {
        co_await engine::NextFrame();
        // Looked up again after every frame, as the hand may be destroyed during the wait.
        const engine::GameObject* h = hand.Get();
        if (!h || engine::Time::ScaledTime() > giveUp) co_return;
    } while (!hand.Get()->IsActiveInHierarchy());
    co_await then();
}

void QuickUse::Stop() {
    if (waitCoroutine) waitCoroutine->Stop();
}

bool QuickUse::IsWaiting() const {
    return waitCoroutine && waitCoroutine->IsProcessing();
}

void QuickUse::ReEquip() const {
    if (InventoryModules::InventorySystem* inv = inventory.Get())
        if (InventoryModules::EquippableItem* last = lastWeaponItem.Get()) inv->UseItem(last);
}

} // namespace VeloranFPSRuntime::WeaponModules
