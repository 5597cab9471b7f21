#pragma once
// Walks towards a seen target; with none in sight it hands over to targetBehaviour in the same frame.

#include "ai/Core/AIBehaviour.h"
#include "ai/Vision/FieldOfView.h"

#include "platform/animation/Animator.h"
#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"

#include <string>

namespace VeloranFPSRuntime::AIModules {
class AnimatorSystem1D;
}

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIFollowBehaviour : public AIBehaviour {
public:
    /// Which visible target to follow; NearestRadius keeps the one it has (never refreshed).
    TargetSelection targetSelection = TargetSelection::Nearest;
    /// The enemy's vision.
    engine::Handle<FieldOfView> fieldOfView;
    /// Kept for the template; nothing reads it.
    engine::Handle<engine::Animator> AiAnimator;
    /// Behaviour to switch to when there is no target.
    std::string targetBehaviour = "Idle";
    /// Metres per second while following; taken from the agent when 0.
    float agentSpeed = 0.0f;

    engine::Transform* GetTarget() const { return target.Get(); }

    static void RegisterType();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    AnimatorSystem1D* animatorSystem = nullptr;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
