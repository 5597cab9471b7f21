#include "platform/render/post/PostProcessProfile.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace engine {

float ColorCurves::EffectiveSaturation() const {
    if (grayscale) return 0.0f;
    return saturation == saturation ? Mathf::Clamp(saturation, 0.0f, 2.0f) : 1.0f; // NaN keeps the colours
}

void PostProcessProfile::RegisterType() {
    auto c = TypeRegistry::Register<ColorCurves>("ColorCurves", "engine.ColorCurves");
    TESS_FIELD(c, enabled);
    TESS_FIELD(c, grayscale);
    TESS_FIELD(c, saturation);
    auto p = TypeRegistry::Register<PostProcessProfile>("PostProcessProfile", "engine.PostProcessProfile");
    TESS_FIELD(p, colorCurves);
}

} // namespace engine
