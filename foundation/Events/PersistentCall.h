#pragma once
// One designer-made call of an action list: a method by name on a target component, with no argument, a constant
// argument, or the arguments the list is invoked with. Methods are found through the method registry by exact name
// and exact parameter types, like every other binding by name.

#include "foundation/ValueTypes/CustomEvent.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::CoreModules {

class PersistentCall {
public:
    /// What the method is called with.
    enum class ArgumentMode : std::int32_t {
        None = 0,     ///< a method without parameters
        Constant = 1, ///< one parameter: `argument`
        Dynamic = 2,  ///< the arguments the list is invoked with
    };

    /// The component whose method is called (weak).
    engine::Handle<engine::Component> target;
    /// Exact, case-sensitive method name.
    std::string methodName;
    ArgumentMode mode = ArgumentMode::None;
    /// The constant argument of `Constant` mode (its kind and value, as for a CustomEvent).
    ValueTypes::CustomEvent::Parameter argument;

    /// Calls the method on the target with the values of the mode (`dynamicArgs` in Dynamic mode). A missing
    /// target does nothing; a method that does not exist with those parameter types is reported once, with the
    /// target, the name and the types, and skipped.
    void Invoke(std::span<const engine::Value> dynamicArgs) const;

    /// Registers the enum and the record's fields (target, methodName, mode, argument).
    static void RegisterType();

private:
    mutable bool reported_ = false;
};

} // namespace VeloranFPSRuntime::CoreModules
