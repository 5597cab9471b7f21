#pragma once
// What the camera shaker asks of every shake, and the hand steering of a shake's strength.

#include "player/CameraShake/Displacement.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules {

class ICameraShake {
public:
    virtual ~ICameraShake() = default;
    /// Called once by RegisterShake with the shaker's world pose.
    virtual void Initialize(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation) = 0;
    /// Advances the shake by `deltaTime` seconds.
    virtual void Update(float deltaTime, const engine::Vector3& cameraPosition,
                        const engine::Quaternion& cameraRotation) = 0;
    /// True once the shake has nothing more to add; the shaker then drops it.
    virtual bool IsFinished() const = 0;
    /// The offset this shake adds in the current frame.
    virtual Displacement GetCurrentDisplacement() const = 0;
};

class IAmplitudeController {
public:
    virtual ~IAmplitudeController() = default;
    /// Sets the amplitude to move towards, 0..1.
    virtual void SetTargetAmplitude(float value) = 0;
    /// Falls to zero and then finishes.
    virtual void Finish() = 0;
    /// Finishes at once.
    virtual void FinishImmediately() = 0;
};

} // namespace VeloranFPSRuntime::SystemModules
