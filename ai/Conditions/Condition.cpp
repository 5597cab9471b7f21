/*
 * Supplies what the concrete conditions share: the numeric comparison their tests end in and the
 * handle to the controller that initialized them.
 */
#include "ai/Conditions/Condition.h"

#include "ai/Core/AIController.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules::Conditions {

// No tolerance is applied: 29.5 against 30 is Less and NotEqual, while 30 against 30 satisfies
// Equal, GreaterOrEqual and LessOrEqual.
bool Compare(float measured, Comparison comparison, float value) {
    switch (comparison) {
    case Comparison::Equal:
        return measured == value;
    case Comparison::NotEqual:
        return measured != value;
    case Comparison::Greater:
        return measured > value;
    case Comparison::Less:
        return measured < value;
    case Comparison::GreaterOrEqual:
        return measured >= value;
    case Comparison::LessOrEqual:
        return measured <= value;
    }
    // Reached only when comparison holds a number outside the six enumerators; such a condition
    // never holds.
    return false;
}

AIController* Condition::GetOwner() const {
    return owner.Get();
}

void Condition::OnInitialize(AIController& controller) {
    owner = engine::Handle<AIController>(&controller);
}

void Condition::RegisterType() {
    TESS_REGISTER_ENUM(Comparison, Equal, NotEqual, Greater, Less, GreaterOrEqual, LessOrEqual);
    auto t = TESS_REGISTER_TYPE(Condition, ::engine::NoBase, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, mute);
}

} // namespace VeloranFPSRuntime::AIModules::Conditions
