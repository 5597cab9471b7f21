#pragma once
// Lets the navigation agent only plan and moves the body itself: each frame the agent's next position is read in
// the body's own axes, smoothed over about 0.15 s, and turned into a forward speed (the speed parameter) and a
// sideways speed (the direction parameter); the body closes a tenth of the gap to the agent. With root motion on,
// the animator's root position moves the body instead, at the agent's height.

#include "ai/Animation/AnimatorSystem1D.h"

#include "platform/animation/IAnimatorMoveReceiver.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"

namespace VeloranFPSRuntime::AIModules {

class NavMeshAnimatorSystem2D : public AnimatorSystem1D, public engine::IAnimatorMoveReceiver {
public:
    /// Factors on the smoothed sideways and forward speeds.
    float smoothDeltaX = 0.1f;
    float smoothDeltaY = 0.1f;

    /// Takes the agent and stops it from moving the object.
    void Start() override;
    /// See the top of this file.
    void LateUpdate() override;
    void OnAnimatorMove(engine::Animator& animator) override;

    /// x sideways, y forward: the speeds last written (metres per second times the factors).
    const engine::Vector3& GetVelocity2D() const { return velocity; }
    const engine::Vector2& GetSmoothDeltaPosition() const { return smoothDeltaPosition; }

    static void RegisterType();

private:
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    engine::Vector3 velocity;
    engine::Vector2 smoothDeltaPosition;
};

} // namespace VeloranFPSRuntime::AIModules
