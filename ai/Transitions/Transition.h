#pragma once
// A transition of a behaviour: when every unmuted condition holds, the controller switches to `targetBehaviour`.

#include "ai/Conditions/Condition.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::AIModules::Transitions {

class Transition {
public:
    /// Name of the behaviour to switch to; designer data, never empty.
    std::string targetBehaviour;
    /// Tested in order; each is stored with its concrete class.
    std::vector<std::unique_ptr<Conditions::Condition>> conditions;
    /// A muted transition never completes.
    bool mute = false;

    Transition() = default;
    explicit Transition(std::string target) : targetBehaviour(std::move(target)) {}
    virtual ~Transition() = default;
    Transition(Transition&&) noexcept = default;
    Transition& operator=(Transition&&) noexcept = default;

    /// False when muted; else false at the first unmuted condition that does not hold (later ones are not
    /// asked); true when every unmuted condition holds, or there are none.
    virtual bool IsComplete() const;
    /// Appends `condition` (nullptr is ignored). It is initialized only when the owner registers its behaviours.
    virtual void AddCondition(std::unique_ptr<Conditions::Condition> condition);
    /// Removes `condition`; false when it is not in the list.
    virtual bool RemoveCondition(const Conditions::Condition* condition);
    /// Removes the condition at `index`; throws std::out_of_range outside the list.
    void RemoveCondition(std::size_t index);
    void ClearConditions() { conditions.clear(); }

    std::vector<std::unique_ptr<Conditions::Condition>>& GetConditions() { return conditions; }
    void SetConditions(std::vector<std::unique_ptr<Conditions::Condition>> value) { conditions = std::move(value); }
    /// The condition at `index`; throws std::out_of_range outside the list.
    Conditions::Condition* GetCondition(std::size_t index) const { return conditions.at(index).get(); }
    void SetCondition(std::size_t index, std::unique_ptr<Conditions::Condition> condition) {
        conditions.at(index) = std::move(condition);
    }
    std::size_t GetConditionCount() const { return conditions.size(); }

    const std::string& GetTargetBehaviour() const { return targetBehaviour; }
    void SetTargetBehaviour(std::string value) { targetBehaviour = std::move(value); }
    bool IsMuted() const { return mute; }
    void SetMute(bool value) { mute = value; }

    /// The first condition of class T, or nullptr.
    template <class T> T* FindCondition() const {
        for (const auto& c : conditions)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    /// Every condition of class T, in order (empty when there is none).
    template <class T> std::vector<T*> FindConditions() const {
        std::vector<T*> found;
        for (const auto& c : conditions)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    /// Initializes each condition in order.
    void Internal_Initialization(AIController& owner);
    /// Each condition's enable step, in order.
    void Internal_Enable();
    /// Each condition's disable step, in order.
    void Internal_Disable();

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules::Transitions
