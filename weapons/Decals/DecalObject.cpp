/*
 * Gives a pooled impact mark a fresh look each time it is enabled and undoes it when the mark is
 * pushed back. OnEnable turns and scales the transform from the stored originals, then plays one
 * of the sounds; OnAfterPush writes those originals back. Both random values start from the
 * originals, not from the current transform, so reuse never accumulates.
 */
#include "weapons/Decals/DecalObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::WeaponModules {

void DecalObject::Awake() {
    PoolObject::Awake();
    audioSource = GetComponent<engine::AudioSource>();
}

void DecalObject::OnEnable() {
    if (randomizeRotation) ApplyRandomRotation();
    if (randomizeScale) ApplyRandomScale();
    // Comes after the turn and scale, so a mark without sounds still gets both.
    if (sounds.empty()) return;
    const auto& clip = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

float DecalObject::GetRandomScale() const {
    return engine::Random::Range(minRandomScale, maxRandomScale);
}

float DecalObject::GetRandomRotation() const {
    return engine::Random::Range(minRandomRotation, maxRandomRotation);
}

void DecalObject::ApplyRandomScale() {
    const float r = GetRandomScale();
    // The random value is added to the original scale, not multiplied: with the defaults, 1 plus
    // 0.5 to 1.0 gives 1.5 to 2.0, equal on each axis.
    GetTransform().SetLocalScale(originalScale + engine::Vector3(r, r, r));
}

void DecalObject::ApplyRandomRotation() {
    // Only the chosen axis is replaced; the other two keep their original angles.
    engine::Vector3 angles = originalRotation;
    const float r = GetRandomRotation();
    switch (rotationAxis) {
    case RotationAxis::X:
        angles.x = r;
        break;
    case RotationAxis::Y:
        angles.y = r;
        break;
    case RotationAxis::Z:
        angles.z = r;
        break;
    }
    GetTransform().SetEulerAngles(angles);
}

void DecalObject::OnAfterPush() {
    PoolObject::OnAfterPush();
    GetTransform().SetEulerAngles(originalRotation);
    GetTransform().SetLocalScale(originalScale);
}

void DecalObject::RegisterType() {
    TESS_REGISTER_ENUM(RotationAxis, X, Y, Z);
    auto t = TESS_REGISTER_TYPE(DecalObject, SystemModules::PoolObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, originalScale);
    TESS_FIELD(t, originalRotation);
    TESS_FIELD(t, randomizeScale);
    TESS_FIELD(t, minRandomScale);
    TESS_FIELD(t, maxRandomScale);
    TESS_FIELD(t, randomizeRotation);
    TESS_FIELD(t, rotationAxis);
    TESS_FIELD(t, minRandomRotation);
    TESS_FIELD(t, maxRandomRotation);
    TESS_FIELD(t, sounds);
}

} // namespace VeloranFPSRuntime::WeaponModules
