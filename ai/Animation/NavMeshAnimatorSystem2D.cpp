/*
 * Drives the body and its walking animation from the gap between the body and the agent's next
 * position. Start has to find the agent before LateUpdate does anything; LateUpdate then measures
 * the gap, smooths it, makes speeds of it and passes them to the inherited setters. The smoothed
 * gap and the speeds carry over from frame to frame.
 */
#include "ai/Animation/NavMeshAnimatorSystem2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <limits>

namespace VeloranFPSRuntime::AIModules {

void NavMeshAnimatorSystem2D::Start() {
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->updatePosition = false;
}

void NavMeshAnimatorSystem2D::LateUpdate() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr) return;
    engine::Transform& body = GetTransform();
    const engine::Vector3 next = agent->GetNextPosition();
    const engine::Vector3 delta = next - body.GetPosition();
    const engine::Vector2 local{engine::Vector3::Dot(delta, body.GetRight()),
                                engine::Vector3::Dot(delta, body.GetForward())};
    const float dt = engine::Time::DeltaTime();
    // A frame of 0.03 s gives a weight of 0.2, so a fifth of the difference is taken up; from 0.15
    // s upwards the weight is 1 and nothing is smoothed.
    const float s = engine::Mathf::Clamp01(std::min(1.0f, dt / 0.15f));
    smoothDeltaPosition = smoothDeltaPosition + (local - smoothDeltaPosition) * s;
    // With a frame time of zero the division has no meaning, so the last speeds are kept.
    if (dt > std::numeric_limits<float>::min()) {
        velocity.x = smoothDeltaPosition.x / dt * smoothDeltaX;
        velocity.y = smoothDeltaPosition.y / dt * smoothDeltaY;
    }
    // Same as the old position plus a tenth of delta: a body at 0 with the agent at 1 moves to
    // 0.1.
    body.SetPosition(next - delta * 0.9f);
    SetSpeedParameter(velocity.y);
    SetBackWardAnimation(DirectionValue * velocity.x);
}

void NavMeshAnimatorSystem2D::OnAnimatorMove(engine::Animator& source) {
    engine::Vector3 position = source.GetRootPosition();
    if (const engine::NavMeshAgent* agent = navMeshAgent.Get()) position.y = agent->GetNextPosition().y;
    GetTransform().SetPosition(position);
}

void NavMeshAnimatorSystem2D::RegisterType() {
    auto t = TESS_REGISTER_TYPE(NavMeshAnimatorSystem2D, AnimatorSystem1D, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, smoothDeltaX);
    TESS_FIELD(t, smoothDeltaY);
}

} // namespace VeloranFPSRuntime::AIModules
