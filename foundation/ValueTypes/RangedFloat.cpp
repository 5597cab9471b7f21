/*
 * Implements the out-of-line parts of a limited pair: constructors, clamping setters, a hash that
 * agrees with Equals, a text form and registration.
 */
#include "foundation/ValueTypes/RangedFloat.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <functional>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

// RangedFloat(2, 5) gets the limits 1 and 6.
RangedFloat::RangedFloat(float minValue, float maxValue)
    : min(minValue), max(maxValue), minLimit(minValue - 1.0f), maxLimit(maxValue + 1.0f) {}

RangedFloat::RangedFloat(float minValue, float maxValue, float minLimitValue, float maxLimitValue)
    : min(minValue), max(maxValue), minLimit(minLimitValue), maxLimit(maxLimitValue) {}

void RangedFloat::SetMin(float value) {
    // With minLimit 1, a value of 0.5 is stored as 1; NaN fails the comparison and becomes the
    // limit too. `max` is not consulted.
    min = value > minLimit ? value : minLimit;
}

void RangedFloat::SetMax(float value) {
    max = value < maxLimit ? value : maxLimit;
}

std::size_t RangedFloat::GetHashCode() const {
    // +0.0f turns -0.0f into +0.0f, so values that compare equal hash alike.
    const std::size_t h = std::hash<float>{}(min + 0.0f);
    // Shifting `h` makes the mix depend on order, so (1, 2) and (2, 1) normally differ. The limits
    // stay out because Equals ignores them.
    return h ^ (std::hash<float>{}(max + 0.0f) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

std::string RangedFloat::ToString() const {
    return engine::Log::Format("Min: {0}, Max: {1}, Min Limit: {2}, Max Limit: {3}", min, max, minLimit, maxLimit);
}

void RangedFloat::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RangedFloat, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    TESS_FIELD(t, min);
    TESS_FIELD(t, max);
    TESS_FIELD(t, minLimit);
    TESS_FIELD(t, maxLimit);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
