/*
 * Defines the shared default values, the constructor that copies them into each new record, and
 * the registration that makes the enum and the record's five fields known to the type registry.
 */
#include "foundation/ValueTypes/CustomValue.h"

#include "foundation/ValueTypes/ObjectField.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

const float CustomValue::DefalutNumber = 0.0f;
const std::string CustomValue::DefalutString;
const engine::Vector4 CustomValue::DefalutAxes{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Handle<engine::Object> CustomValue::DefalutObject;

// `valueType` is not in the list, so it takes Integer from its initialiser in the class.
CustomValue::CustomValue()
    : numberValue(DefalutNumber), stringValue(DefalutString), axesValue(DefalutAxes), objectValue(DefalutObject) {}

void CustomValue::RegisterType() {
    TESS_REGISTER_ENUM(ValueType, Integer, Float, String, Bool, Vector2, Vector3, Quaternion, Object);
    auto t = TESS_REGISTER_TYPE(CustomValue, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    TESS_FIELD(t, valueType);
    TESS_FIELD(t, numberValue);
    TESS_FIELD(t, stringValue);
    TESS_FIELD(t, axesValue);
    AddObjectField(t, "objectValue", &CustomValue::objectValue);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
