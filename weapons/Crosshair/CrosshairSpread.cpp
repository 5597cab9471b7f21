/*
 * Moves the crosshair's spread toward the value set for the controller's current state, and holds
 * the step functions that the markers use too. GetSpreadValue and ApplyCustomSpread change the
 * same stored spread, so a fire event widens it and the following frames draw it back. Both scale
 * their step by the frame time.
 */
#include "weapons/Crosshair/CrosshairSpread.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

using SystemModules::ControllerModules::ControllerState;
using SystemModules::ControllerModules::IControllerState;

const CrosshairSpread CrosshairSpread::zero{0.0f, 0.0f};

// Each crosshair starts with its own copy of this table. A state without an entry leaves the
// spread where it is.
std::vector<CrosshairState> DefaultCrosshairStates() {
    return {
        {ControllerState::Idle, {30.0f, 7.0f}},     {ControllerState::Walking, {50.0f, 7.0f}},
        {ControllerState::Running, {80.0f, 7.0f}},  {ControllerState::Sprinting, {120.0f, 7.0f}},
        {ControllerState::Crouched, {15.0f, 7.0f}},
    };
}

float StepFactor(float rate, float deltaTime) {
    // The upper limit keeps a long frame from overshooting: rate 7 over 0.2 s gives 1.4, cut to 1,
    // which lands exactly on the target.
    return std::clamp(rate * deltaTime, 0.0f, 1.0f);
}

float StepToward(float from, const CrosshairSpread& to, float deltaTime) {
    // From 30 toward 50 at speed 7 over 0.02 s the factor is 0.14, so the result is 32.8.
    return from + (to.value - from) * StepFactor(to.speed, deltaTime);
}

float SmoothStepToward(float from, float to, float rate, float deltaTime) {
    // The curve slows small steps: t = 0.1 gives 0.01 x 2.8 = 0.028, so 20 moving toward 0 becomes
    // 19.44.
    const float t = StepFactor(rate, deltaTime);
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

// Reading also advances the spread, so a second call in one frame moves it twice; GetSpread reads
// it without a step.
float CrosshairBase::GetSpreadValue() {
    const IControllerState* state = GetController();
    if (!state || crosshairStates.empty()) return spread;
    const float dt = engine::Time::DeltaTime();
    for (const CrosshairState& entry : crosshairStates)
        if (state->CompareState(entry.state)) spread = StepToward(spread, entry.spread, dt);
    return spread;
}

void CrosshairBase::ApplyCustomSpread(const CrosshairSpread& s) {
    spread = StepToward(spread, s, engine::Time::DeltaTime());
}

IControllerState* CrosshairBase::GetController() const {
    return dynamic_cast<IControllerState*>(controller.Get());
}

void CrosshairBase::SetController(engine::Component* value) {
    controller = dynamic_cast<IControllerState*>(value) ? value : nullptr;
}

CrosshairState CrosshairBase::GetCrosshairState(int index) const {
    if (index < 0 || index >= GetCrosshairStatesLength()) return {};
    return crosshairStates[static_cast<std::size_t>(index)];
}

void CrosshairBase::SetCrosshairState(int index, const CrosshairState& state) {
    if (index < 0 || index >= GetCrosshairStatesLength()) return;
    crosshairStates[static_cast<std::size_t>(index)] = state;
}

void CrosshairBase::FindController() {
    if (controller.Get()) return;
    // The search returns the interface, while the handle holds a component, hence the cast back.
    if (auto* found = GetComponentInParent<IControllerState>()) controller = dynamic_cast<engine::Component*>(found);
}

void CrosshairSpread::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CrosshairSpread, engine::NoBase, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, value);
    TESS_FIELD(t, speed);
}

void FireEvent::RegisterType() {
    using Binding = CoreModules::ValueTypes::CallbackEvent<CrosshairSpread>;
    // Registers the binding type that FireEvent and SpreadEvent share; SpreadEvent::RegisterType
    // only names it as its base.
    Binding::RegisterFields(
        TESS_REGISTER_TYPE(CallbackEvent<CrosshairSpread>, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes));
    TESS_REGISTER_TYPE(FireEvent, Binding, VeloranFPSRuntime::UIModules);
}

void SpreadEvent::RegisterType() {
    TESS_REGISTER_TYPE(SpreadEvent, CoreModules::ValueTypes::CallbackEvent<CrosshairSpread>,
                       VeloranFPSRuntime::UIModules);
}

void CrosshairState::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CrosshairState, engine::NoBase, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, state);
    TESS_FIELD(t, spread);
}

void CrosshairBase::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CrosshairBase, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, crosshairStates);
    TESS_FIELD(t, controller);
    TESS_METHOD(t, GetSpreadValue);
}

} // namespace VeloranFPSRuntime::UIModules
