#pragma once
// What both crosshair forms share: the spread records, the default table of spreads by controller state, and the
// steps that move a spread or a marker value toward its target once per frame.

#include "foundation/ValueTypes/CallbackEvent.h"
#include "player/Controller/ControllerInterfaces.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <span>
#include <vector>

namespace VeloranFPSRuntime::UIModules {

/// A target spread and how fast it is approached.
struct CrosshairSpread {
    float value = 0.0f; ///< target, pixels (immediate-mode form) or UI units
    float speed = 0.0f; ///< interpolation rate per second
    CrosshairSpread() = default;
    CrosshairSpread(float value, float speed) : value(value), speed(speed) {}

    static const CrosshairSpread zero;

    float GetValue() const { return value; }
    void SetValue(float v) { value = v; }
    float GetSpeed() const { return speed; }
    void SetSpeed(float v) { speed = v; }

    static void RegisterType();
};

/// A binding of a component's event to a spread step: the immediate-mode crosshair's fire event.
struct FireEvent : CoreModules::ValueTypes::CallbackEvent<CrosshairSpread> {
    static void RegisterType();
};
/// The same binding for the UI-element crosshair's fire, hit and kill events.
struct SpreadEvent : CoreModules::ValueTypes::CallbackEvent<CrosshairSpread> {
    static void RegisterType();
};

/// The spread a controller state asks for.
struct CrosshairState {
    SystemModules::ControllerModules::ControllerState state = SystemModules::ControllerModules::ControllerState::Idle;
    CrosshairSpread spread{30.0f, 7.0f};
    CrosshairState() = default;
    CrosshairState(SystemModules::ControllerModules::ControllerState state, CrosshairSpread spread)
        : state(state), spread(spread) {}

    SystemModules::ControllerModules::ControllerState GetState() const { return state; }
    void SetState(SystemModules::ControllerModules::ControllerState value) { state = value; }
    const CrosshairSpread& GetCrosshairSpread() const { return spread; }
    void SetCrosshairSpread(CrosshairSpread value) { spread = value; }

    static void RegisterType();
};

/// Idle 30, Walking 50, Running 80, Sprinting 120, Crouched 15, all at speed 7.
std::vector<CrosshairState> DefaultCrosshairStates();

/// The interpolation factor of one frame: rate x frame time, limited to [0, 1] (a negative rate does nothing).
float StepFactor(float rate, float deltaTime);
/// `from` moved toward `to.value` by the factor to.speed x frame time.
float StepToward(float from, const CrosshairSpread& to, float deltaTime);
/// `from` moved toward `to` along a smooth step (3t^2 - 2t^3) of t = clamp(rate x frame time, 0, 1).
float SmoothStepToward(float from, float to, float rate, float deltaTime);

/// What the two Crosshair components share: the state table, the current spread and the controller it follows.
/// The spread moves once per frame (in the component's Update), however often the drawing runs.
class CrosshairBase : public engine::Behaviour {
public:
    std::vector<CrosshairState> crosshairStates = DefaultCrosshairStates();
    /// The player's controller (an IControllerState), found on or above the component when it is created.
    engine::Handle<engine::Component> controller;
    /// Current spread; starts at 0.
    float spread = 0.0f;

    /// Moves the spread toward every table entry whose state equals the controller's state exactly, in table
    /// order, and returns it. No table, an empty one or no controller leave it where it is.
    float GetSpreadValue();
    /// Moves the spread one step toward `s` (a fire event's widening).
    void ApplyCustomSpread(const CrosshairSpread& s);

    SystemModules::ControllerModules::IControllerState* GetController() const;
    /// `value` must offer IControllerState; anything else (or null) leaves the crosshair without a controller.
    void SetController(engine::Component* value);
    const std::vector<CrosshairState>& GetCrosshairStates() const { return crosshairStates; }
    void SetCrosshairStates(std::vector<CrosshairState> states) { crosshairStates = std::move(states); }
    /// The entry at `index`; an index outside the table gives the default record.
    CrosshairState GetCrosshairState(int index) const;
    /// Ignored for an index outside the table.
    void SetCrosshairState(int index, const CrosshairState& state);
    int GetCrosshairStatesLength() const { return static_cast<int>(crosshairStates.size()); }
    float GetSpread() const { return spread; }
    void SetSpread(float value) { spread = value; }

    static void RegisterType();

protected:
    /// Finds the controller on or above the object when none is set.
    void FindController();
};

} // namespace VeloranFPSRuntime::UIModules
