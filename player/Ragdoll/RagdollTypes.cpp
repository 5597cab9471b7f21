/*
 * Enters the ragdoll component and the animator state behaviour into the type registry, once the
 * engine's animation types are there.
 */
#include "player/Ragdoll/RagdollTypes.h"

#include "player/Ragdoll/DynamicRagdoll.h"
#include "player/Ragdoll/UpdateParameter.h"

#include "platform/animation/AnimationTypes.h"

namespace VeloranFPSRuntime {

void RegisterRagdollTypes() {
    engine::RegisterAnimationTypes();
    SystemModules::DynamicRagdoll::RegisterType();
    SystemModules::AnimatorStateBehaviours::UpdateParameter::RegisterType();
}

} // namespace VeloranFPSRuntime
