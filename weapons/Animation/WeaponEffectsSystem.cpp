/*
 * Passes the component's creation, enable, disable and update calls on to the effects in its list.
 * The effects are plain objects and not behaviours, so they depend on these calls to run; empty
 * entries are skipped.
 */
#include "weapons/Animation/WeaponEffectsSystem.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void WeaponEffectsSystem::Awake() {
    for (const auto& effect : effects)
        if (effect) effect->Initialize(GetTransform());
}

void WeaponEffectsSystem::OnEnable() {
    for (const auto& effect : effects)
        if (effect) effect->OnEnable();
}

void WeaponEffectsSystem::OnDisable() {
    for (const auto& effect : effects)
        if (effect) effect->OnDisable();
}

void WeaponEffectsSystem::Update() {
    for (const auto& effect : effects)
        if (effect) effect->OnUpdate();
}

void WeaponEffectsSystem::RegisterType() {
    // Base before derived, and both ahead of the system whose list holds them.
    WeaponEffect::RegisterType();
    WeaponSwayEffect::RegisterType();
    auto t = TESS_REGISTER_TYPE(WeaponEffectsSystem, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, effects);
}

} // namespace VeloranFPSRuntime::WeaponModules
