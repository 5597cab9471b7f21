#pragma once
// An object that the level's off-screen indicators follow: the platform's indicator target with the indicator
// graphic it holds now, announcing itself to the level's indicator driver whenever it is switched on or off.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/render/indicators/Target.h"

namespace Quorvane {

class Indicator;

class IndicatorTarget : public engine::Target {
public:
    /// The box or arrow this target shows now; empty while it shows none.
    engine::Handle<Indicator> indicator;

    /// Becomes a target of the platform's indicators and raises OffScreenIndicator::TargetStateChanged (true).
    void OnEnable() override;
    /// Raises OffScreenIndicator::TargetStateChanged (false) and stops being a platform target.
    void OnDisable() override;

    /// Metres from `cameraPosition` (world) to this target's object.
    float GetDistanceFromCamera(const engine::Vector3& cameraPosition) const;

    static void RegisterType();
};

} // namespace Quorvane
