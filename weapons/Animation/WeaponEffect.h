#pragma once
// View effects of a first-person weapon: pluggable records in a WeaponEffectsSystem's list, each moving its own
// hinge transform. WeaponSwayEffect lags the weapon behind the camera input.

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::WeaponModules {

class WeaponEffect {
public:
    virtual ~WeaponEffect() = default;

    /// Designer-set: the transform the effect moves.
    engine::Handle<engine::Transform> hinge;

    /// Once, when the effects system is created, with the system's own transform.
    virtual void Initialize(engine::Transform& weapon) { (void)weapon; }
    /// Every frame while the effects system is enabled.
    virtual void OnUpdate() = 0;
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    engine::Transform* GetHinge() const { return hinge.Get(); }
    void SetHinge(engine::Transform* value) { hinge = value; }

    static void RegisterType();
};

class WeaponSwayEffect : public WeaponEffect {
public:
    // Designer-set.
    /// Metres of hinge offset per unit of horizontal (x) and vertical (y) camera input.
    engine::Vector2 positionAmount;
    /// Degrees of hinge turn per unit of horizontal (x, about Y) and vertical (y, about X) camera input.
    engine::Vector2 rotationAmount;
    /// Rates per second toward the target: x for the position, y for the rotation.
    engine::Vector2 smoothValue;
    /// Factors (usually 1 or -1) on the position and rotation axes.
    engine::Vector2 positionInvert;
    engine::Vector2 rotationInvert;

    /// Takes the scene's input receiver.
    void Initialize(engine::Transform& weapon) override;
    /// Moves the hinge toward the target pose of this frame's camera input.
    void OnUpdate() override;

    /// The targets of the last update (z components stay 0).
    const engine::Vector3& GetTargetPosition() const { return position; }
    const engine::Vector3& GetTargetEulerAngles() const { return eulerAngles; }

    static void RegisterType();

private:
    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    engine::Vector3 position;
    engine::Vector3 eulerAngles;
};

} // namespace VeloranFPSRuntime::WeaponModules
