#pragma once
// Base of the components that adjust a humanoid pose in the animator's IK pass: they find the animator on their
// object and set goals from OnCalculateIK while active.

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::SystemModules {

class InverseKinematic : public engine::Behaviour {
public:
    /// Enabled and an animator exists.
    virtual bool IsActive() const;
    /// Finds the animator on this object.
    void Awake() override;
    /// Runs OnCalculateIK while active.
    void OnAnimatorIK(int layerIndex) override;
    /// Sets this component's goals for the IK pass of `layerIndex`.
    virtual void OnCalculateIK(int layerIndex) = 0;

    engine::Animator* GetAnimator() const { return animator.Get(); }

    static void RegisterType();

protected:
    engine::Handle<engine::Animator> animator;
};

} // namespace VeloranFPSRuntime::SystemModules
