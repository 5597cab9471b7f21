#include "ai/Animation/AIDynamicRagdoll.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

engine::Animator* AIDynamicRagdoll::CopyAnimator() const {
    return GetComponent<engine::Animator>();
}

void AIDynamicRagdoll::RegisterType() {
    TESS_REGISTER_TYPE(AIDynamicRagdoll, SystemModules::DynamicRagdoll, VeloranFPSRuntime::AIModules);
}

} // namespace VeloranFPSRuntime::AIModules
