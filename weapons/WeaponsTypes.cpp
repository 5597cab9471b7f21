/*
 * Enters the weapons layer's types in the reflection registry by calling their static RegisterType
 * functions in a fixed order. RegisterWeaponsTypes is the single entry point: it runs the player
 * and game data registrations, then the weapon and inventory types, and ends with two file-local
 * helpers for the crosshair and the HUD. The order of calls is the main thing to preserve, since a
 * base has to be present before a type that derives from it. Some calls also register the small
 * records and enums their type uses, so those do not appear as lines of their own.
 */
#include "weapons/WeaponsTypes.h"

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Ammo/WeaponReloadSystem.h"
#include "weapons/Ammo/WeaponSequentialReloadSystem.h"
#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Animation/AudioEvent.h"
#include "weapons/Animation/OverrideWeaponTransformation.h"
#include "weapons/Animation/PushAnimatorSystem.h"
#include "weapons/Animation/WeaponAnimatorSystem.h"
#include "weapons/Animation/WeaponBulletShellEffect.h"
#include "weapons/Animation/WeaponEffectsSystem.h"
#include "weapons/Animation/WeaponRenderProcessing.h"
#include "weapons/Bullets/BulletItem.h"
#include "weapons/Bullets/BulletShell.h"
#include "weapons/Bullets/PhysicsBullet.h"
#include "weapons/Bullets/PhysicsProjectile.h"
#include "weapons/Bullets/RayTrail.h"
#include "weapons/Bullets/WeaponPhysicsShotgunShootingSystem.h"
#include "weapons/Bullets/WeaponRayShotgunShootingSystem.h"
#include "weapons/Crosshair/CrosshairSpread.h"
#include "weapons/Crosshair/Elements/Crosshair.h"
#include "weapons/Crosshair/Immediate/Crosshair.h"
#include "weapons/Decals/DecalMapping.h"
#include "weapons/Decals/DecalObject.h"
#include "weapons/Grenades/GrenadeThrowSystem.h"
#include "weapons/Grenades/PhysicsGrenade.h"
#include "weapons/Hud/AmmoReadouts.h"
#include "weapons/Hud/Effects/ButtonResize.h"
#include "weapons/Hud/Effects/ButtonSFX.h"
#include "weapons/Hud/Effects/CanvasCameraInitializer.h"
#include "weapons/Hud/Effects/RectTransformPlacer.h"
#include "weapons/Hud/Effects/RectTransformResizer.h"
#include "weapons/Hud/Effects/TextNumberColor.h"
#include "weapons/Hud/Effects/TextShake.h"
#include "weapons/Hud/Effects/UIBillboardEffect.h"
#include "weapons/Hud/Effects/UIElementVisibility.h"
#include "weapons/Hud/FireModeReceiver.h"
#include "weapons/Hud/HealthReadouts.h"
#include "weapons/Hud/HudCanvasVisibility.h"
#include "weapons/Hud/LongPressImageFill.h"
#include "weapons/Hud/WeaponReadouts.h"
#include "weapons/Inventory/EquippableObjectAnimationSystem.h"
#include "weapons/Inventory/EquippableObjectIdentifier.h"
#include "weapons/Inventory/WeaponInventorySystem.h"
#include "weapons/Melee/MeleeAttackSystem.h"
#include "weapons/Pickups/AidKit.h"
#include "weapons/Pickups/InteractiveObjectUISwitcher.h"
#include "weapons/Pickups/InteractiveObjectViewer.h"
#include "weapons/Pickups/InteractiveTimeline.h"
#include "weapons/Pickups/LootAmmo.h"
#include "weapons/Pickups/LootWeapon.h"
#include "weapons/Scopes/GameScopeUtility.h"
#include "weapons/Scopes/ScopeUtility.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "player/PlayerTypes.h"

#include "gamedata/GameDataTypes.h"

