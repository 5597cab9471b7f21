/*
 * Ties the enemy's ragdoll to its health: on waking, the base class sets itself up first, then the
 * death callback is made to start the simulation.
 */
#include "ai/Animation/AIDynamicRagdoll.h"

#include "player/Health/ObjectHealth.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

engine::Animator* AIDynamicRagdoll::CopyAnimator() const {
    return GetComponent<engine::Animator>();
}

void AIDynamicRagdoll::Awake() {
    DynamicRagdoll::Awake();
    // Without an ObjectHealth on this object nothing is subscribed, and death does not start the
    // ragdoll from here.
    if (auto* health = GetComponent<SystemModules::HealthModules::ObjectHealth>())
        health->OnDeadCallback.Add(*this, [this] { SimulateRagdoll(); });
}

void AIDynamicRagdoll::RegisterType() {
    TESS_REGISTER_TYPE(AIDynamicRagdoll, SystemModules::DynamicRagdoll, VeloranFPSRuntime::AIModules);
}

} // namespace VeloranFPSRuntime::AIModules
