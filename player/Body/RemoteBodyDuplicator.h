#pragma once
// A second animator that copies a remote body's speeds and states under that body's parameter names (for another
// view of the same body, such as its shadow).

#include "player/Body/CharacterBody/RemoteBody.h"

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::SystemModules {

class RemoteBodyDuplicator : public engine::Behaviour {
public:
    engine::Handle<VeloranFPSRuntime::RemoteBody> target;

    /// Finds the animator on this object.
    void Awake() override;
    /// Takes the target's controller.
    void Start() override;
    void Update() override;
    virtual void ParametersProcessing();

    VeloranFPSRuntime::RemoteBody* GetTarget() const { return target.Get(); }
    void SetTarget(VeloranFPSRuntime::RemoteBody* value) { target = value; }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    void SetAnimator(engine::Animator* value) { animator = value; }
    ControllerModules::FPCharacterController* GetController() const { return controller.Get(); }
    void SetController(ControllerModules::FPCharacterController* value) { controller = value; }

    static void RegisterType();

private:
    engine::Handle<engine::Animator> animator;
    engine::Handle<ControllerModules::FPCharacterController> controller;
};

} // namespace VeloranFPSRuntime::SystemModules
