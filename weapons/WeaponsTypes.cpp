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
#include "weapons/Decals/DecalMapping.h"
#include "weapons/Decals/DecalObject.h"
#include "weapons/Grenades/GrenadeThrowSystem.h"
#include "weapons/Grenades/PhysicsGrenade.h"
#include "weapons/Inventory/EquippableObjectAnimationSystem.h"
#include "weapons/Inventory/EquippableObjectIdentifier.h"
#include "weapons/Inventory/WeaponInventorySystem.h"
#include "weapons/Melee/MeleeAttackSystem.h"
#include "weapons/Pickups/AidKit.h"
#include "weapons/Pickups/InteractiveObjectViewer.h"
#include "weapons/Pickups/LootAmmo.h"
#include "weapons/Pickups/LootWeapon.h"
#include "weapons/Scopes/GameScopeUtility.h"
#include "weapons/Scopes/ScopeUtility.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "player/PlayerTypes.h"

#include "gamedata/GameDataTypes.h"

namespace VeloranFPSRuntime {

void RegisterWeaponsTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterPlayerTypes();
    Quorvane::RegisterGameDataTypes(); // the weapon inventory reads the chosen weapon's record
    WeaponModules::AmmoSystem::RegisterType();
    WeaponModules::WeaponReloadSystem::RegisterType();
    WeaponModules::WeaponStandardReloadSystem::RegisterType();
    WeaponModules::WeaponSequentialReloadSystem::RegisterType();
    WeaponModules::WeaponShootingSystem::RegisterType(); // with the fire modes, sounds and recoil mappings
    WeaponModules::DecalMapping::RegisterType();         // with its dictionary and template lists
    WeaponModules::DecalObject::RegisterType();
    WeaponModules::BulletItem::RegisterType();
    WeaponModules::ShotgunBulletItem::RegisterType();
    WeaponModules::PhysicsBullet::RegisterType();
    WeaponModules::PhysicsProjectile::RegisterType(); // with its distance bands
    WeaponModules::PhysicsGrenade::RegisterType();
    WeaponModules::RayTrail::RegisterType();
    WeaponModules::BulletShell::RegisterType();
    WeaponModules::InteractiveObject::RegisterType();
    WeaponModules::AidKit::RegisterType();
    WeaponModules::InteractiveObjectViewer::RegisterType();
    WeaponModules::ScopeSight::RegisterType();
    ::ScopeUtility::RegisterType(); // the game's, before the toolkit's of the same simple name
    WeaponModules::ScopeUtility::RegisterType();
    WeaponModules::WeaponPhysicsShootingSystem::RegisterType();
    WeaponModules::WeaponPhysicsShotgunShootingSystem::RegisterType();
    WeaponModules::WeaponRayShootingSystem::RegisterType();
    WeaponModules::WeaponRayShotgunShootingSystem::RegisterType();
    InventoryModules::BaseItem::RegisterType();
    InventoryModules::InventoryItem::RegisterType();
    InventoryModules::EquippableItem::RegisterType();
    InventoryModules::EquippableObjectIdentifier::RegisterType();
    InventoryModules::EquippableObjectAnimationSystem::RegisterType();
    InventoryModules::InventorySystem::RegisterType();
    InventoryModules::GroupInventorySystem::RegisterType(); // with its groups and slots
    InventoryModules::WeaponInventorySystem::RegisterType();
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
    WeaponModules::MeleeWeapon::RegisterType();
    WeaponModules::MeleeAttackSystem::RegisterType();
    WeaponModules::LootAmmo::RegisterType();
    WeaponModules::LootWeapon::RegisterType();
}

} // namespace VeloranFPSRuntime
