#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateMove(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateIK(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateMachineEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateMachineExit(Animator&, const AnimatorStateInfo&, int) {}

void StateMachineBehaviour::RegisterType() {
    TESS_REGISTER_TYPE(StateMachineBehaviour, NoBase, engine);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    const TypeInfo* base = TypeRegistry::Of<StateMachineBehaviour>();
    if (!type || !base || !type->IsA(*base) || !type->createObject) return nullptr;
    std::unique_ptr<Object> made = type->createObject();
    auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
    if (!behaviour) return nullptr;
    static_cast<void>(made.release()); // ownership moves to the pointer returned below
    return std::unique_ptr<StateMachineBehaviour>(behaviour);
}

} // namespace engine
