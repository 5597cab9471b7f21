#pragma once
// The remote body's ragdoll: the animator and root are the body's own, it lies facing its own forward, its bone
// colliders exist only while it is limp, and once it is animated again the body returns to its root object.

#include "player/Ragdoll/DynamicRagdoll.h"

namespace VeloranFPSRuntime::SystemModules {

class RemoteBodyRagdoll : public DynamicRagdoll {
public:
    /// The ragdoll's creation, then FixCharacterPosition on every completed blend.
    void Awake() override;
    engine::Animator* CopyAnimator() const override;
    engine::Transform* CopyRagdollTransform() const override;
    engine::Vector3 CalculateBodyDirection() const override;
    /// The bodies as the base sets them; the colliders below this object are on exactly while not kinematic.
    void BonesKinematic(bool enabled) override;
    /// While Animated: moves this object to its root object's position.
    virtual void FixCharacterPosition();

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules
