/*
 * Keeps the component on the RenderWorld's list while it is enabled; switching off the last one
 * hands sky and ambient light back to the one listed before it.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void RenderSettings::OnEnable() {
    RenderWorld::Current().Add<RenderSettings>(*this);
}

void RenderSettings::OnDisable() {
    RenderWorld::Current().Remove<RenderSettings>(*this);
}

void RenderSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RenderSettings, Behaviour, engine);
    TESS_FIELD(t, skyZenithColor);
    TESS_FIELD(t, skyHorizonColor);
    TESS_FIELD(t, skyGroundColor);
    TESS_FIELD(t, ambientLight);
}

} // namespace engine
