/*
 * Calls RegisterType on the health types one after another, so a single call enters them in the
 * type registry.
 */
#include "player/Health/HealthTypes.h"

#include "player/Health/FPHealth.h"
#include "player/Health/Hitbox.h"

namespace VeloranFPSRuntime {

void RegisterHealthTypes() {
    using namespace SystemModules::HealthModules;
    // Bases go before the types registered on them, such as HealthComponent before ObjectHealth
    // and CharacterDeathEvent before FadeInSwitcher; place a new type after its base.
    HealthComponent::RegisterType();
    ObjectHealth::RegisterType();
    HealthEffect::RegisterType();
    RegenerationEffect::RegisterType();
    CharacterDeathEvent::RegisterType();
    SwitcherEvent::RegisterType();
    FadeInSwitcher::RegisterType();
    CharacterRespawnEvent::RegisterType();
    RespawnSceneEvent::RegisterType();
    CharacterHealth::RegisterType();
    Hitbox::RegisterType();
    DamageShake::RegisterType();
    VelocityDamage::RegisterType();
    DamageSounds::RegisterType();
    FPHealth::RegisterType();
}

} // namespace VeloranFPSRuntime
