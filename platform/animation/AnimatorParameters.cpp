/*
 * Holds one animator's current parameter values and answers whether transition conditions are met.
 * Reset copies defaults and types from a controller into two parallel vectors, indexed by the
 * parameterIndex that Build stored in each condition. Testing changes nothing; triggers are
 * cleared separately by ConsumeTriggers.
 */
#include "platform/animation/AnimatorParameters.h"

#include <cmath>

namespace engine {

void AnimatorParameters::Reset(const AnimatorController& controller) {
    // Replaces any earlier values. Each slot receives all three defaults, whatever the parameter's
    // type.
    values_.assign(controller.parameters.size(), Slot{});
    types_.clear();
    for (std::size_t i = 0; i < controller.parameters.size(); ++i) {
        const AnimatorControllerParameter& p = controller.parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
        types_.push_back(p.type);
    }
}

bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
    if (c.parameterIndex < 0 || c.parameterIndex >= static_cast<int>(values_.size())) return false;
    const Slot& v = values_[static_cast<std::size_t>(c.parameterIndex)];
    const bool isInt = types_[static_cast<std::size_t>(c.parameterIndex)] == AnimatorControllerParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    // Equals and NotEqual round the threshold to the nearest integer, while Greater and Less use
    // it as is. With 1.6, an Int of 2 both equals it (rounded to 2) and is greater than it.
    const int threshold = static_cast<int>(std::lround(c.threshold));
    switch (c.mode) {
    case AnimatorConditionMode::If:
        return v.b;
    case AnimatorConditionMode::IfNot:
        return !v.b;
    case AnimatorConditionMode::Greater:
        return number > c.threshold;
    case AnimatorConditionMode::Less:
        return number < c.threshold;
    case AnimatorConditionMode::Equals:
        return v.i == threshold;
    case AnimatorConditionMode::NotEqual:
        return v.i != threshold;
    }
    return false;
}

// An empty list holds, so a transition without conditions is not blocked here.
bool AnimatorParameters::AllHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const AnimatorCondition& c : conditions)
        if (!Holds(c)) return false;
    return true;
}

// Call it after the conditions have been tested, since it resets what If reads. Bool parameters
// and triggers tested with IfNot keep their value.
void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const AnimatorCondition& c : conditions)
        if (c.mode == AnimatorConditionMode::If && c.parameterIndex >= 0 &&
            types_[static_cast<std::size_t>(c.parameterIndex)] == AnimatorControllerParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
}

} // namespace engine
