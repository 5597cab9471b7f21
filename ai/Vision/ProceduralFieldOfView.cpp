/*
 * Supplies candidates by a fresh sphere overlap around the eye at each check, so the set follows
 * whatever is near.
 */
#include "ai/Vision/ProceduralFieldOfView.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::AIModules {

void ProceduralFieldOfView::GatherCandidates(std::vector<Candidate>& out) {
    // The sphere is centred on the raised eye, not on the object's origin, so heightOffset also
    // shifts which colliders are in reach.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(GetOriginPosition(), viewRadius, cullingLayer))
        if (collider) out.push_back({&collider->GetTransform(), collider->GetBounds().center});
}

void ProceduralFieldOfView::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ProceduralFieldOfView, FieldOfView, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, cullingLayer);
}

} // namespace VeloranFPSRuntime::AIModules
