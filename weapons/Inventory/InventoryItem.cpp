/*
 * Reads and writes an item's keyed values, and binds and runs its functions. Each value carries a
 * type tag: a read must name that tag exactly, while a write converts what it is given to suit it.
 * Setting and adding both end in StoreValue, and the typed reads go through TryGetCustomData.
 * InitializeEventFunctions has to run before InvokeEventFunctions for the functions to have an
 * effect.
 */
#include "weapons/Inventory/InventoryItem.h"

#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace VeloranFPSRuntime::InventoryModules {

using ValueType = CoreModules::ValueTypes::CustomValue::ValueType;

bool InventoryItem::CompareType(const InventoryItem* item) const {
    return item && item->itemType == itemType;
}

void InventoryItem::InitializeEventFunctions(const engine::Component* component) {
    for (CustomEvent& function : functions)
        function.Initialize(component);
}

void InventoryItem::InvokeEventFunctions() const {
    for (const CustomEvent& function : functions)
        function.Invoke();
}

std::optional<InventoryItem::CustomDataValue> InventoryItem::TryGetCustomData(const std::string& key,
                                                                              CustomValue::ValueType type) const {
    const CustomValue* entry = customDatas.TryGetValue(key);
    // Tags are not converted on reading: an Integer entry read as Float gives nothing, though both
    // kinds are kept in numberValue.
    if (!entry || entry->valueType != type) return std::nullopt;
    const engine::Vector4& a = entry->axesValue;
    switch (type) {
    case ValueType::Integer:
        // The current rounding mode is to nearest with halves to the even neighbour.
        return static_cast<std::int32_t>(std::nearbyint(entry->numberValue));
    case ValueType::Float:
        return entry->numberValue;
    case ValueType::String:
        return entry->stringValue;
    case ValueType::Bool:
        return entry->numberValue != 0.0f;
    case ValueType::Vector2:
        return engine::Vector2(a.x, a.y);
    case ValueType::Vector3:
        return engine::Vector3(a.x, a.y, a.z);
    case ValueType::Quaternion:
        return a;
    case ValueType::Object:
        return entry->objectValue.Get();
    }
    return std::nullopt;
}

std::optional<std::int32_t> InventoryItem::TryGetInteger(const std::string& key) const {
    const auto value = TryGetCustomData(key, ValueType::Integer);
    // std::get cannot throw here, because a result for Integer always holds an int32_t.
    return value ? std::optional<std::int32_t>(std::get<std::int32_t>(*value)) : std::nullopt;
}

std::optional<float> InventoryItem::TryGetFloat(const std::string& key) const {
    const auto value = TryGetCustomData(key, ValueType::Float);
    return value ? std::optional<float>(std::get<float>(*value)) : std::nullopt;
}

namespace {

/// The value as a number: integers, floats and bools convert; anything else is 0.
float AsNumber(const InventoryItem::CustomDataValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<float>(*i);
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0f : 0.0f;
    return 0.0f;
}

// Floats get six decimals, so 0.5 becomes "0.500000"; vectors and objects give an empty text.
std::string AsText(const InventoryItem::CustomDataValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return std::to_string(*f);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return {};
}

// Axes the value lacks become 0, so (1, 2) turns into (1, 2, 0, 0); a value that is no vector
// gives the fallback.
engine::Vector4 AsAxes(const InventoryItem::CustomDataValue& value, const engine::Vector4& fallback) {
    if (const auto* v2 = std::get_if<engine::Vector2>(&value)) return {v2->x, v2->y, 0.0f, 0.0f};
    if (const auto* v3 = std::get_if<engine::Vector3>(&value)) return {v3->x, v3->y, v3->z, 0.0f};
    if (const auto* v4 = std::get_if<engine::Vector4>(&value)) return *v4;
    return fallback;
}

} // namespace

void InventoryItem::StoreValue(CustomValue& entry, const CustomDataValue& value) {
    // The tag is saved because the reset below replaces it with the default one. That reset also
    // clears what an earlier value left in the other fields.
    const ValueType type = entry.valueType;
    entry = CustomValue();
    entry.valueType = type;
    switch (type) {
    case ValueType::Integer:
        // The cast cuts toward zero, so 2.9 is stored as 2 and -2.9 as -2. Text gives 0, even "5".
        // Integers pass through float, which holds each whole number up to 16777216; 16777217 is
        // stored as 16777216.
        entry.numberValue = static_cast<float>(static_cast<std::int32_t>(AsNumber(value)));
        break;
    case ValueType::Float:
    case ValueType::Bool:
        // A Bool entry keeps the number itself: 0.5 stays 0.5 and reads back as true.
        entry.numberValue = AsNumber(value);
        break;
    case ValueType::String:
        entry.stringValue = AsText(value);
        break;
    case ValueType::Vector2:
    case ValueType::Vector3:
    case ValueType::Quaternion:
        entry.axesValue = AsAxes(value, entry.axesValue);
        break;
    case ValueType::Object:
        if (const auto* o = std::get_if<engine::Object*>(&value)) entry.objectValue = *o;
        break;
    }
}

bool InventoryItem::TrySetCustomData(const std::string& key, const CustomDataValue& value) {
    CustomValue* entry = customDatas.TryGetValue(key);
    if (!entry) return false;
    // The entry is changed in place and keeps its tag, so the integer 7 set on a String entry
    // becomes "7".
    StoreValue(*entry, value);
    return true;
}

bool InventoryItem::AddCustomData(const std::string& key, CustomValue::ValueType type, const CustomDataValue& value) {
    if (customDatas.ContainsKey(key)) return false;
    CustomValue entry;
    // The tag must be set before StoreValue, which converts by it: with Integer, 7.8 is stored as
    // 7.
    entry.valueType = type;
    StoreValue(entry, value);
    customDatas.Add(key, std::move(entry));
    return true;
}

void InventoryItem::RegisterType() {
    // The types behind customDatas and functions are registered ahead of the item type whose
    // fields use them.
    CoreModules::ValueTypes::CustomDatas::RegisterType();
    CoreModules::ValueTypes::CustomEvent::RegisterType();
    auto t = TESS_REGISTER_TYPE(InventoryItem, BaseItem, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, itemType);
    TESS_FIELD(t, dropObject);
    TESS_FIELD(t, dropRotation);
    TESS_FIELD(t, dropForwardMultiplier);
    TESS_FIELD(t, dropForce);
    TESS_FIELD(t, dropTorque);
    TESS_FIELD(t, reusable);
    TESS_FIELD(t, itemImage);
    TESS_FIELD(t, customDatas);
    TESS_FIELD(t, functions);
}

} // namespace VeloranFPSRuntime::InventoryModules
