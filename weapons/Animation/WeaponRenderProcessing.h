#pragma once
// Keeps the weapon steady against the camera's own motion: every frame the weapon hinge takes the negated local
// position and Euler angles of the camera, unless the level's camera shake runs (the hinge then keeps its last
// counter-motion).

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace VeloranFPSRuntime::WeaponModules {

class WeaponRenderProcessing : public engine::Behaviour {
public:
    // Designer-set.
    engine::Handle<engine::Transform> mainCamera;
    engine::Handle<engine::Transform> weaponHinge;

    void Update() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
