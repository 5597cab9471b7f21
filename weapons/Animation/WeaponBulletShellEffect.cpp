/*
 * Binds ThrowShell to the configured event in Awake; each throw then works out a world position,
 * direction and orientation from the weapon's current transform and hands them to a pooled shell.
 * Nothing is kept between throws.
 */
#include "weapons/Animation/WeaponBulletShellEffect.h"

#include "foundation/Pool/PoolManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::WeaponModules {

void WeaponBulletShellEffect::Awake() {
    shellThrowEvent.RegisterCallback([this] { ThrowShell(); }, this);
}

engine::Vector3 WeaponBulletShellEffect::RandomizeDirection(const engine::Vector3& direction) {
    engine::Vector3 out = direction;
    // The offsets are added to the direction as it is, without normalising, so its length sets the
    // spread: an offset of 0.5 at right angles tilts a direction of length 1 by about 27 degrees,
    // but one of length 2 by about 14.
    out.x += engine::Random::Range(-0.5f, 0.5f);
    out.y += engine::Random::Range(-0.5f, 0.5f);
    return out;
}

void WeaponBulletShellEffect::ThrowShell() {
    BulletShell* templ = bulletShell.Get();
    SystemModules::PoolManager* pool = SystemModules::PoolManager::GetRuntimeInstance();
    if (!templ || !pool) return;
    const engine::Vector3 p = GetTransform().TransformPoint(throwPoint);
    // throwDirection is a point, so both ends are transformed as points and subtracted, which
    // cancels the weapon's position.
    const engine::Vector3 d = GetTransform().TransformPoint(throwDirection) - p;
    const engine::Quaternion orientation =
        engine::Quaternion::LookRotation(RandomizeDirection(d)) * engine::Quaternion::Euler(180.0f, 90.0f, 0.0f);
    // Normalising d leaves the throw's strength to throwForce, however far apart the two points
    // are.
    if (auto* shell = pool->CreateOrPop<BulletShell>(templ, p, orientation)) shell->Throw(d.Normalized(), throwForce);
}

void WeaponBulletShellEffect::ShellThrowEvent::RegisterType() {
    TESS_REGISTER_TYPE(ShellThrowEvent, CoreModules::ValueTypes::CallbackEvent<>,
                       VeloranFPSRuntime::WeaponModules::WeaponBulletShellEffect);
}

void WeaponBulletShellEffect::RegisterType() {
    ShellThrowEvent::RegisterType();
    auto t = TESS_REGISTER_TYPE(WeaponBulletShellEffect, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, shellThrowEvent);
    TESS_FIELD(t, bulletShell);
    TESS_FIELD(t, throwPoint);
    TESS_FIELD(t, throwDirection);
    TESS_FIELD(t, throwForce);
    TESS_METHOD(t, ThrowShell);
}

} // namespace VeloranFPSRuntime::WeaponModules
