#pragma once
// The toolkit's references that point up across its own layers. The lower layer declares here what it needs; the
// component of the higher layer implements it; the lower layer finds it on an object with
// GetComponent<IThatInterface>() (components are found by any base, interfaces included). So the player layer
// includes nothing of the weapons, and the weapons nothing of the enemies.
//
//   // player (auto fire): the equipped gun's trigger, found on the controller's object or its children
//   if (auto* trigger = GetGameObject().GetComponentInChildren<IShootingTrigger>())
//   trigger->SetAttackKeyPerformed(true);
//   // weapons (grenades): does the object hit carry an enemy's health?
//   if (auto* enemy = hit.GetComponentInParent<IEnemyHealth>()) enemy->TakeDamage(100.0f);

#include "foundation/Extensions/IDamageable.h"

#include "platform/core/Event.h"

namespace engine {
class GameObject;
class Object;
} // namespace engine

namespace VeloranFPSRuntime::GameContract {

/// The equipped gun's held-trigger flag (the shooting system implements it; the player's auto fire writes it).
class IShootingTrigger {
public:
    virtual ~IShootingTrigger() = default;
    virtual bool IsAttackKeyPerformed() const = 0;
    virtual void SetAttackKeyPerformed(bool performed) = 0;
};

/// What the player's inventory has in hand (the inventory implements it; the remote body model reads it).
class IEquipmentSource {
public:
    virtual ~IEquipmentSource() = default;
    /// The equipped item (an item asset), or nullptr.
    virtual engine::Object* GetEquippedItem() const = 0;
    /// The first-person object of the equipped item, or nullptr.
    virtual engine::GameObject* GetEquippedObject() const = 0;
    /// Raised with the item when an equip (or an unhide) starts.
    virtual engine::Event<engine::Object*>& OnEquipStarted() = 0;
};

/// An enemy's health (the enemies implement it; the player's assists and the grenades test for it).
class IEnemyHealth : public virtual SystemModules::HealthModules::IDamageable {
public:
    /// Health points left.
    virtual float GetHealth() const = 0;
};

/// A sentry gun's health (the level's sentry implements it; every aiming ray of the player's physics guns takes 10).
class ISentryGun {
public:
    virtual ~ISentryGun() = default;
    virtual void DeductHealth(float amount) = 0;
};

/// An explosive barrel's health (the level's barrel implements it; every aiming ray of the player's physics guns
/// takes 100).
class IExplosiveBarrel {
public:
    virtual ~IExplosiveBarrel() = default;
    virtual void DeductHealth(float amount) = 0;
};

} // namespace VeloranFPSRuntime::GameContract
