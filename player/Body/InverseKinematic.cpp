/*
 * Finds the animator on the component's own object in Awake and gates the IK callback:
 * OnCalculateIK runs only while IsActive, which a derived class can narrow, returns true.
 */
#include "player/Body/InverseKinematic.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace VeloranFPSRuntime::SystemModules {

bool InverseKinematic::IsActive() const {
    return GetEnabled() && animator.Get() != nullptr;
}

void InverseKinematic::Awake() {
    animator = GetGameObject().GetComponent<engine::Animator>();
}

void InverseKinematic::OnAnimatorIK(int layerIndex) {
    if (IsActive()) OnCalculateIK(layerIndex);
}

void InverseKinematic::RegisterType() {
    TESS_REGISTER_TYPE(InverseKinematic, engine::Behaviour, VeloranFPSRuntime::SystemModules);
}

} // namespace VeloranFPSRuntime::SystemModules
