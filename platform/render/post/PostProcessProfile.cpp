/*
 * Reduces a volume's colour settings to one saturation value and registers both records,
 * ColorCurves before the profile that holds it.
 */
#include "platform/render/post/PostProcessProfile.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace engine {

float ColorCurves::EffectiveSaturation() const {
    // Overrides saturation without changing it, so the stored value applies again once grayscale
    // is off.
    if (grayscale) return 0.0f;
    return saturation == saturation ? Mathf::Clamp(saturation, 0.0f, 2.0f) : 1.0f; // NaN keeps the colours
}

void PostProcessProfile::RegisterType() {
    auto c = TESS_REGISTER_TYPE(ColorCurves, NoBase, engine);
    TESS_FIELD(c, enabled);
    TESS_FIELD(c, grayscale);
    TESS_FIELD(c, saturation);
    auto p = TESS_REGISTER_TYPE(PostProcessProfile, NoBase, engine);
    TESS_FIELD(p, colorCurves);
}

} // namespace engine
