/*
 * Turns a stored method call into a bound one and runs it. Initialize works in a fixed order: it
 * finds the component by type name, boxes the parameters into values, then looks the method up by
 * the exact types of those values. Each step reads what the one before left in the run-time
 * fields. Invoke uses only that binding, so names and types are matched once per Initialize and
 * not on each call.
 */
#include "foundation/ValueTypes/CustomEvent.h"

#include "foundation/ValueTypes/ObjectField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

const std::vector<CustomEvent::Parameter> CustomEvent::EmptyParameters;
const std::vector<engine::Value> CustomEvent::EmptyObjectParameters;

bool CustomEvent::Parameter::IsValidType(std::optional<std::type_index> type) {
    if (!type) return false;
    // The type ids must match exactly, without conversions: a double does not count as a float
    // here.
    if (*type == typeid(float) || *type == typeid(std::int32_t) || *type == typeid(bool) ||
        *type == typeid(std::string) || *type == typeid(engine::Vector3))
        return true;
    if (*type == typeid(engine::Object) || *type == typeid(engine::GameObject)) return true;
    const engine::TypeInfo* info = engine::TypeRegistry::Find(*type);
    return info && info->toObject != nullptr; // registered Objects: components and data assets
}

void CustomEvent::Parameter::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Parameter, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes::CustomEvent);
    TESS_FIELD(t, parameterType);
    TESS_FIELD(t, floatParameter);
    TESS_FIELD(t, integerParameter);
    TESS_FIELD(t, booleanParameter);
    TESS_FIELD(t, stringParameter);
    TESS_FIELD(t, vector3Parameter);
    AddObjectField(t, "objectParameter", &Parameter::objectParameter);
}

void CustomEvent::Initialize(const engine::Component* owner) {
    InitializeTarget(owner);
    if (!eventTarget) {
        // The stored parameters are designer data (often of a shared item asset): a failed look-up empties only
        // the run-time binding, so a later Initialize with the right component still has them.
        eventParameters = EmptyObjectParameters;
        // Drops a method found by an earlier Initialize, so that the event is wholly unbound.
        callbackEvent = nullptr;
        return;
    }
    // Gives one value per parameter in the same order, which lets the loop below index both lists
    // with i.
    eventParameters = GetObjectParametersRepresentation(parameters);
    // Only empty Object references are reported. A parameter of an unknown type also becomes an
    // empty value and prevents the binding, but silently.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].parameterType == ParameterType::Object && eventParameters[i].IsNone())
            engine::Log::Warning("CustomEvent {0}.{1}: parameter {2} is an empty Object reference, which matches no "
                                 "parameter type; nothing is bound.",
                                 type, function, i);
    InitializeCallback();
}

void CustomEvent::Invoke() const {
    engine::Component* target = eventTarget.Get();
    if (!target || !callbackEvent) return;
    // The arguments are those boxed by Initialize: if integerParameter was 5 then and has been set
    // to 8 since, the method still receives 5.
    callbackEvent->Invoke(target, eventParameters);
}

void CustomEvent::InitializeTarget(const engine::Component* owner) {
    // A null owner gives an empty target, which Initialize handles just like a missing component.
    eventTarget = owner ? owner->GetGameObject().GetComponent(type) : nullptr;
}

void CustomEvent::InitializeCallback() {
    // Cleared first, so that every early return below leaves the event unbound instead of keeping
    // the method of an earlier binding.
    callbackEvent = nullptr;
    engine::Component* target = eventTarget.Get();
    if (!target) return;
    // The search starts from the component's run-time type, which may be a class derived from the
    // one named in type.
    const engine::TypeInfo* info = engine::TypeRegistry::TypeOf(*target);
    if (!info) return;
    std::vector<std::type_index> types;
    types.reserve(eventParameters.size());
    for (const engine::Value& v : eventParameters) {
        if (v.IsNone()) return; // no run-time type: no parameter can be exactly it
        types.push_back(v.Type());
    }
    // For example, a Float followed by an Integer gives the types float and int, so a method
    // taking (float, int) can match, while (int, float) or (float) cannot.
    callbackEvent = engine::Reflection::FindMethod(*info, function, types);
}

std::vector<engine::Value> CustomEvent::GetObjectParametersRepresentation(const std::vector<Parameter>& parameters) {
    std::vector<engine::Value> values;
    values.reserve(parameters.size());
    for (const Parameter& p : parameters) {
        switch (p.parameterType) {
        case ParameterType::Float:
            values.emplace_back(p.floatParameter);
            break;
        case ParameterType::Integer:
            values.emplace_back(p.integerParameter);
            break;
        case ParameterType::Boolean:
            values.emplace_back(p.booleanParameter);
            break;
        case ParameterType::String:
            values.emplace_back(p.stringParameter);
            break;
        case ParameterType::Vector3:
            values.emplace_back(p.vector3Parameter);
            break;
        case ParameterType::Object:
            if (engine::Object* o = p.objectParameter.Get())
                values.emplace_back(o); // typed as the object's own class
            else
                values.emplace_back();
            break;
        // Stored data can carry a number outside the enum. The empty value holds its place, since
        // without it the later arguments would move up by one and no longer line up with the
        // parameters.
        default:
            values.emplace_back();
            break;
        }
    }
    return values;
}

// The binding does not apply this test: InitializeCallback also accepts a method that returns
// something.
bool CustomEvent::IsValidMethod(const engine::MethodInfo& method) {
    return method.returnType == typeid(void);
}

void CustomEvent::RegisterType() {
    // The enum and Parameter go first, because the fields registered after them use them.
    TESS_REGISTER_ENUM(ParameterType, Float, Integer, Boolean, String, Vector3, Object);
    Parameter::RegisterType();
    auto t = TESS_REGISTER_TYPE(CustomEvent, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    // Only the designer's three fields are registered, so after loading Invoke does nothing until
    // Initialize has run.
    TESS_FIELD(t, type);
    TESS_FIELD(t, function);
    TESS_FIELD(t, parameters);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
