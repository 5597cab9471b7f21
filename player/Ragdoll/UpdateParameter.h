#pragma once
// A state behaviour that sets one animator parameter at a chosen moment of its state's (or state machine's) life.

#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours {

class UpdateParameter : public engine::StateMachineBehaviour {
public:
    /// The notification that sets the parameter.
    enum class Callback : std::int32_t {
        OnStateMachineEnter = 0,
        OnStateMachineExit = 1,
        OnStateEnter = 2,
        OnStateExit = 3,
        OnStateIK = 4,
        OnStateMove = 5,
        OnStateUpdate = 6
    };

    Callback callback = Callback::OnStateEnter;
    engine::AnimatorControllerParameterType type = engine::AnimatorControllerParameterType::Float;
    CoreModules::ValueTypes::AnimatorParameter parameter;
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    /// The bool's value; for a trigger, true sets it and false resets it.
    bool boolValue = false;

    void OnStateMachineEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateMachineExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateIK(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    /// Sets the parameter by `type` when `when` is the chosen callback.
    void Apply(engine::Animator& animator, Callback when);

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::AnimatorStateBehaviours
