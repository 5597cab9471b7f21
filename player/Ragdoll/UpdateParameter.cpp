/*
 * Turns animator notifications into writes of one parameter. The seven handlers each pass their
 * own Callback value to Apply, which goes on only for the configured one and then picks the setter
 * by the configured type. The state info and the layer are ignored, so the write is the same
 * whichever state or layer sent the notification.
 */
#include "player/Ragdoll/UpdateParameter.h"

#include "platform/animation/Animator.h"

namespace VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours {

using engine::Animator;
using engine::AnimatorStateInfo;

void UpdateParameter::OnStateMachineEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateMachineEnter);
}
void UpdateParameter::OnStateMachineExit(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateMachineExit);
}
void UpdateParameter::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateEnter);
}
void UpdateParameter::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateExit);
}
void UpdateParameter::OnStateIK(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateIK);
}
void UpdateParameter::OnStateMove(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateMove);
}
void UpdateParameter::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    Apply(animator, Callback::OnStateUpdate);
}

void UpdateParameter::Apply(Animator& animator, Callback when) {
    // With the default OnStateEnter, the other six notifications end here. Choosing OnStateUpdate,
    // OnStateMove or OnStateIK repeats the write at each such notification, replacing what other
    // code has set in between.
    if (when != callback) return;
    const int id = parameter.GetNameHash();
    using Kind = engine::AnimatorControllerParameterType;
    // One value field is read per type and the others have no effect: with type Int, intValue 3
    // and floatValue 0.5, the parameter becomes 3.
    switch (type) {
    case Kind::Float:
        animator.SetFloat(id, floatValue);
        break;
    case Kind::Int:
        animator.SetInteger(id, intValue);
        break;
    case Kind::Bool:
        animator.SetBool(id, boolValue);
        break;
    case Kind::Trigger:
        if (boolValue)
            animator.SetTrigger(id);
        else
            animator.ResetTrigger(id);
        break;
    }
}

void UpdateParameter::RegisterType() {
    // Both enums are registered ahead of the type, whose callback and type fields use them.
    TESS_REGISTER_ENUM(engine::AnimatorControllerParameterType, Float, Int, Bool, Trigger);
    TESS_REGISTER_ENUM(Callback, OnStateMachineEnter, OnStateMachineExit, OnStateEnter, OnStateExit, OnStateIK,
                       OnStateMove, OnStateUpdate);
    auto t = TESS_REGISTER_TYPE(UpdateParameter, engine::StateMachineBehaviour,
                                VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours);
    TESS_FIELD(t, callback);
    TESS_FIELD(t, type);
    TESS_FIELD(t, parameter);
    TESS_FIELD(t, floatValue);
    TESS_FIELD(t, intValue);
    TESS_FIELD(t, boolValue);
}

} // namespace VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours
