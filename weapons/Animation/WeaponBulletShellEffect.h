#pragma once
// Throws a pooled shell case from a point of the weapon toward a direction point, whenever the configured event of
// another component fires (the shooting system's fire event, usually). The shell's orientation carries a random
// offset; its flight follows the plain direction.

#include "weapons/Bullets/BulletShell.h"

#include "foundation/ValueTypes/CallbackEvent.h"

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::WeaponModules {

class WeaponBulletShellEffect : public engine::Behaviour {
public:
    /// The event that throws a shell.
    class ShellThrowEvent : public CoreModules::ValueTypes::CallbackEvent<> {
    public:
        static void RegisterType();
    };

    // Designer-set.
    ShellThrowEvent shellThrowEvent;
    /// Pooled shell template.
    engine::Handle<BulletShell> bulletShell;
    /// Where the shell appears, in the object's local space.
    engine::Vector3 throwPoint;
    /// A local point the shell flies toward.
    engine::Vector3 throwDirection;
    float throwForce = 1.5f;

    /// Binds the throw to the event.
    void Awake() override;
    /// Takes one shell from the pool at the throw point and throws it.
    void ThrowShell();
    /// `direction` with uniform offsets in [-0.5, 0.5] added to x, then y.
    static engine::Vector3 RandomizeDirection(const engine::Vector3& direction);

    BulletShell* GetBulletShell() const { return bulletShell.Get(); }
    void SetBulletShell(BulletShell* value) { bulletShell = value; }
    float GetThrowForce() const { return throwForce; }
    void SetThrowForce(float value) { throwForce = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
