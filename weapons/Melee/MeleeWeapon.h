#pragma once
// The striking collider of the melee hand: it reports what it enters or touches while enabled (the hand's
// MeleeAttackSystem switches it on for the strike) and carries the strike's damage, push and decals.

#include "weapons/Decals/DecalMapping.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/serialization/AssetRef.h"

namespace engine {
class Collider;
struct Collision;
} // namespace engine

namespace VeloranFPSRuntime::WeaponModules {

class MeleeWeapon : public engine::Behaviour {
public:
    // Designer-set.
    /// Health points per strike, before WeaponUtilities::DamageMultiplier.
    float damage = 0.0f;
    /// Push of a strike, newton-seconds; 0 pushes nothing.
    float impulse = 0.0f;
    engine::AssetRef<DecalMapping> decalMapping;

    /// A trigger collider was entered.
    engine::Event<engine::Collider*> OnTriggerEnterCallback;
    /// A contact began.
    engine::Event<const engine::Collision*> OnCollisionEnterCallback;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// damage x WeaponUtilities::DamageMultiplier.
    float GetDamage() const;
    void SetDamage(float value) { damage = value; }
    float GetImpulse() const { return impulse; }
    void SetImpulse(float value) { impulse = value; }
    DecalMapping* GetDecalMapping() const { return decalMapping.Get(); }
    void SetDecalMapping(DecalMapping* value) { decalMapping = engine::AssetRef<DecalMapping>(value); }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
