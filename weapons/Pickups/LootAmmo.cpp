#include "weapons/Pickups/LootAmmo.h"

#include "weapons/Ammo/WeaponReloadSystem.h"
#include "weapons/Inventory/InventorySystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <algorithm>

namespace VeloranFPSRuntime::WeaponModules {

namespace {
/// Room left in the part the loot fills: the reserve of a reload system, else the magazine.
int Room(const AmmoSystem& ammo) {
    if (const auto* reload = dynamic_cast<const WeaponReloadSystem*>(&ammo))
        return std::max(0, reload->maxClipCount - reload->clipCount);
    return std::max(0, ammo.maxAmmoCount - ammo.ammoCount);
}
} // namespace

AmmoSystem* LootAmmo::FindAmmo(engine::Transform& other) const {
    // The user carries the inventory on itself or below it (a rig under the player's camera).
    const auto* inventory = other.GetGameObject().GetComponentInChildren<InventoryModules::InventorySystem>();
    engine::Transform* object = inventory ? inventory->TryGetItemTransform(weaponItem.Get()) : nullptr;
    return object ? object->GetGameObject().GetComponent<AmmoSystem>() : nullptr;
}

int LootAmmo::CalculateMessageCode(engine::Transform& other) {
    const AmmoSystem* ammo = count > 0 ? FindAmmo(other) : nullptr;
    return ammo && Room(*ammo) > 0 ? 1 : 0;
}

bool LootAmmo::Execute(engine::Transform& other) {
    const int initial = count;
    if (AmmoSystem* ammo = FindAmmo(other)) {
        const int room = Room(*ammo);
        auto* reload = dynamic_cast<WeaponReloadSystem*>(ammo);
        const int taken = count < room ? count : room;
        if (reload)
            reload->SetClipCount(reload->clipCount + taken);
        else
            ammo->SetAmmoCount(ammo->ammoCount + taken);
        count -= taken;
    }
    if (count != 0) {
        if (count == initial) return false; // nothing was taken
        if (leaveUnusedPart) return true;   // stays with the rest
    }
    Push();
    return true;
}

void LootAmmo::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LootAmmo, InteractiveObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, weaponItem);
    TESS_FIELD(t, count);
    TESS_FIELD(t, leaveUnusedPart);
}

} // namespace VeloranFPSRuntime::WeaponModules
