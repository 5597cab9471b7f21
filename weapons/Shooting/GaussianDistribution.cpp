/*
 * Makes normally distributed numbers from pairs of uniform draws, and scales or bounds them on
 * request. The overloads all draw through Next(), so they share one spare value, which is stored
 * unscaled and fits whatever mean and sigma come next.
 */
#include "weapons/Shooting/GaussianDistribution.h"

#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace VeloranFPSRuntime::WeaponModules {

float GaussianDistribution::Next() {
    if (_nextResultReady) {
        _nextResultReady = false;
        return _spareResult;
    }
    float u = 0.0f;
    float v = 0.0f;
    float s = 0.0f;
    // Keeps points inside the unit circle; about 79% of the pairs pass.
    do {
        u = 2.0f * engine::Random::Value() - 1.0f;
        v = 2.0f * engine::Random::Value() - 1.0f;
        s = u * u + v * v;
    } while (s >= 1.0f || s == 0.0f); // s = 0 would divide by zero below
    const float f = std::sqrt(-2.0f * std::log(s) / s);
    _spareResult = v * f;
    _nextResultReady = true;
    return u * f;
}

float GaussianDistribution::Next(float mean, float sigma) {
    return Next() * sigma + mean;
}

float GaussianDistribution::Next(float mean, float sigma, float min, float max) {
    // Past this test min is below max, as std::clamp needs.
    if (!(min < max)) return min; // no width: the one value there is (also for a reversed range)
    float value = min - 1.0f;
    for (int i = 0; i < kMaxRedraws && !(value >= min && value <= max); ++i)
        value = Next(mean, sigma);
    return std::clamp(value, min, max);
}

} // namespace VeloranFPSRuntime::WeaponModules
