#pragma once
// The third-person weapon of a remote body: one weapon model per inventory item, shown while that item is being
// equipped (the body's animator cross-fading to the entry's state), and both hands held on the model's grips in the
// IK pass while the item is in hand. The inventory is reached through IEquipmentSource, found on or above the
// body when inventorySystem is not set.

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableDictionary.h"
#include "foundation/GameContract/ToolkitLinks.h"
#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

namespace VeloranFPSRuntime::SystemModules {

class RemoteBodyWeapon : public engine::Behaviour {
public:
    /// One item's third-person weapon.
    struct WeaponSettings {
        engine::Handle<engine::GameObject> weapon;
        CoreModules::ValueTypes::AnimatorState animatorState{"Reload"};
        engine::Handle<engine::Transform> leftHandTarget;
        engine::Handle<engine::Transform> rightHandTarget;

        engine::GameObject* GetWeapon() const { return weapon.Get(); }
        void SetWeapon(engine::GameObject* value) { weapon = value; }
        const CoreModules::ValueTypes::AnimatorState& GetAnimatorState() const { return animatorState; }
        void SetAnimatorState(const CoreModules::ValueTypes::AnimatorState& value) { animatorState = value; }
        engine::Transform* GetLeftHandTarget() const { return leftHandTarget.Get(); }
        void SetLeftHandTarget(engine::Transform* value) { leftHandTarget = value; }
        engine::Transform* GetRightHandTarget() const { return rightHandTarget.Get(); }
        void SetRightHandTarget(engine::Transform* value) { rightHandTarget = value; }
        static void RegisterType();
    };

    /// Items (their assets) to weapon settings.
    class WeaponDictionary
        : public CoreModules::Serialization::Collections::SerializableDictionary<engine::AssetRef<engine::DataAsset>,
                                                                                 WeaponSettings> {
    public:
        using Key = engine::AssetRef<engine::DataAsset>;
        CoreModules::Serialization::Collections::FlatArray<Key> keys;
        CoreModules::Serialization::Collections::FlatArray<WeaponSettings> values;
        const CoreModules::Serialization::Collections::FlatArray<Key>& GetKeys() const override { return keys; }
        const CoreModules::Serialization::Collections::FlatArray<WeaponSettings>& GetValues() const override {
            return values;
        }
        void SetKeys(CoreModules::Serialization::Collections::FlatArray<Key> k) override { keys = std::move(k); }
        void SetValues(CoreModules::Serialization::Collections::FlatArray<WeaponSettings> v) override {
            values = std::move(v);
        }
        static void RegisterType();
    };

    /// The component that implements IEquipmentSource; none: the first one on this object or above.
    engine::Handle<engine::Component> inventorySystem;
    WeaponDictionary weaponDictionary;

    /// Finds the animator and the inventory, hides every weapon and listens to equip starts.
    void Awake() override;
    /// Shows the weapon of `item` (hiding the others) and plays its state.
    void OnEquipStarted(engine::Object* item);
    /// Both hands on the equipped weapon's grips.
    void OnAnimatorIK(int layerIndex) override;

    /// The entry of `item`, or none.
    const WeaponSettings* FindSettings(const engine::Object* item) const;
    GameContract::IEquipmentSource* GetInventorySystem() const;
    engine::Animator* GetAnimator() const { return animator.Get(); }

    static void RegisterType();

private:
    void HideAll();

    engine::Handle<engine::Animator> animator;
};

} // namespace VeloranFPSRuntime::SystemModules
