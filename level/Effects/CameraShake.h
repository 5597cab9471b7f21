#pragma once
// A short random shake of the player camera's local pose, started by grenade explosions. Each shake records the
// pose it found, jitters the position on three axes and the roll for `duration` seconds, then puts the recorded pose
// back; several may run at once. While one runs the weapon view stops following the camera (IsShaking).

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Quorvane {

class CameraShake : public engine::Behaviour, public VeloranFPSRuntime::GameContract::ICameraJitter {
public:
    /// Set by every camera shake created; the last one wins.
    static inline engine::PerEngine<engine::Handle<CameraShake>> instance;

    /// Seconds a shake started by ShakeMainCamera lasts.
    float duration = 0.4f;
    /// Scale of every offset.
    float magnitude = 0.2f;
    /// Largest offset along local x, y and z (metres, before `magnitude`).
    float minX = 0.5f;
    float minY = 0.2f;
    float minZ = 0.1f;
    /// Largest roll offset (degrees, before `magnitude`).
    float rotZVal = 0.1f;
    /// True from a shake's start until a shake ends.
    bool isShaking = false;

    /// Takes `instance`.
    void Awake() override;
    /// Registers as the level's camera jitter.
    void OnEnable() override;
    /// Takes the registration back.
    void OnDisable() override;
    /// Hands the camera on this object to the game manager (its off-screen indicators use it).
    void Start() override;

    /// Starts a shake of `duration` and `magnitude` and sets isShaking.
    void ShakeMainCamera() override;
    bool IsShaking() const override { return isShaking; }
    /// The shake: once per frame until `shakeDuration` seconds have passed, then the recorded pose again.
    engine::Routine Shake(float shakeDuration, float shakeMagnitude);

    static void RegisterType();
};

} // namespace Quorvane
