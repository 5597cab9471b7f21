/*
 * Resolves a method by name on each call and runs it. The mode picks the argument values, the
 * types of those values pick the overload, and the registry entry found is invoked on the target.
 * Nothing is kept between calls but the flag that limits the warning.
 */
#include "foundation/Events/PersistentCall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <typeindex>

namespace VeloranFPSRuntime::CoreModules {

void PersistentCall::Invoke(std::span<const engine::Value> dynamicArgs) const {
    engine::Component* component = target.Get();
    if (!component) return;
    std::vector<engine::Value> args;
    if (mode == ArgumentMode::Constant)
        args = ValueTypes::CustomEvent::GetObjectParametersRepresentation({argument});
    else if (mode == ArgumentMode::Dynamic)
        args.assign(dynamicArgs.begin(), dynamicArgs.end());
    // The lookup key is built from the values themselves: a constant holding a float asks for a
    // method with one float parameter, and an empty list for one without parameters.
    std::vector<std::type_index> types;
    for (const engine::Value& v : args)
        types.push_back(v.Type());
    const engine::TypeInfo* info = engine::TypeRegistry::TypeOf(*component);
    const engine::MethodInfo* method = info ? engine::Reflection::FindMethod(*info, methodName, types) : nullptr;
    if (!method) {
        // The flag belongs to this record and is not reset here, so later failures stay silent
        // even when dynamic arguments of other types arrive.
        if (!reported_) {
            std::string typeList;
            for (const std::type_index& t : types)
                typeList += (typeList.empty() ? "" : ", ") + engine::Reflection::TypeName(t);
            engine::Log::Warning("Action list: '{0}' has no method {1}.{2}({3}); the call is skipped.",
                                 component->GetGameObject().GetName(),
                                 info ? info->name : std::string("(unregistered)"), methodName, typeList);
            reported_ = true;
        }
        return;
    }
    method->Invoke(component, args);
}

void PersistentCall::RegisterType() {
    TESS_REGISTER_ENUM(ArgumentMode, None, Constant, Dynamic);
    auto t = TESS_REGISTER_TYPE(PersistentCall, engine::NoBase, VeloranFPSRuntime::CoreModules);
    TESS_FIELD(t, target);
    TESS_FIELD(t, methodName);
    TESS_FIELD(t, mode);
    TESS_FIELD(t, argument);
}

} // namespace VeloranFPSRuntime::CoreModules
