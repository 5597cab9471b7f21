#pragma once
// The pooled part of an impact mark: each time it comes out of the pool it takes a random size and turn and plays a
// random impact sound; when it goes back it takes its original size and turn again.

#include "foundation/Pool/PoolObject.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class DecalObject : public SystemModules::PoolObject {
public:
    enum class RotationAxis : std::int32_t { X = 0, Y = 1, Z = 2 };

    /// Local scale restored after use and base of the random scale.
    engine::Vector3 originalScale = engine::Vector3::One();
    /// World Euler angles (degrees) restored after use and base of the random rotation.
    engine::Vector3 originalRotation;
    bool randomizeScale = true;
    float minRandomScale = 0.5f;
    float maxRandomScale = 1.0f;
    bool randomizeRotation = true;
    RotationAxis rotationAxis = RotationAxis::Y;
    float minRandomRotation = -180.0f;
    float maxRandomRotation = 180.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;

    void Awake() override;
    void OnEnable() override;

    virtual void ApplyRandomScale();
    virtual void ApplyRandomRotation();
    float GetRandomScale() const;
    float GetRandomRotation() const;

    static void RegisterType();

protected:
    void OnAfterPush() override;

private:
    engine::Handle<engine::AudioSource> audioSource;
};

} // namespace VeloranFPSRuntime::WeaponModules
