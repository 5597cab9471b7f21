/*
 * Turns a value and its maximum into a share that a slider can take.
 */
#include "weapons/Hud/HudReadout.h"

#include <algorithm>
#include <cmath>

namespace VeloranFPSRuntime::UIModules {

float HudFraction(float value, float maximum) {
    // Written as a negation so that a maximum that is not a number also gives 0.
    if (!(maximum > 0.0f)) return 0.0f;
    const float fraction = value / maximum;
    return std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

} // namespace VeloranFPSRuntime::UIModules
