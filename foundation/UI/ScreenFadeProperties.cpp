/*
 * Supplies the ready-made black fade and folds the four colour channels and the two speeds, in
 * that fixed order, into one hash; registration exposes the same three fields.
 */
#include "foundation/UI/ScreenFadeProperties.h"

#include "platform/core/TypeRegistry.h"

#include <functional>

namespace VeloranFPSRuntime::UIModules {

namespace {
constexpr float kDefaultSpeed = 3.0f;

void Combine(std::size_t& seed, float value) {
    // Adding 0.0f turns -0.0f into +0.0f: the two compare equal, so they must hash alike. The
    // shifted seed makes the order of the values count.
    seed ^= std::hash<float>{}(value + 0.0f) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}
} // namespace

const ScreenFadeProperties ScreenFadeProperties::DefaultProperties(engine::Color::Black(), kDefaultSpeed,
                                                                   kDefaultSpeed);

std::size_t ScreenFadeProperties::GetHashCode() const {
    std::size_t seed = 0;
    for (int i = 0; i < 4; ++i)
        Combine(seed, inFadeColor[i]);
    Combine(seed, inFadeSpeed);
    Combine(seed, outFadeSpeed);
    return seed;
}

void ScreenFadeProperties::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ScreenFadeProperties, engine::NoBase, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, inFadeColor);
    TESS_FIELD(t, inFadeSpeed);
    TESS_FIELD(t, outFadeSpeed);
}

} // namespace VeloranFPSRuntime::UIModules
