#pragma once
// Readouts of the item a first-person object belongs to (named by its EquippableObjectIdentifier): its picture, its
// name and its type.

#include "weapons/Hud/HudReadout.h"
#include "weapons/Inventory/EquippableObjectIdentifier.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace VeloranFPSRuntime::UIModules {

/// The image's sprite = the item's itemImage (the whole texture), after all updates of every frame. A texture made
/// at run time has no file name for a sprite to refer to, so it shows as no sprite.
class WeaponImageReceiver : public HudReadout<engine::Image> {
public:
    engine::Handle<InventoryModules::EquippableObjectIdentifier> weaponIdentifier;
    void LateUpdate() override;
    InventoryModules::EquippableObjectIdentifier* GetWeaponIdentifier() const { return weaponIdentifier.Get(); }
    void SetWeaponIdentifier(InventoryModules::EquippableObjectIdentifier* value) { weaponIdentifier = value; }
    engine::Image* GetImage() const { return UI(); }
    static void RegisterType();
};

/// Text = the item's itemName, every frame.
class WeaponNameReceiver : public HudReadout<engine::Text> {
public:
    engine::Handle<InventoryModules::EquippableObjectIdentifier> weaponIdentifier;
    void Update() override;
    InventoryModules::EquippableObjectIdentifier* GetWeaponIdentifier() const { return weaponIdentifier.Get(); }
    void SetWeaponIdentifier(InventoryModules::EquippableObjectIdentifier* value) { weaponIdentifier = value; }
    engine::Text* GetText() const { return UI(); }
    static void RegisterType();
};

/// Text = the item's itemType, after all updates of every frame.
class WeaponTypeReceiver : public HudReadout<engine::Text> {
public:
    engine::Handle<InventoryModules::EquippableObjectIdentifier> weaponIdentifier;
    void LateUpdate() override;
    InventoryModules::EquippableObjectIdentifier* GetWeaponIdentifier() const { return weaponIdentifier.Get(); }
    void SetWeaponIdentifier(InventoryModules::EquippableObjectIdentifier* value) { weaponIdentifier = value; }
    engine::Text* GetText() const { return UI(); }
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
