/*
 * Supplies candidates from a list that is either filled by hand or replaced by a tag look-up on
 * waking.
 */
#include "ai/Vision/FixedFieldOfView.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

void FixedFieldOfView::Awake() {
    if (targetInitialization == TargetInitialization::ByTag) {
        // ByTag discards entries set beforehand.
        targets.clear();
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(targetTag))
            targets.emplace_back(&object->GetTransform());
    }
    // The base creates the coroutine object that OnEnable needs.
    FieldOfView::Awake();
}

void FixedFieldOfView::GatherCandidates(std::vector<Candidate>& out) {
    // Positions are read at each check, so moving targets are followed; destroyed ones are left
    // out.
    for (const auto& handle : targets)
        if (engine::Transform* t = handle.Get()) out.push_back({t, t->GetPosition()});
}

void FixedFieldOfView::RegisterType() {
    TESS_REGISTER_ENUM(TargetInitialization, Manual, ByTag);
    auto t = TESS_REGISTER_TYPE(FixedFieldOfView, FieldOfView, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, targetInitialization);
    TESS_FIELD(t, targets);
    TESS_FIELD(t, targetTag);
}

} // namespace VeloranFPSRuntime::AIModules
