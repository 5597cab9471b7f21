#pragma once
// The camera side of a controller: a plain object stored inside the controller's scene data (not a component).
// The controller initialises it once when it is created and runs its frame step once per frame; weapons, scopes,
// reload and crosshairs use its zoom state and events.

#include "platform/core/Event.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class Controller;

class ICameraControl {
public:
    virtual ~ICameraControl() = default;
    virtual void Initialize(Controller& controller) = 0;
};

class ICameraZoom {
public:
    virtual ~ICameraZoom() = default;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
};

class CameraControl : public ICameraControl, public ICameraZoom {
public:
    CameraControl() = default;
    // The subscriptions and the controller link belong to one controller: copies are made field by field.
    CameraControl(const CameraControl&) = delete;
    CameraControl& operator=(const CameraControl&) = delete;

    /// Stores the controller (which owns this object and outlives it).
    void Initialize(Controller& controller) override { this->controller = &controller; }
    /// The frame step.
    virtual void Update() = 0;
    virtual bool IsZooming() const = 0;
    /// Zooms back in when the player had chosen to zoom (weapons call it after a reload).
    virtual void SetPreviousCameraState() = 0;

    /// Runs the frame step; the controller's own frame step calls it.
    void Internal_Update() { Update(); }
    Controller* GetController() const { return controller; }

    /// Raised when a zoom starts and stops.
    engine::Event<> OnStartZoomCallback;
    engine::Event<> OnStopZoomCallback;
    /// A veto on starting a zoom: a zoom starts only when every subscriber consents.
    engine::Predicate<> ZoomConditionCallback;

    static void RegisterType();

protected:
    Controller* controller = nullptr;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
