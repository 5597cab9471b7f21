#pragma once
// The body IK of a remote body on the character-controller variant: its velocity is the controller's; it has no
// capsule of its own to shorten.

#include "player/Body/CharacterIKSystem.h"
#include "player/Controller/FPCharacterController.h"

namespace VeloranFPSRuntime::SystemModules {

class RemoteBodyIK : public CharacterIKSystem {
public:
    /// Finds the controller on this object or above and the animator on this object.
    virtual void Initialize();
    void Awake() override { Initialize(); }

    engine::Vector3 GetVelocity() const override;
    engine::Animator* GetAnimator() const override { return animator.Get(); }
    /// None: the capsule belongs to the controller.
    engine::CapsuleCollider* GetCapsuleCollider() const override { return nullptr; }

    void SetAnimator(engine::Animator* value) { animator = value; }
    ControllerModules::FPCharacterController* GetController() const { return controller.Get(); }
    void SetController(ControllerModules::FPCharacterController* value) { controller = value; }

    static void RegisterType();

private:
    engine::Handle<ControllerModules::FPCharacterController> controller;
    engine::Handle<engine::Animator> animator;
};

} // namespace VeloranFPSRuntime::SystemModules
