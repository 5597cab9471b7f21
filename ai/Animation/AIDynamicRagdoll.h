#pragma once
// The enemy's ragdoll: the dynamic ragdoll on the enemy's own animator.

#include "player/Ragdoll/DynamicRagdoll.h"

namespace VeloranFPSRuntime::AIModules {

class AIDynamicRagdoll : public SystemModules::DynamicRagdoll {
public:
    /// The animator on the ragdoll's own object, or nullptr.
    engine::Animator* CopyAnimator() const override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules
