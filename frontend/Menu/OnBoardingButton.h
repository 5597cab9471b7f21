#pragma once
// A button the first-game guidance points at. 0.1 s after it starts, the guide arrow moves onto it (unless its
// step is done); pressing it hides the arrow and advances the guidance. Without a running guidance the component
// removes itself.

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace Quorvane {

class OnBoardingButton : public engine::Behaviour {
public:
    std::int32_t onBoardingID = 0; ///< the guidance step of this button (designer)
    float XOffset = 0.0f;          ///< the arrow's anchored position on this button (designer)
    float YOffset = 0.0f;
    bool lastObject = false; ///< pressing it ends the guidance (designer)

    /// Schedules SetArrow after 0.1 s.
    void Start() override;

    /// Puts the arrow on this button, or removes this component when no guidance runs.
    void SetArrow();
    /// The button's click: hides the arrow and marks the current step done.
    void ShiftOnBoarding();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};

} // namespace Quorvane
