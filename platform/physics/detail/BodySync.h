#pragma once
// Keeping a rigid body's Bullet side in step with its component: the compound shape and mass properties, the
// settings, the pose before a step and the pose written back after it.

#include "platform/physics/detail/BodyState.h"

#include <memory>

namespace engine {
class Rigidbody;
}

namespace engine::detail {

struct WorldCore;

/// A new body state with its Bullet body, not yet in the world.
std::unique_ptr<BodyState> MakeBodyState(Rigidbody& owner, WorldCore& core);
void AddBodyToWorld(BodyState& b);
void RemoveBodyFromWorld(BodyState& b);
/// Rebuilds the compound from the body's solid colliders, the centre of mass, the principal axes and the inertia,
/// keeping the object where it is.
void RebuildBodyShape(BodyState& b);
/// Hands changed settings (mass, kinematic, gravity, constraints, detection mode) to Bullet.
void ApplyBodySettings(BodyState& b);
/// Before a step of `dt` seconds: shape, settings, pose (teleports, kinematic targets) and drag.
void BeforeBodyStep(BodyState& b, float dt);
/// After a step: writes the pose back to the Transform.
void AfterBodyStep(BodyState& b);
/// Places the body at an object pose at once (no velocity from the jump).
void TeleportBody(BodyState& b, const Pose& objectPose);
/// The object's world pose (position and rotation of its Transform).
Pose ObjectPose(const Rigidbody& owner);

} // namespace engine::detail
