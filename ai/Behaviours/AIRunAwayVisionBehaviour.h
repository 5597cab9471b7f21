#pragma once
// Backs away from the nearest seen target that comes closer than minDistance, to the point as far behind the
// enemy as the target is in front of it; hands over to targetBehaviour once the vision loses every target.

#include "ai/Core/AIBehaviour.h"
#include "ai/Vision/FieldOfView.h"

#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIRunAwayVisionBehaviour : public AIBehaviour {
public:
    /// The enemy's vision.
    engine::Handle<FieldOfView> fieldOfView;
    /// Metres on the ground plane.
    float minDistance = 0.0f;
    /// Behaviour to switch to when every target is lost.
    std::string targetBehaviour = "Idle";

    /// Switches the owner to targetBehaviour.
    void ExecuteDefaultTransition();

    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Handle<FieldOfView> subscribed;
    engine::SubscriptionId subscription = 0;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
