/*
 * Casts a ray each frame and keeps activeObject in step with what it hits, calling Activate and
 * Diactivate only when the object in view changes. The viewer's own transform, not viewPoint, is
 * passed as the user.
 */
#include "weapons/Pickups/InteractiveObjectViewer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::WeaponModules {

void InteractiveObjectViewer::Update() {
    if (!isViewing) return;
    InteractiveObject* seen = nullptr;
    if (const engine::Transform* eye = viewPoint.Get()) {
        const auto hit =
            engine::Physics::Raycast(eye->GetPosition(), eye->GetForward(), range, cullingLayer, triggerInteraction);
        // A miss, or a hit on an object without an InteractiveObject, leaves `seen` null, which
        // counts as looking away.
        if (hit)
            if (const engine::Collider* c = hit->collider.Get())
                seen = c->GetGameObject().GetComponent<InteractiveObject>();
    }
    if (seen && seen == activeObject.Get()) return;
    // The old object is released before the new one activates, so a prompt they share is hidden
    // first and then shown.
    Release();
    if (!seen) return;
    seen->Activate(GetTransform());
    activeObject = seen;
}

void InteractiveObjectViewer::Release() {
    if (InteractiveObject* previous = activeObject.Get()) previous->Diactivate();
    activeObject = nullptr;
}

void InteractiveObjectViewer::RegisterType() {
    TESS_REGISTER_ENUM(engine::QueryTriggerInteraction, UseGlobal, Ignore, Collide);
    auto t = TESS_REGISTER_TYPE(InteractiveObjectViewer, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, viewPoint);
    TESS_FIELD(t, range);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, triggerInteraction);
}

} // namespace VeloranFPSRuntime::WeaponModules
