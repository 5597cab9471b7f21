/*
 * Keeps a target in the RenderWorld's list between OnEnable and OnDisable, which is where
 * OffScreenIndicator::Refresh finds it, and registers the settings that Refresh copies into its
 * records.
 */
#include "platform/render/indicators/Target.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void Target::OnEnable() {
    RenderWorld::Current().Add<Target>(*this);
}

void Target::OnDisable() {
    RenderWorld::Current().Remove<Target>(*this);
}

void Target::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Target, Behaviour, engine);
    TESS_FIELD(t, targetColor);
    TESS_FIELD(t, needBoxIndicator);
    TESS_FIELD(t, needArrowIndicator);
    TESS_FIELD(t, needDistanceText);
    TESS_FIELD(t, boxIndicatorStyle);
    TESS_FIELD(t, arrowIndicatorStyle);
}

} // namespace engine
