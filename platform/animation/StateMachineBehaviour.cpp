/*
 * Supplies empty default callbacks, so a behaviour overrides just the ones it needs, and makes
 * behaviour instances from registered type names. The name-only Create does the lookup and
 * construction; the other Create and Read call it first, then fill the registered fields from a
 * settings instance or from JSON.
 */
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
    // The IsA test comes before createObject, so naming an unrelated type constructs nothing.
    if (!type || !base || !type->IsA(*base) || !type->createObject) return nullptr;
    std::unique_ptr<Object> made = type->createObject();
    auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
    // On a failed cast `made` still owns the object and destroys it on return.
    if (!behaviour) return nullptr;
    static_cast<void>(made.release()); // ownership moves to the pointer returned below
    return std::unique_ptr<StateMachineBehaviour>(behaviour);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName,
                                                                     const StateMachineBehaviour* settings) {
    std::unique_ptr<StateMachineBehaviour> made = Create(typeName);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // Without settings the instance keeps the values its constructor gave it; a failed Create
    // comes back as nullptr here too.
    if (!made || !settings || !type) return made;
    // Both are of `type`: the settings were read into an instance made from the same name.
    auto& from = const_cast<StateMachineBehaviour&>(*settings);
    // The new instance is the destination and the settings are the source. Both go through the
    // same fromObject, which is why the settings' const was cast away above.
    detail::CopyRecord(*type, type->fromObject(*made), type->fromObject(from));
    return made;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Read(std::string_view typeName, const Json& fields,
                                                                   ReadContext& ctx) {
    std::unique_ptr<StateMachineBehaviour> made = Create(typeName);
    if (!made) {
        ctx.Error("no StateMachineBehaviour type '" + std::string(typeName) + "' is registered");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // Problems in the fields reach the caller through `ctx` alone: the instance is returned either
    // way.
    detail::ReadRecord(*type, type->fromObject(*made), fields, ctx);
    return made;
}

} // namespace engine
