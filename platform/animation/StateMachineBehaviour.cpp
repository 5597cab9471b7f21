#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateMove(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateIK(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateMachineEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateMachineExit(Animator&, const AnimatorStateInfo&, int) {}

const TypeInfo* StateMachineBehaviour::RegisterBase() {
    return &TypeRegistry::Register<StateMachineBehaviour>("StateMachineBehaviour", "engine.StateMachineBehaviour")
                .Info();
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    const TypeInfo* base = RegisterBase();
    if (!type || !type->IsA(*base) || !type->createObject) return nullptr;
    std::unique_ptr<Object> made = type->createObject();
    auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
    if (!behaviour) return nullptr;
    static_cast<void>(made.release()); // ownership moves to the pointer returned below
    return std::unique_ptr<StateMachineBehaviour>(behaviour);
}

} // namespace engine
