/*
 * Reads the user's ObjectHealth twice over: once to choose the prompt, without changing anything,
 * and once to heal. The two tests differ, so a prompt code of 0 does not imply a refusal.
 */
#include "weapons/Pickups/AidKit.h"

#include "player/Health/ObjectHealth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::HealthModules::ObjectHealth;

int AidKit::CalculateMessageCode(engine::Transform& other) {
    const auto* health = other.GetGameObject().GetComponent<ObjectHealth>();
    return health && health->IsAlive() && health->GetHealth() < health->GetMaxHealth() ? 1 : 0;
}

bool AidKit::Execute(engine::Transform& other) {
    auto* health = other.GetGameObject().GetComponent<ObjectHealth>();
    if (!health || !health->IsAlive()) return false;
    health->ApplyHealth(healthPoint);
    // Comes after the healing because it gives the kit up; the true that follows still lets Use
    // report the success.
    Push();
    return true;
}

void AidKit::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AidKit, InteractiveObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, healthPoint);
}

} // namespace VeloranFPSRuntime::WeaponModules
