/*
 * Connects a first-person object's animator to the player's controller. Awake looks up both
 * components, Start binds the configured state events to cross-fades, and Update copies the
 * controller's movement values into the animator's parameters. Awake has to run first, because it
 * fills the two handles that the other methods read. The four parameter setters look the animator
 * up again on each call and do nothing when there is none, so derived drivers can use them without
 * a check of their own.
 */
#include "weapons/Animation/EquippableAnimatorDriver.h"

#include "foundation/Extensions/VeloranExtension.h"

#include "player/Controller/Controller.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::ControllerModules::Controller;
using SystemModules::ControllerModules::ControllerState;

void EquippableAnimatorDriver::Awake() {
    animator = GetGameObject().GetComponent<engine::Animator>();
    controller = GetGameObject().GetComponentInParent<Controller>(true);
}

void EquippableAnimatorDriver::Start() {
    // Entries are taken by reference because the binding must be made on the stored entry; a copy
    // would die at the end of its loop pass.
    for (StateEvent& entry : stateEvents)
        entry.RegisterCallback([this](const AnimatorState& state) { PlayAnimationState(state); }, this);
}

void EquippableAnimatorDriver::Update() {
    // Without a controller the parameters keep the values last written; they do not fall back to
    // zero or false.
    const Controller* c = GetController();
    if (!c) return;
    SetFloat(speedParameter, c->GetSpeed());
    SetBool(isGroundedParameter, c->IsGrounded());
    SetBool(isCrouchingParameter, c->IsCrouched());
    SetBool(isSprintingParameter, c->HasState(ControllerState::Sprinting));
}

Controller* EquippableAnimatorDriver::GetController() const {
    // The handle is typed to the base Component, since the header only forward-declares
    // Controller. The downcast holds because Awake fills the handle from a lookup of Controller;
    // anything else stored there would break it.
    return static_cast<Controller*>(controller.Get());
}

void EquippableAnimatorDriver::PlayAnimationState(const AnimatorState& state) {
    CoreModules::VeloranExtension::CrossFadeInFixedTime(animator.Get(), state);
}

void EquippableAnimatorDriver::SetTrigger(const AnimatorParameter& parameter) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(static_cast<std::int32_t>(parameter));
}

void EquippableAnimatorDriver::ResetTrigger(const AnimatorParameter& parameter) {
    if (engine::Animator* a = animator.Get()) a->ResetTrigger(static_cast<std::int32_t>(parameter));
}

void EquippableAnimatorDriver::SetBool(const AnimatorParameter& parameter, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(static_cast<std::int32_t>(parameter), value);
}

void EquippableAnimatorDriver::SetFloat(const AnimatorParameter& parameter, float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(static_cast<std::int32_t>(parameter), value);
}

void EquippableAnimatorDriver::StateEvent::RegisterType() {
    using CoreModules::ValueTypes::AnimatorState;
    using CoreModules::ValueTypes::CallbackEvent;
    // StateEvent names this instantiation as its base, so the base and its fields are registered
    // first.
    CallbackEvent<AnimatorState>::RegisterFields(
        TESS_REGISTER_TYPE(CallbackEvent<AnimatorState>, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes));
    TESS_REGISTER_TYPE(StateEvent, CallbackEvent<AnimatorState>,
                       VeloranFPSRuntime::WeaponModules::EquippableAnimatorDriver);
}

void EquippableAnimatorDriver::RegisterType() {
    StateEvent::RegisterType();
    auto t = TESS_REGISTER_TYPE(EquippableAnimatorDriver, InventoryModules::EquippableObjectAnimationSystem,
                                VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, speedParameter);
    TESS_FIELD(t, isGroundedParameter);
    TESS_FIELD(t, isCrouchingParameter);
    TESS_FIELD(t, isSprintingParameter);
    TESS_FIELD(t, stateEvents);
}

} // namespace VeloranFPSRuntime::WeaponModules
