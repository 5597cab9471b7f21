#pragma once
// Pluggable camera effects: plain objects in the camera control's effect list, initialised once, in list order,
// with the controller and the camera control; they then run on their own as endless routines on the controller or
// as handlers of its events.

#include "platform/core/Handle.h"

namespace engine {
class Transform;
}

namespace VeloranFPSRuntime {
class FPCameraControl;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class Controller;

class CameraEffect {
public:
    virtual ~CameraEffect() = default;
    /// Called once by the camera control's initialisation.
    virtual void Initialization(Controller& controller, FPCameraControl& cameraControl) = 0;

    static void RegisterType();
};

/// An effect that moves a transform of its own in the camera's parent chain.
class CameraHingeEffect : public CameraEffect {
public:
    /// Designer-set: the transform this effect writes.
    engine::Handle<engine::Transform> hinge;

    engine::Transform* GetHinge() const { return hinge.Get(); }
    void SetHinge(engine::Transform* value) { hinge = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
