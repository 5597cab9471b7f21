#pragma once
// What a gun needs of the layer below it that is not the foundation's: the player who holds it (controller state,
// camera look and rotation, zoom) and the health of what it hits. The player layer's controller and health
// components implement these; a gun finds them with GetComponentInParent / GetComponent, the same way the toolkit's
// upward links are found (foundation/GameContract/ToolkitLinks.h).

#include "platform/math/Vector2.h"

#include <cstdint>
#include <functional>

namespace VeloranFPSRuntime::WeaponModules {

/// The player holding a gun: the controller and its camera control.
class IWeaponHolder {
public:
    virtual ~IWeaponHolder() = default;
    /// The controller's current state flags (a ControllerState value), the key of the recoil patterns.
    virtual std::int32_t GetControllerState() const = 0;
    /// The camera control's look input of this frame.
    virtual engine::Vector2 GetLookInput() const = 0;
    /// Turns the camera by `degrees` (x yaw, y pitch), as the camera control's AddRotation does.
    virtual void AddRotation(engine::Vector2 degrees) = 0;
    /// Leaves aiming (a reload starts).
    virtual void ZoomOut() = 0;
    /// Returns to the camera state before the last zoom change (a reload ended).
    virtual void SetPreviousCameraState() = 0;
    /// Adds a veto on zooming, keyed by `owner`; zooming is refused while any veto answers false.
    virtual void AddZoomCondition(const void* owner, std::function<bool()> condition) = 0;
    /// Takes back the veto of `owner`.
    virtual void RemoveZoomCondition(const void* owner) = 0;
};

/// Whether a health that was just damaged is still alive (the health component implements it next to IDamageable).
class IHitHealth {
public:
    virtual ~IHitHealth() = default;
    virtual bool IsAlive() const = 0;
};

} // namespace VeloranFPSRuntime::WeaponModules
