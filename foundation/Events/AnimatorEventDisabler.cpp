/*
 * On Awake, stops the animator on the same object from firing animation events by clearing its
 * flag. Nothing here sets the flag again, so disabling this component later does not bring the
 * events back.
 */
#include "foundation/Events/AnimatorEventDisabler.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::CoreModules {

void AnimatorEventDisabler::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->fireEvents = false;
        return;
    }
    engine::Log::Warning("AnimatorEventDisabler on '{0}': the object has no Animator, so there are no animation "
                         "events to switch off.",
                         GetGameObject().GetName());
}

void AnimatorEventDisabler::RegisterType() {
    TESS_REGISTER_TYPE(AnimatorEventDisabler, engine::Behaviour, VeloranFPSRuntime::CoreModules);
}

} // namespace VeloranFPSRuntime::CoreModules
