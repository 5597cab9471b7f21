#pragma once
// Code attached to a state (or to a layer's whole state machine) in a controller. Controllers name the types;
// each animator makes its own instances when it binds, so a behaviour may keep per-character state in fields.
//
// Callbacks (all with the animator, the state concerned and the layer index):
//   OnStateEnter   the state starts (at the start of a cross-fade into it)
//   OnStateUpdate  every frame between enter and exit
//   OnStateExit    the state stops (at the end of a cross-fade out of it)
//   OnStateMove    every frame the state plays, after root motion is measured and before it is applied
//   OnStateIK      every frame the state plays on a layer with the IK pass, before the components' OnAnimatorIK
//   OnStateMachineEnter / OnStateMachineExit   only for behaviours on the state machine: the machine is entered
//                  (with the state it enters) or left through an Exit transition (with the state it leaves)
// Behaviours on the state machine also hear every state callback of its states.

#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

class StateMachineBehaviour : public Object {
public:
    StateMachineBehaviour() : Object("StateMachineBehaviour") {}

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex);
    virtual void OnStateMove(Animator& animator, const AnimatorStateInfo& state, int layerIndex);
    virtual void OnStateIK(Animator& animator, const AnimatorStateInfo& state, int layerIndex);
    virtual void OnStateMachineEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex);
    virtual void OnStateMachineExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex);

    /// A new instance of the registered behaviour type `typeName`; nullptr when no such type is registered, it is
    /// not a StateMachineBehaviour, or it cannot be made.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
    /// As above, with every registered field copied from `settings` (an instance of the same type) when given.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName,
                                                         const StateMachineBehaviour* settings);
    /// A new instance of `typeName` with `fields` (an object of field names and values) read into it through the
    /// type registry; problems go to `ctx` at their paths. Nullptr, after an error, when the type is no behaviour.
    static std::unique_ptr<StateMachineBehaviour> Read(std::string_view typeName, const Json& fields, ReadContext& ctx);

    /// Registers the base class, which behaviour types register against so that controllers can name them (by
    /// simple or qualified name; they must be default-constructible). RegisterAnimationTypes calls it.
    static void RegisterType();
};

} // namespace engine
