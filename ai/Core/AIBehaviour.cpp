/*
 * Carries one behaviour through its life: registration stores the owner and prepares the
 * transitions, the enable and disable steps bracket each active period, and the check asks the
 * owner to switch. Registration has to come first, because the check reaches the controller
 * through the stored handle and does nothing while that is empty. The transition list is shared by
 * all these steps, which walk it in order.
 */
#include "ai/Core/AIBehaviour.h"

#include "ai/Core/AIController.h"
#include "ai/Core/AIIdleBehaviour.h"

#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace VeloranFPSRuntime::AIModules::Behaviour {

AIController* AIBehaviour::GetOwner() const {
    return owner.Get();
}

void AIBehaviour::AddTransition(Transitions::Transition transition) {
    transitions.push_back(std::move(transition));
}

bool AIBehaviour::RemoveTransition(const Transitions::Transition* transition) {
    for (auto it = transitions.begin(); it != transitions.end(); ++it) {
        // Matches by address, not by content: a pointer to an equal copy is never found. Erasing
        // shifts the later transitions down, so pointers to them must be fetched again.
        if (&*it != transition) continue;
        transitions.erase(it);
        return true;
    }
    return false;
}

void AIBehaviour::RemoveTransition(std::size_t index) {
    if (index >= transitions.size())
        throw std::out_of_range("AIBehaviour::RemoveTransition: no transition at this index");
    transitions.erase(transitions.begin() + static_cast<std::ptrdiff_t>(index));
}

void AIBehaviour::RegisterBehaviour(AIController& controller) {
    // The owner is set before the loop and OnInitialize, so GetOwner already answers inside both.
    owner = engine::Handle<AIController>(&controller);
    for (Transitions::Transition& transition : transitions)
        transition.Internal_Initialization(controller);
    OnInitialize();
}

void AIBehaviour::Internal_EnableBehaviour() {
    for (Transitions::Transition& transition : transitions)
        transition.Internal_Enable();
    // Listeners run after the transitions are enabled but before the behaviour's own OnEnable, so
    // they can't rely on what that step sets up.
    onEnableEvent.Invoke();
    OnEnable();
}

void AIBehaviour::Internal_DisableBehaviour() {
    for (Transitions::Transition& transition : transitions)
        transition.Internal_Disable();
    onDisableEvent.Invoke();
    OnDisable();
}

void AIBehaviour::Internal_CheckTrasition() {
    AIController* controller = owner.Get();
    if (!controller) return;
    // By index: a switch enables other behaviours but never edits this list. Each complete transition switches in
    // turn, so every behaviour switched to on the way is enabled and then disabled again.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        // After a switch the loop goes on with this behaviour's remaining transitions, although
        // their disable step may already have run. With complete transitions to "A" and then "B",
        // A is enabled and disabled within this call and B stays active.
        if (!transitions[i].IsComplete()) continue;
        const std::string target = transitions[i].GetTargetBehaviour();
        controller->SwitchBehaviour(target);
    }
}

void AIBehaviour::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AIBehaviour, ::engine::NoBase, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, onEnableEvent);
    TESS_FIELD(t, onDisableEvent);
    TESS_FIELD(t, transitions);
}

void AIIdleBehaviour::RegisterType() {
    TESS_REGISTER_TYPE(AIIdleBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
