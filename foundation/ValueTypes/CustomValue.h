#pragma once
// One tagged value of an item's custom data: which field carries it is told by `valueType`. A value is read only as
// its own type (the item's look-up does the reading).

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/math/Vector4.h"

#include <cstdint>
#include <string>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

class CustomValue {
public:
    /// Which field carries the value.
    enum class ValueType : std::int32_t {
        Integer = 0,    ///< numberValue, read as the nearest integer (halves to even)
        Float = 1,      ///< numberValue
        String = 2,     ///< stringValue
        Bool = 3,       ///< numberValue, true when not 0
        Vector2 = 4,    ///< axesValue x, y
        Vector3 = 5,    ///< axesValue x, y, z
        Quaternion = 6, ///< axesValue x, y, z, w
        Object = 7,     ///< objectValue
    };

    /// The defaults a new value starts with (spelled as the data contract spells them).
    static const float DefalutNumber;
    static const std::string DefalutString;
    /// The identity rotation (0, 0, 0, 1).
    static const engine::Vector4 DefalutAxes;
    static const engine::Handle<engine::Object> DefalutObject;

    ValueType valueType = ValueType::Integer;
    float numberValue;
    std::string stringValue;
    /// The quaternion's (x, y, z, w), kept as four raw numbers: vectors live in its leading components, which a
    /// rotation codec (Euler angles) would not keep.
    engine::Vector4 axesValue;
    /// Weak reference to an engine object (none by default).
    engine::Handle<engine::Object> objectValue;

    /// An Integer 0 with "" as text, identity axes and no object (copies of the four defaults).
    CustomValue();

    /// Registers the enum and the record's fields (valueType, numberValue, stringValue, axesValue, objectValue).
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
