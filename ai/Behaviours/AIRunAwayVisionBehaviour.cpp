/*
 * Sends the owner away from the nearest visible target when it comes too close, and switches
 * behaviour on the vision's event for lost targets. The subscription lasts from OnEnable to
 * OnDisable.
 */
#include "ai/Behaviours/AIRunAwayVisionBehaviour.h"

#include "ai/Behaviours/BehaviourSupport.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

void AIRunAwayVisionBehaviour::ExecuteDefaultTransition() {
    if (AIController* owner = GetOwner()) owner->SwitchBehaviour(targetBehaviour);
}

void AIRunAwayVisionBehaviour::OnEnable() {
    if (FieldOfView* vision = fieldOfView.Get()) {
        // Remembered apart from fieldOfView, so that OnDisable unsubscribes from the same vision
        // even if the field was reassigned meanwhile. The callback captures this object and must
        // not outlive the activation.
        subscribed = vision;
        subscription = vision->AddTargetsBecomeInvisible([this] { ExecuteDefaultTransition(); });
    }
}

void AIRunAwayVisionBehaviour::OnDisable() {
    if (FieldOfView* vision = subscribed.Get()) vision->RemoveTargetsBecomeInvisible(subscription);
    subscribed = nullptr;
    subscription = 0;
}

void AIRunAwayVisionBehaviour::Update() {
    AIController* owner = GetOwner();
    const FieldOfView* vision = fieldOfView.Get();
    if (owner == nullptr || vision == nullptr) return;
    const engine::Transform* target = vision->GetNearestTarget();
    if (target == nullptr) return;
    const engine::Vector3 self = owner->GetTransform().GetPosition();
    // The target's offset is mirrored through the owner: from x = 2 with a target at x = 5, the
    // goal is 2 + (2 - 5) = -1.
    if (GroundDistance(owner, target->GetPosition()) < minDistance)
        owner->SetDestination(self + (self - target->GetPosition()));
}

void AIRunAwayVisionBehaviour::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AIRunAwayVisionBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, fieldOfView);
    TESS_FIELD(t, minDistance);
    TESS_FIELD(t, targetBehaviour);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
