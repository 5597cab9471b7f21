#include "foundation/ValueTypes/CustomValue.h"

#include "foundation/ValueTypes/ObjectField.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

const float CustomValue::DefalutNumber = 0.0f;
const std::string CustomValue::DefalutString;
const engine::Vector4 CustomValue::DefalutAxes{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Handle<engine::Object> CustomValue::DefalutObject;

CustomValue::CustomValue()
    : numberValue(DefalutNumber), stringValue(DefalutString), axesValue(DefalutAxes), objectValue(DefalutObject) {}

void CustomValue::RegisterType() {
    engine::TypeRegistry::RegisterEnum<ValueType>("ValueType", {{"Integer", ValueType::Integer},
                                                                {"Float", ValueType::Float},
                                                                {"String", ValueType::String},
                                                                {"Bool", ValueType::Bool},
                                                                {"Vector2", ValueType::Vector2},
                                                                {"Vector3", ValueType::Vector3},
                                                                {"Quaternion", ValueType::Quaternion},
                                                                {"Object", ValueType::Object}});
    auto t = engine::TypeRegistry::Register<CustomValue>("CustomValue",
                                                         "VeloranFPSRuntime.CoreModules.ValueTypes.CustomValue");
    TESS_FIELD(t, valueType);
    TESS_FIELD(t, numberValue);
    TESS_FIELD(t, stringValue);
    TESS_FIELD(t, axesValue);
    AddObjectField(t, "objectValue", &CustomValue::objectValue);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
