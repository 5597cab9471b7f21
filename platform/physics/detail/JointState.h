#pragma once
// What the world keeps for one joint: its Bullet constraint, the force feedback and the frame it holds on the
// connected side.

#include "platform/core/Object.h"
#include "platform/physics/detail/BulletMath.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>
#include <optional>

namespace engine {
class Joint;
}

namespace engine::detail {

struct BodyState;
struct WorldCore;

struct JointState {
    Joint* owner = nullptr;
    WorldCore* core = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback{};
    /// The bodies and frame revisions the constraint was made for.
    BodyState* bodyA = nullptr;
    BodyState* bodyB = nullptr;
    unsigned revisionA = 0;
    unsigned revisionB = 0;
    /// The joint frame on the connected side, in the connected body's object frame (or the world), fixed when the
    /// joint first takes effect.
    std::optional<Pose> connectedFrame;
    ObjectId connectedId;
    bool missingBodyReported = false;
    /// The joint frame in body A's frame, as the constraint was made.
    btTransform frameA = btTransform::getIdentity();
    Vector3 force;
    Vector3 torque;
};

/// Makes, keeps or drops the joint's constraint to match its bodies; before each step.
void SyncJoint(JointState& s);
/// Takes the constraint out of the world.
void ReleaseJoint(JointState& s);
/// After a step: the force and torque of the step; the size of the one that broke the joint, if it broke.
std::optional<float> CheckJointBreak(JointState& s);

} // namespace engine::detail
