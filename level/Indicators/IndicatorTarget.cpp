/*
 * Wraps the platform target's switching on and off in the level's event, with the base class
 * enabled before the event and disabled after it.
 */
#include "level/Indicators/IndicatorTarget.h"

#include "level/Indicators/Indicator.h"
#include "level/Indicators/OffScreenIndicator.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void IndicatorTarget::OnEnable() {
    engine::Target::OnEnable();
    OffScreenIndicator::TargetStateChanged->event.Raise(*this, true);
}

void IndicatorTarget::OnDisable() {
    // The driver's handler deactivates and drops the held indicator during this call, before the
    // base class switches off.
    OffScreenIndicator::TargetStateChanged->event.Raise(*this, false);
    engine::Target::OnDisable();
}

float IndicatorTarget::GetDistanceFromCamera(const engine::Vector3& cameraPosition) const {
    return engine::Vector3::Distance(GetTransform().GetPosition(), cameraPosition);
}

void IndicatorTarget::RegisterType() {
    TESS_REGISTER_TYPE(IndicatorTarget, engine::Target, Quorvane);
}

} // namespace Quorvane
