#pragma once
// An item the player holds in hand: its first-person object and the seconds its draw and put-away take.

#include "weapons/Inventory/InventoryItem.h"

#include "platform/core/GameObject.h"

namespace VeloranFPSRuntime::InventoryModules {

class EquippableItem : public InventoryItem {
public:
    // Designer-set.
    /// Template of the first-person model with its weapon components; its root carries an
    /// EquippableObjectIdentifier naming this item.
    engine::Handle<engine::GameObject> firstPersonObject;
    /// Local position of the made object under the inventory's container, metres.
    engine::Vector3 firstPersonPosition;
    /// Local Euler rotation of the made object, degrees.
    engine::Vector3 firstPersonRotation;
    /// Seconds after the draw starts until the item counts as equipped.
    float selectTime = 0.0f;
    /// Seconds after the put-away starts until the object is switched off.
    float hideTime = 0.0f;

    EquippableItem() = default;

    engine::GameObject* GetFirstPersonObject() const { return firstPersonObject.Get(); }
    void SetFirstPersonObject(engine::GameObject* value) { firstPersonObject = value; }
    const engine::Vector3& GetFirstPersonPosition() const { return firstPersonPosition; }
    void SetFirstPersonPosition(const engine::Vector3& value) { firstPersonPosition = value; }
    const engine::Vector3& GetFirstPersonRotation() const { return firstPersonRotation; }
    void SetFirstPersonRotation(const engine::Vector3& value) { firstPersonRotation = value; }
    float GetSelectTime() const { return selectTime; }
    void SetSelectTime(float value) { selectTime = value; }
    float GetHideTime() const { return hideTime; }
    void SetHideTime(float value) { hideTime = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::InventoryModules
