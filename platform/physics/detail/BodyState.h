#pragma once
// What the world keeps for one registered rigid body.

#include "platform/physics/detail/BulletMath.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace engine::detail {

struct ColliderState;
struct WorldCore;

/// The settings last handed to Bullet, so that a change of a public field is noticed at the next step.
struct BodySettings {
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    unsigned constraints = 0;
    bool continuous = false;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    WorldCore* core = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    /// Solid colliders, in compound child order.
    std::vector<ColliderState*> children;
    /// Trigger colliders that follow the body.
    std::vector<ColliderState*> triggers;
    /// From the object's frame (position and rotation, no scale) to the body frame (centre of mass, principal axes).
    btTransform offset = btTransform::getIdentity();
    /// offset.inverse(), kept with it; `offsetIsIdentity` when the object frame is the body frame.
    btTransform offsetInverse = btTransform::getIdentity();
    bool offsetIsIdentity = true;
    bool shapeDirty = true;
    /// The mass properties changed (shape rebuilt): the settings go to Bullet again even if unchanged.
    bool massDirty = true;
    bool settingsApplied = false;
    /// One solid collider placed at the body frame: its shape is the body's shape, without a compound (Bullet
    /// sweeps only convex bodies for continuous detection).
    bool direct = false;
    bool inWorld = false;
    BodySettings applied;
    /// Bumped whenever `offset` changes, so joints rebuild their frames.
    unsigned frameRevision = 0;
    /// Diagonal inertia per kilogram in the body frame, and the smallest half size of a child (metres).
    btVector3 unitInertia{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};
    float minExtent = 0.5f;

    /// The object pose written to the transform after the last step; a different transform pose means the game
    /// moved the object.
    Pose written;
    /// Object poses after the last two steps, for interpolation.
    Pose previous;
    Pose current;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    /// Linear velocity at the start of the last step (for contact reports).
    Vector3 stepStartVelocity;

    /// The object frame's world transform from the body's.
    btTransform ObjectTransform() const {
        return offsetIsIdentity ? body->getWorldTransform() : body->getWorldTransform() * offsetInverse;
    }
};

} // namespace engine::detail
