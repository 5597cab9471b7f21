/*
 * Passes damage on to the object behind a component or a ray hit; the hit form only extracts the
 * transform and leaves the search to the component form.
 */
#include "foundation/Extensions/TransformExtensions.h"

#include "foundation/Extensions/IDamageable.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace VeloranFPSRuntime::CoreModules {

bool TransformExtensions::SendDamage(const engine::Component* component, int amount) {
    if (!component) return false;
    auto* damageable = component->GetComponent<SystemModules::HealthModules::IDamageable>();
    if (!damageable) return false;
    // The contract's one-argument form is used, so the target learns no shot position.
    damageable->TakeDamage(static_cast<float>(amount));
    return true;
}

bool TransformExtensions::SendDamage(const engine::RaycastHit& hit, int amount) {
    const engine::Component* transform = hit.transform.Get(); // a Transform is the component of its object
    return SendDamage(transform, amount);
}

} // namespace VeloranFPSRuntime::CoreModules
