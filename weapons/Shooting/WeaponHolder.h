#pragma once
// The player who holds a gun, as the gun sees it (IWeaponHolder): a component above the gun that offers the
// interface itself (a test's stand-in), or the player layer's controller and its camera control, read through an
// adapter.

#include "weapons/Shooting/WeaponLinks.h"

#include "platform/core/Event.h"

#include <map>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace VeloranFPSRuntime::SystemModules::ControllerModules {
class Controller;
}

namespace VeloranFPSRuntime::WeaponModules {

/// IWeaponHolder over the player's controller: state flags, the camera control's look input, rotation and zoom.
class ControllerWeaponHolder final : public IWeaponHolder {
public:
    /// The controller read by the next calls (not owned; bound again before each use, as it may be destroyed).
    void Bind(SystemModules::ControllerModules::Controller* controller) { controller_ = controller; }

    std::int32_t GetControllerState() const override;
    engine::Vector2 GetLookInput() const override;
    void AddRotation(engine::Vector2 degrees) override;
    void ZoomOut() override;
    void SetPreviousCameraState() override;
    void AddZoomCondition(const void* owner, std::function<bool()> condition) override;
    void RemoveZoomCondition(const void* owner) override;

private:
    SystemModules::ControllerModules::Controller* controller_ = nullptr;
    std::map<const void*, engine::SubscriptionId> vetoes_; ///< zoom vetoes by owner
};

/// The holder of a gun on or above `object`: a component offering IWeaponHolder, else the player's controller;
/// nullptr when there is neither.
engine::Component* FindWeaponHolder(engine::GameObject& object);

/// `holder` as an IWeaponHolder: itself when it offers the interface, else `adapter` bound to it when it is a
/// controller; nullptr otherwise.
IWeaponHolder* AsWeaponHolder(engine::Component* holder, ControllerWeaponHolder& adapter);

} // namespace VeloranFPSRuntime::WeaponModules
