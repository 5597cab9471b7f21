/*
 * Shows the weapon model that matches the equipped item and keeps the hands on its grips. Awake
 * finds the inventory, hides the models and subscribes to the start of an equip; that event then
 * swaps the model and cross-fades the animator state. The IK pass works separately, asking the
 * inventory each time what is equipped. Both paths look the item up in weaponDictionary through
 * FindSettings.
 */
#include "player/Body/RemoteBodyWeapon.h"

#include "foundation/Extensions/VeloranExtension.h"

namespace VeloranFPSRuntime::SystemModules {

void RemoteBodyWeapon::Awake() {
    animator = GetGameObject().GetComponent<engine::Animator>();
    // An inventory that is already assigned is kept; otherwise one is searched for on this object
    // and its parents. It is stored as a component, so GetInventorySystem has to cast it back to
    // the interface.
    if (!inventorySystem)
        inventorySystem = dynamic_cast<engine::Component*>(GetComponentInParent<GameContract::IEquipmentSource>());
    HideAll();
    if (GameContract::IEquipmentSource* inventory = GetInventorySystem())
        inventory->OnEquipStarted().Add(*this, &RemoteBodyWeapon::OnEquipStarted);
}

GameContract::IEquipmentSource* RemoteBodyWeapon::GetInventorySystem() const {
    return dynamic_cast<GameContract::IEquipmentSource*>(inventorySystem.Get());
}

void RemoteBodyWeapon::HideAll() {
    for (const auto& [item, settings] : weaponDictionary)
        if (engine::GameObject* weapon = settings.GetWeapon()) weapon->SetActive(false);
}

const RemoteBodyWeapon::WeaponSettings* RemoteBodyWeapon::FindSettings(const engine::Object* item) const {
    // Without this test a null item would match an entry whose key is unset.
    if (!item) return nullptr;
    for (const auto& [key, settings] : weaponDictionary)
        if (key.Get() == item) return &settings;
    return nullptr;
}

void RemoteBodyWeapon::OnEquipStarted(engine::Object* item) {
    // Hiding comes before the lookup, so an item without an entry leaves no model shown and the
    // animator state unchanged.
    HideAll();
    const WeaponSettings* settings = FindSettings(item);
    if (!settings) return;
    if (engine::GameObject* weapon = settings->GetWeapon()) weapon->SetActive(true);
    CoreModules::VeloranExtension::CrossFadeInFixedTime(animator.Get(), settings->GetAnimatorState());
}

void RemoteBodyWeapon::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    engine::Animator* a = animator.Get();
    const GameContract::IEquipmentSource* inventory = GetInventorySystem();
    // The model appears when the equip starts, but the hands are placed only once the inventory
    // reports an equipped object.
    if (!a || !inventory || !inventory->GetEquippedObject()) return;
    const WeaponSettings* settings = FindSettings(inventory->GetEquippedItem());
    if (!settings) return;
    const auto hold = [a](engine::AvatarIKGoal goal, const engine::Transform* grip) {
        // A weapon may lack a grip for one hand; that hand then gets no goal or weight here, and
        // the other is still placed.
        if (!grip) return;
        a->SetIKPositionWeight(goal, 1.0f);
        a->SetIKRotationWeight(goal, 1.0f);
        a->SetIKPosition(goal, grip->GetPosition());
        a->SetIKRotation(goal, grip->GetRotation());
    };
    hold(engine::AvatarIKGoal::LeftHand, settings->GetLeftHandTarget());
    hold(engine::AvatarIKGoal::RightHand, settings->GetRightHandTarget());
}

void RemoteBodyWeapon::WeaponSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponSettings, ::engine::NoBase, VeloranFPSRuntime::SystemModules::RemoteBodyWeapon);
    TESS_FIELD(t, weapon);
    TESS_FIELD(t, animatorState);
    TESS_FIELD(t, leftHandTarget);
    TESS_FIELD(t, rightHandTarget);
}

void RemoteBodyWeapon::WeaponDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponDictionary, ::engine::NoBase, VeloranFPSRuntime::SystemModules::RemoteBodyWeapon);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void RemoteBodyWeapon::RegisterType() {
    // The nested types are registered ahead of the component whose weaponDictionary field is built
    // from them.
    WeaponSettings::RegisterType();
    WeaponDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(RemoteBodyWeapon, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, inventorySystem);
    TESS_FIELD(t, weaponDictionary);
}

} // namespace VeloranFPSRuntime::SystemModules
