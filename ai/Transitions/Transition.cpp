/*
 * Decides when a behaviour may switch, by asking its conditions in list order, and passes
 * initialize, enable and disable steps on to them. The transition owns its conditions, and empty
 * entries are skipped throughout. Nothing here switches the behaviour: IsComplete only answers.
 */
#include "ai/Transitions/Transition.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace VeloranFPSRuntime::AIModules::Transitions {

bool Transition::IsComplete() const {
    if (mute) return false;
    for (const auto& condition : conditions) {
        // Empty and muted entries do not block, so a transition whose conditions are all muted
        // completes at once.
        if (!condition || condition->IsMuted()) continue;
        if (!condition->IsExecuted()) return false;
    }
    return true;
}

void Transition::AddCondition(std::unique_ptr<Conditions::Condition> condition) {
    if (condition) conditions.push_back(std::move(condition));
}

bool Transition::RemoveCondition(const Conditions::Condition* condition) {
    // Matches by address, not by content.
    const auto it =
        std::find_if(conditions.begin(), conditions.end(), [condition](const auto& c) { return c.get() == condition; });
    if (it == conditions.end()) return false;
    // Erasing destroys the condition, so the caller's pointer must not be used after true is
    // returned.
    conditions.erase(it);
    return true;
}

void Transition::RemoveCondition(std::size_t index) {
    if (index >= conditions.size()) throw std::out_of_range("Transition::RemoveCondition: no condition at this index");
    conditions.erase(conditions.begin() + static_cast<std::ptrdiff_t>(index));
}

void Transition::Internal_Initialization(AIController& owner) {
    for (const auto& condition : conditions)
        if (condition) condition->Internal_Initialize(owner);
}

void Transition::Internal_Enable() {
    for (const auto& condition : conditions)
        if (condition) condition->Internal_Enable();
}

void Transition::Internal_Disable() {
    for (const auto& condition : conditions)
        if (condition) condition->Internal_Disable();
}

void Transition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Transition, ::engine::NoBase, VeloranFPSRuntime::AIModules::Transitions);
    TESS_FIELD(t, targetBehaviour);
    TESS_FIELD(t, conditions);
    TESS_FIELD(t, mute);
}

} // namespace VeloranFPSRuntime::AIModules::Transitions
