#pragma once
// The enemy's ragdoll: the dynamic ragdoll on the enemy's own animator. It goes limp when the health on its object
// dies.

#include "player/Ragdoll/DynamicRagdoll.h"

namespace VeloranFPSRuntime::AIModules {

class AIDynamicRagdoll : public SystemModules::DynamicRagdoll {
public:
    /// The animator on the ragdoll's own object, or nullptr.
    engine::Animator* CopyAnimator() const override;
    /// Takes the bones and follows the object's health.
    void Awake() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules
