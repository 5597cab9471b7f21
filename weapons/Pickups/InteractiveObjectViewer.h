#pragma once
// The player's eye for interactive objects: once a frame a ray of `range` metres from viewPoint along its forward
// direction finds the object in view, which becomes active for this viewer; looking away, or at another object,
// deactivates the one before in the same frame. At most one object is active through a viewer.

#include "weapons/Pickups/InteractiveObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>

namespace VeloranFPSRuntime::WeaponModules {

class InteractiveObjectViewer : public engine::Behaviour {
public:
    // Designer-set.
    /// The ray's origin and direction.
    engine::Handle<engine::Transform> viewPoint;
    /// Metres.
    float range = 1.75f;
    std::uint32_t cullingLayer = 1u;
    engine::QueryTriggerInteraction triggerInteraction = engine::QueryTriggerInteraction::UseGlobal;

    void Update() override;

    /// Switches the viewer on or off; switched off it keeps what it holds until switched on again.
    void IsViewing(bool value) { isViewing = value; }
    bool IsViewing() const { return isViewing; }
    /// The object in view, or nullptr.
    InteractiveObject* GetActiveObject() const { return activeObject.Get(); }

    static void RegisterType();

private:
    void Release();

    engine::Handle<InteractiveObject> activeObject;
    bool isViewing = true;
};

} // namespace VeloranFPSRuntime::WeaponModules
