/*
 * Adapts the dynamic ragdoll to a body whose animator and ragdoll root are on its own object. The
 * overrides supply these to the base, switch the bone colliders along with the bodies, and bring
 * the object back to its root after a blend.
 */
#include "player/Body/RemoteBodyRagdoll.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace VeloranFPSRuntime::SystemModules {

void RemoteBodyRagdoll::Awake() {
    DynamicRagdoll::Awake();
    OnBlendCompleteCallback.Add(*this, &RemoteBodyRagdoll::FixCharacterPosition);
}

engine::Animator* RemoteBodyRagdoll::CopyAnimator() const {
    return GetGameObject().GetComponent<engine::Animator>();
}

engine::Transform* RemoteBodyRagdoll::CopyRagdollTransform() const {
    return &const_cast<engine::Transform&>(GetTransform());
}

engine::Vector3 RemoteBodyRagdoll::CalculateBodyDirection() const {
    return GetTransform().GetForward();
}

void RemoteBodyRagdoll::BonesKinematic(bool enabled) {
    DynamicRagdoll::BonesKinematic(enabled);
    // Colliders on this object itself are skipped and keep their state; only those on other
    // objects below it are switched.
    for (engine::Collider* c : GetGameObject().GetComponentsInChildren<engine::Collider>(true))
        if (&c->GetGameObject() != &GetGameObject()) c->SetEnabled(!enabled);
}

void RemoteBodyRagdoll::FixCharacterPosition() {
    // A blend that ends in another state leaves the position alone.
    if (!StateIs(RagdollState::Animated)) return;
    engine::Transform& self = GetTransform();
    self.SetPosition(self.GetRoot().GetPosition());
}

void RemoteBodyRagdoll::RegisterType() {
    TESS_REGISTER_TYPE(RemoteBodyRagdoll, DynamicRagdoll, VeloranFPSRuntime::SystemModules);
}

} // namespace VeloranFPSRuntime::SystemModules