namespace VeloranFPSRuntime {

namespace {

// Registers two crosshair families, IMGUI::Crosshair and UIElements::Crosshair, whose presets and
// component share the same simple names. Only the namespace tells them apart, so write it out in
// full when adding or moving a line.
void RegisterCrosshairTypes() {
    UIModules::CrosshairSpread::RegisterType();
    // Goes before SpreadEvent because this call also brings in the binding that both need.
    UIModules::FireEvent::RegisterType(); // with the one-argument binding both events derive from
    UIModules::SpreadEvent::RegisterType();
    UIModules::CrosshairState::RegisterType();
    UIModules::CrosshairBase::RegisterType();
    UIModules::IMGUI::Crosshair::CrosshairElement::RegisterType();
    // The general preset precedes the gun and shotgun presets, and the Crosshair component closes
    // the family; the second family below keeps the same sequence.
    UIModules::IMGUI::Crosshair::CrosshairPreset::RegisterType(); // with its rotation side
    UIModules::IMGUI::Crosshair::GunCrosshairPreset::RegisterType();
    UIModules::IMGUI::Crosshair::ShotgunCrosshairPreset::RegisterType();
    UIModules::IMGUI::Crosshair::Crosshair::RegisterType();
    UIModules::UIElements::Crosshair::CrosshairPreset::RegisterType();
    UIModules::UIElements::Crosshair::GunCrosshairPreset::RegisterType();
    UIModules::UIElements::Crosshair::ShotgunCrosshairPreset::RegisterType();
    UIModules::UIElements::Crosshair::Crosshair::RegisterType();
}

// Covers the readouts first and the general interface effects after them. Each callback record
// stands ahead of the component it is named for, as ResizeCallback does before
// RectTransformResizer.
void RegisterHudTypes() {
    UIModules::AmmoSliderDrawer::RegisterType();
    UIModules::BulletCountReceiver::RegisterType();
    UIModules::ClipCountReceiver::RegisterType();
    UIModules::ClipSliderDrawer::RegisterType();
    UIModules::MaxBulletCountReceiver::RegisterType();
    UIModules::MaxClipCountReceiver::RegisterType();
    UIModules::FireModeReceiver::RegisterType();
    UIModules::HealthPointsReceiver::RegisterType(); // with its display type
    UIModules::HealthSlider::RegisterType();
    UIModules::DamageScreenDrawer::RegisterType();
    UIModules::HudCanvasVisibility::RegisterType();
    UIModules::LongPressImageFill::RegisterType();
    UIModules::WeaponImageReceiver::RegisterType();
    UIModules::WeaponNameReceiver::RegisterType();
    UIModules::WeaponTypeReceiver::RegisterType();
    UIModules::CanvasCameraInitializer::RegisterType();
    UIModules::RectTransformPlacer::RegisterType(); // with its side
    // Must stay ahead of RectTransformResizer, and it is also the call that registers the binding
    // beneath it.
    UIModules::ResizeCallback::RegisterType();      // with the duration-and-curve binding it derives from
    UIModules::RectTransformResizer::RegisterType();
    UIModules::VisibilityCallback::RegisterType();
    UIModules::UIElementVisibility::RegisterType();
    UIModules::ButtonResize::RegisterType();
    UIModules::ButtonSFX::RegisterType();
    UIModules::TextNumberColor::RegisterType();
    UIModules::TextShake::RegisterType();
    UIModules::UIBillboardEffect::RegisterType(); // with its target kind
}

} // namespace

// A new type belongs below its base and below the records its fields use, unless its own
// RegisterType registers those. Since repeated registration is harmless, a type may call the
// registration of what it needs, as WeaponShootingSystem does for FireSounds and RecoilMapping.
void RegisterWeaponsTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterPlayerTypes();
    Quorvane::RegisterGameDataTypes(); // the weapon inventory reads the chosen weapon's record
    WeaponModules::AmmoSystem::RegisterType();
    // The general reload component comes before the standard and sequential ones.
    WeaponModules::WeaponReloadSystem::RegisterType();
    WeaponModules::WeaponStandardReloadSystem::RegisterType();
    WeaponModules::WeaponSequentialReloadSystem::RegisterType();
    // Must precede the four physics and ray shooting systems further down. MakeShoot is pure
    // virtual here, so no object of this class itself can be created.
    WeaponModules::WeaponShootingSystem::RegisterType(); // with the fire modes, sounds and recoil mappings
    WeaponModules::DecalMapping::RegisterType();         // with its dictionary and template lists
    WeaponModules::DecalObject::RegisterType();
    // The plain bullet item is entered before the shotgun one.
    WeaponModules::BulletItem::RegisterType();
    WeaponModules::ShotgunBulletItem::RegisterType();
    WeaponModules::PhysicsBullet::RegisterType();
    WeaponModules::PhysicsProjectile::RegisterType(); // with its distance bands
    WeaponModules::PhysicsGrenade::RegisterType();
    WeaponModules::RayTrail::RegisterType();
    WeaponModules::BulletShell::RegisterType();
    // Stands before the pickups and the viewer that follow, and well before LootAmmo and
    // LootWeapon near the end. No include is named after it; the declaration arrives through one
    // of the other headers.
    WeaponModules::InteractiveObject::RegisterType();
    WeaponModules::AidKit::RegisterType();
    WeaponModules::InteractiveObjectViewer::RegisterType();
    WeaponModules::InteractiveTimeline::RegisterType();
    // This nested record is registered by a line of its own, ahead of the component that encloses
    // it, unlike the records that their owners register themselves.
    WeaponModules::InteractiveObjectUISwitcher::StateElements::RegisterType();
    WeaponModules::InteractiveObjectUISwitcher::RegisterType();
    WeaponModules::ScopeSight::RegisterType();
    ::ScopeUtility::RegisterType(); // the game's, before the toolkit's of the same simple name
    // Keep this after the global class: the two differ only in namespace, so their order matters
    // wherever the simple name alone is used.
    WeaponModules::ScopeUtility::RegisterType();
    // For both physics and ray guns the plain kind comes before its shotgun kind. Keep the pairs
    // in that order when adding another.
    WeaponModules::WeaponPhysicsShootingSystem::RegisterType();
    WeaponModules::WeaponPhysicsShotgunShootingSystem::RegisterType();
    WeaponModules::WeaponRayShootingSystem::RegisterType();
    WeaponModules::WeaponRayShotgunShootingSystem::RegisterType();
    // Runs from the general item to the equippable one, then from the general inventory through
    // the grouped one to the weapon inventory. Several of these types have no include named after
    // them and come in through the listed headers, so an include that looks unused may still be
    // needed.
    InventoryModules::BaseItem::RegisterType();
    InventoryModules::InventoryItem::RegisterType();
    InventoryModules::EquippableItem::RegisterType();
    InventoryModules::EquippableObjectIdentifier::RegisterType();
    InventoryModules::EquippableObjectAnimationSystem::RegisterType();
    InventoryModules::InventorySystem::RegisterType();
    InventoryModules::GroupInventorySystem::RegisterType(); // with its groups and slots
    InventoryModules::WeaponInventorySystem::RegisterType();
    // Comes before the weapon, push, melee and grenade animator systems, and supplies the state
    // events along with itself.
    WeaponModules::EquippableAnimatorDriver::RegisterType(); // with its state events
    WeaponModules::WeaponAnimatorSystem::RegisterType();
    WeaponModules::PushAnimatorSystem::RegisterType();
    WeaponModules::MeleeAnimatorSystem::RegisterType();
    WeaponModules::GrenadeAnimatorSystem::RegisterType();
    WeaponModules::WeaponEffectsSystem::RegisterType(); // with the effect records
    WeaponModules::OverrideWeaponTransformation::RegisterType();
    WeaponModules::WeaponBulletShellEffect::RegisterType();
    WeaponModules::WeaponRenderProcessing::RegisterType();
    WeaponModules::AudioEvent::RegisterType();
    WeaponModules::GrenadeThrowSystem::RegisterType();
    // The weapon is entered before the attack system that follows it.
    WeaponModules::MeleeWeapon::RegisterType();
    WeaponModules::MeleeAttackSystem::RegisterType();
    WeaponModules::LootAmmo::RegisterType();
    WeaponModules::LootWeapon::RegisterType();
    // Both helpers register UIModules types only. They run last, when the player, game data and
    // weapon types are already in the registry.
    RegisterCrosshairTypes();
    RegisterHudTypes();
}

} // namespace VeloranFPSRuntime
