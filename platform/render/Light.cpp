/*
 * Keeps a light on the RenderWorld's list while it is enabled and gives out its numbers forced
 * into range. The public fields stay as they were set: GetSettings corrects a copy, and the scene
 * build reads that copy.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

namespace engine {

Light::Settings Light::GetSettings() const {
    Settings s{intensity, range, spotAngle};
    std::string report;
    // The test is negated so that NaN, for which >= is false, also ends up as 0.
    if (!(intensity >= 0.0f)) {
        report += Log::Format(" intensity {0} is below 0 (using 0);", intensity);
        s.intensity = 0.0f;
    }
    if (!(range > 0.0f)) {
        report += Log::Format(" range {0} is not above 0 (using 0.01);", range);
        s.range = 0.01f;
    }
    // 200 becomes 179, while 0, -5 and NaN become 1.
    if (!(spotAngle > 0.0f && spotAngle <= 179.0f)) {
        report += Log::Format(" spotAngle {0} is outside (0, 179] (using {1});", spotAngle,
                              spotAngle > 179.0f ? 179.0f : 1.0f);
        s.spotAngle = spotAngle > 179.0f ? 179.0f : 1.0f;
    }
    // Going back in range empties the report and so clears lastReport_, which lets the same bad
    // value be logged again later.
    if (report != lastReport_) {
        lastReport_ = report;
        if (!report.empty()) Log::Error("Light '{0}':{1}", GetGameObject().GetName(), report);
    }
    return s;
}

void Light::OnEnable() {
    RenderWorld::Current().Add<Light>(*this);
}

void Light::OnDisable() {
    RenderWorld::Current().Remove<Light>(*this);
}

void Light::RegisterType() {
    TESS_REGISTER_ENUM(LightType, Directional, Point, Spot);
    TESS_REGISTER_ENUM(LightShadows, None, Hard, Soft);
    auto t = TESS_REGISTER_TYPE(Light, Behaviour, engine);
    TESS_FIELD(t, type);
    TESS_FIELD(t, color);
    TESS_FIELD(t, intensity);
    TESS_FIELD(t, range);
    TESS_FIELD(t, spotAngle);
    TESS_FIELD(t, shadows);
}

} // namespace engine
