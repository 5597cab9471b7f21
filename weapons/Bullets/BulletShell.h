#pragma once
// A pooled ejected shell case, thrown by the weapon's shell effect; it never collides with the player.

#include "foundation/Pool/PoolObject.h"

#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::WeaponModules {

class BulletShell : public SystemModules::PoolObject {
public:
    void Awake() override;
    /// An impulse and an impulse torque, both direction x force.
    virtual void Throw(const engine::Vector3& direction, float force);
    engine::Rigidbody* GetRigidbody() const { return rigidbody.Get(); }

    static void RegisterType();

private:
    engine::Handle<engine::Rigidbody> rigidbody;
};

} // namespace VeloranFPSRuntime::WeaponModules
