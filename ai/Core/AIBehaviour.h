#pragma once
// One behaviour of an enemy: a plain designer-chosen object held by name in its controller. The controller runs
// exactly one at a time; its transitions, tested after the frame's updates, switch to another.
//
// Derived behaviours override the protected steps: OnInitialize (once, when the controller registers them),
// OnEnable, Update (each frame while active) and OnDisable.

#include "ai/Transitions/Transition.h"

#include "foundation/Events/ActionList.h"

#include "platform/core/Handle.h"

#include <cstddef>
#include <vector>

namespace VeloranFPSRuntime::AIModules {
class AIController;
}

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIBehaviour {
public:
    /// Raised each time the behaviour becomes active.
    CoreModules::ActionList<> onEnableEvent;
    /// Raised each time the behaviour stops being active.
    CoreModules::ActionList<> onDisableEvent;
    /// Tested in list order after each frame's updates while the behaviour is active.
    std::vector<Transitions::Transition> transitions;

    AIBehaviour() = default;
    virtual ~AIBehaviour() = default;
    AIBehaviour(const AIBehaviour&) = delete;
    AIBehaviour& operator=(const AIBehaviour&) = delete;

    /// The controller that registered the behaviour; nullptr before that or once it is destroyed.
    virtual AIController* GetOwner() const;
    /// Appends a transition (its conditions are initialized only by the owner's registration).
    virtual void AddTransition(Transitions::Transition transition);
    /// Removes the transition stored at `transition`; false when it is not in the list.
    virtual bool RemoveTransition(const Transitions::Transition* transition);
    /// Removes the transition at `index`; throws std::out_of_range outside the list.
    void RemoveTransition(std::size_t index);
    void ClearTransitions() { transitions.clear(); }
    std::vector<Transitions::Transition>& GetTransitions() { return transitions; }
    void SetTransitions(std::vector<Transitions::Transition> value) { transitions = std::move(value); }
    /// The transition at `index`; throws std::out_of_range outside the list.
    Transitions::Transition& GetTransition(std::size_t index) { return transitions.at(index); }
    void SetTransition(std::size_t index, Transitions::Transition transition) {
        transitions.at(index) = std::move(transition);
    }
    std::size_t GetTransitionCount() const { return transitions.size(); }

    /// Stores the owner, initializes every condition of every transition in order, then OnInitialize.
    void RegisterBehaviour(AIController& controller);

    /// Each condition's enable step (transitions and conditions in order), onEnableEvent, then OnEnable.
    void Internal_EnableBehaviour();
    /// Each condition's disable step, onDisableEvent, then OnDisable.
    void Internal_DisableBehaviour();
    /// The per-frame step.
    void Internal_UpdateBehaviour() { Update(); }
    /// Every complete transition in list order switches the owner to its target, with no early exit: the last
    /// complete one decides the behaviour of the next frame.
    void Internal_CheckTrasition();

    static void RegisterType();

protected:
    virtual void OnInitialize() {}
    virtual void OnEnable() {}
    virtual void Update() = 0;
    virtual void OnDisable() {}

private:
    engine::Handle<AIController> owner;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
