#pragma once
// A stored call of a method by name, with constant arguments, on a component that is looked up by its type name
// on the owner's object: the functions of inventory items. The binding is fixed when Initialize runs; changing
// `function` or `parameters` afterwards has no effect until it runs again.
//
// Methods match by exact parameter types: an Integer argument is an int and matches only an int parameter (not a
// float or a 64-bit one), and an Object argument matches only a parameter declared as exactly the object's own
// class. An empty String argument is still a string. An empty Object argument has no class to match by, so a
// binding that holds one binds nothing (with a warning).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
struct MethodInfo;
}

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

class CustomEvent {
public:
    /// Which field of a Parameter carries its value.
    enum class ParameterType : std::int32_t {
        Float = 0,
        Integer = 1,
        Boolean = 2,
        String = 3,
        Vector3 = 4,
        Object = 5
    };

    /// One constant argument.
    struct Parameter {
        ParameterType parameterType = ParameterType::Float;
        float floatParameter = 0.0f;
        std::int32_t integerParameter = 0;
        bool booleanParameter = false;
        std::string stringParameter;
        engine::Vector3 vector3Parameter;
        /// Weak reference to an engine object (a component, an object, a data asset).
        engine::Handle<engine::Object> objectParameter;

        /// Accessors of the fields.
        ParameterType GetParameterType() const { return parameterType; }
        void SetParameterType(ParameterType value) { parameterType = value; }
        float GetFloatParameter() const { return floatParameter; }
        void SetFloatParameter(float value) { floatParameter = value; }
        std::int32_t GetIntegerParameter() const { return integerParameter; }
        void SetIntegerParameter(std::int32_t value) { integerParameter = value; }
        bool GetBooleanParameter() const { return booleanParameter; }
        void SetBooleanParameter(bool value) { booleanParameter = value; }
        const std::string& GetStringParameter() const { return stringParameter; }
        void SetStringParameter(std::string value) { stringParameter = std::move(value); }
        const engine::Vector3& GetVector3Parameter() const { return vector3Parameter; }
        void SetVector3Parameter(const engine::Vector3& value) { vector3Parameter = value; }
        engine::Object* GetObjectParameter() const { return objectParameter.Get(); }
        void SetObjectParameter(engine::Object* value) { objectParameter = value; }

        /// True for float, int, bool, string and 3-component vectors, and for engine object classes (Object,
        /// GameObject and every registered class derived from Object); false for anything else and for no type.
        static bool IsValidType(std::optional<std::type_index> type);

        /// Registers the record's fields in their stored order.
        static void RegisterType();
    };

    /// An empty parameter list and an empty argument list, which an unbound event holds.
    static const std::vector<Parameter> EmptyParameters;
    static const std::vector<engine::Value> EmptyObjectParameters;

    /// Simple or qualified registered name of the component type to look up on the owner's object.
    std::string type;
    /// Exact, case-sensitive method name.
    std::string function;
    /// The constant arguments, in order.
    std::vector<Parameter> parameters;

    /// Run-time binding (not stored): the component found, the boxed arguments and the bound method.
    engine::Handle<engine::Component> eventTarget;
    std::vector<engine::Value> eventParameters;
    /// The method bound; entries of the method registry live as long as the process.
    const engine::MethodInfo* callbackEvent = nullptr;

    /// Binds the call for `owner`'s object: finds the component, boxes the arguments and finds the method. Without
    /// a matching component the binding is emptied (no arguments, no method); the stored `parameters` are kept.
    void Initialize(const engine::Component* owner);
    /// Calls the bound method on the component with the arguments, dropping any result; nothing when unbound or the
    /// component has been destroyed since.
    void Invoke() const;

    /// `eventTarget` = the component of `owner`'s object whose registered type (or a base) is named `type`.
    void InitializeTarget(const engine::Component* owner);
    /// `callbackEvent` = the method named `function` whose parameters are exactly the types of `eventParameters`,
    /// found on the target's run-time type or a base (the one highest up wins), instance or static, public or
    /// not; nullptr when there is none.
    void InitializeCallback();
    /// The arguments as values, one per parameter in order; an unknown type or an empty Object gives none.
    static std::vector<engine::Value> GetObjectParametersRepresentation(const std::vector<Parameter>& parameters);
    /// True when the method returns nothing.
    static bool IsValidMethod(const engine::MethodInfo& method);

    /// Registers the enum and the stored fields (type, function, parameters).
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
