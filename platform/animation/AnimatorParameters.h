#pragma once
// The values of one animator's parameters, indexed as the controller lists them, and the tests that transition
// conditions make of them.

#include "platform/animation/AnimatorController.h"

#include <vector>

namespace engine {

class AnimatorParameters {
public:
    /// Takes the controller's parameter list and its default values.
    void Reset(const AnimatorController& controller);

    std::size_t Count() const { return values_.size(); }
    AnimatorControllerParameterType TypeOf(int index) const { return types_[static_cast<std::size_t>(index)]; }

    float GetFloat(int index) const { return values_[static_cast<std::size_t>(index)].f; }
    void SetFloat(int index, float value) { values_[static_cast<std::size_t>(index)].f = value; }
    int GetInt(int index) const { return values_[static_cast<std::size_t>(index)].i; }
    void SetInt(int index, int value) { values_[static_cast<std::size_t>(index)].i = value; }
    /// Bool parameters, and whether a trigger is set.
    bool GetBool(int index) const { return values_[static_cast<std::size_t>(index)].b; }
    void SetBool(int index, bool value) { values_[static_cast<std::size_t>(index)].b = value; }

    /// Whether the condition holds now. Int parameters compare exactly against the threshold rounded to an int.
    bool Holds(const AnimatorCondition& condition) const;
    /// Whether every condition holds.
    bool AllHold(const std::vector<AnimatorCondition>& conditions) const;
    /// Resets the triggers that the conditions test with If: a fired transition uses them up.
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

private:
    struct Slot {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    std::vector<Slot> values_;
    std::vector<AnimatorControllerParameterType> types_;
};

} // namespace engine
