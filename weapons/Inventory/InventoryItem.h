#pragma once
// An item the inventory holds: its kind (the name of the group that takes it), what is dropped when it is tossed,
// its picture, its custom data and the calls run whenever it is used.

#include "weapons/Inventory/BaseItem.h"

#include "foundation/Pool/PoolObject.h"
#include "foundation/ValueTypes/CustomDatas.h"
#include "foundation/ValueTypes/CustomEvent.h"

#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/material/Texture2D.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Component;
}

namespace VeloranFPSRuntime::InventoryModules {

class InventoryItem : public BaseItem {
public:
    using CustomValue = CoreModules::ValueTypes::CustomValue;
    using CustomEvent = CoreModules::ValueTypes::CustomEvent;
    /// A custom-data value by type: Integer int, Float float, String text, Bool bool, Vector2, Vector3, Quaternion
    /// (its four axes), Object a reference.
    using CustomDataValue = std::variant<std::int32_t, float, std::string, bool, engine::Vector2, engine::Vector3,
                                         engine::Vector4, engine::Object*>;

    // Designer-set; everything starts empty.
    /// The item's kind: the name of the inventory group that takes it.
    std::string itemType;
    /// Template of the pickup placed in the level when the item is tossed or swapped out; none drops nothing.
    engine::Handle<SystemModules::PoolObject> dropObject;
    /// Euler rotation of the dropped object, degrees.
    engine::Vector3 dropRotation;
    /// Metres in front of the inventory's container where the drop appears.
    float dropForwardMultiplier = 0.0f;
    /// Impulse along the container's forward direction.
    float dropForce = 0.0f;
    /// Impulse torque about the container's forward direction.
    float dropTorque = 0.0f;
    /// False: the item leaves the inventory once used.
    bool reusable = false;
    /// Picture for the HUD and the menus.
    std::shared_ptr<engine::Texture2D> itemImage;
    /// Tagged values by key ("Damage", "Dispersion", "Distance", "Ammo", "FireRate" on weapons).
    CoreModules::ValueTypes::CustomDatas customDatas;
    /// Calls run, in order, whenever the item is used.
    std::vector<CustomEvent> functions;

    InventoryItem() = default;

    /// True when `item` is not null and has this item's itemType.
    bool CompareType(const InventoryItem* item) const;
    /// Binds every function to `component`'s object.
    void InitializeEventFunctions(const engine::Component* component);
    /// Runs every function in order (an unbound one does nothing).
    void InvokeEventFunctions() const;

    /// The value of `key` when it exists and is stored as `type`: Integer the nearest integer (halves to even),
    /// Float the number, String the text, Bool number != 0, Vector2 / Vector3 the leading axes, Quaternion all four
    /// axes, Object the reference. Nothing otherwise.
    std::optional<CustomDataValue> TryGetCustomData(const std::string& key, CustomValue::ValueType type) const;
    /// Typed reads of the above; nothing when the key is missing or stored as another type.
    std::optional<std::int32_t> TryGetInteger(const std::string& key) const;
    std::optional<float> TryGetFloat(const std::string& key) const;
    /// False when `key` is missing; otherwise the entry is reset to the defaults and `value` stored by the entry's
    /// own type (see StoreValue); true.
    bool TrySetCustomData(const std::string& key, const CustomDataValue& value);
    /// False when `key` exists; otherwise a new entry of `type`, defaults first, filled as TrySetCustomData does.
    bool AddCustomData(const std::string& key, CustomValue::ValueType type, const CustomDataValue& value);
    bool RemoveCustomData(const std::string& key) { return customDatas.Remove(key); }
    bool ContainsCustomData(const std::string& key) const { return customDatas.ContainsKey(key); }

    const std::string& GetItemType() const { return itemType; }
    void SetItemType(std::string value) { itemType = std::move(value); }
    SystemModules::PoolObject* GetDropObject() const { return dropObject.Get(); }
    void SetDropObject(SystemModules::PoolObject* value) { dropObject = value; }
    const engine::Vector3& GetDropRotation() const { return dropRotation; }
    void SetDropRotation(const engine::Vector3& value) { dropRotation = value; }
    float GetDropForwardMultiplier() const { return dropForwardMultiplier; }
    void SetDropForwardMultiplier(float value) { dropForwardMultiplier = value; }
    float GetDropForce() const { return dropForce; }
    void SetDropForce(float value) { dropForce = value; }
    float GetDropTorque() const { return dropTorque; }
    void SetDropTorque(float value) { dropTorque = value; }
    bool Reusable() const { return reusable; }
    void Reusable(bool value) { reusable = value; }
    const std::shared_ptr<engine::Texture2D>& GetItemImage() const { return itemImage; }
    void SetItemImage(std::shared_ptr<engine::Texture2D> value) { itemImage = std::move(value); }
    const std::vector<CustomEvent>& GetEventFunction() const { return functions; }
    void SetEventFunction(std::vector<CustomEvent> value) { functions = std::move(value); }

    /// Registers the asset type with its fields.
    static void RegisterType();

private:
    /// Resets `entry` to the defaults and stores `value` converted to the entry's own type.
    static void StoreValue(CustomValue& entry, const CustomDataValue& value);
};

} // namespace VeloranFPSRuntime::InventoryModules
