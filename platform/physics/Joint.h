#pragma once
// Base of the joints: a constraint between the Rigidbody on this object and a connected body (or a fixed point
// of the world). The joint's rest pose is the two bodies' relative pose when the joint first takes effect (at the
// first step both bodies are in the world).
//
// A joint breaks when the force it had to apply in a step exceeds breakForce, or the torque exceeds breakTorque:
// the constraint goes, OnJointBreak(force or torque that broke it) is sent to the components of the joint's object
// after the step, and the joint component is destroyed. When the connected body is destroyed the joint stops
// acting.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <limits>
#include <memory>
#include <optional>

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class Rigidbody;

namespace detail {
struct JointState;
}

class Joint : public Component {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    ~Joint() override;

    /// The body held; empty holds this object's body to the world.
    Handle<Rigidbody> connectedBody;
    /// The joint's point in this object's local space, metres (scaled with the object).
    Vector3 anchor = Vector3::Zero();
    /// The joint's main axis in this object's local space: the hinge axis, or a character joint's twist axis.
    Vector3 axis = Vector3::Right();
    /// Newtons; beyond this the joint breaks. Infinity: never.
    float breakForce = std::numeric_limits<float>::infinity();
    /// Newton-metres (about the anchor); beyond this the joint breaks. Infinity: never.
    float breakTorque = std::numeric_limits<float>::infinity();
    /// Whether the two bodies keep colliding with each other.
    bool enableCollision = false;

    /// Force the joint applied to this object's body in the last step, world, newtons.
    Vector3 GetCurrentForce() const;
    /// Torque about the anchor the joint applied to this object's body in the last step, world, newton-metres.
    Vector3 GetCurrentTorque() const;
    /// True while the constraint acts in the simulation.
    bool IsActing() const;

    /// Joins the current engine's physics world; the constraint is made at the next step.
    void OnEnable() override;
    /// Takes the constraint out of the world at once.
    void OnDisable() override;

    // --- used by the physics world ---
    /// The world's data for this joint while it is in the world, else nullptr. Owned by the joint.
    detail::JointState* GetState() const { return state_.get(); }
    /// Hands the joint its world data (when it joins).
    void SetState(std::unique_ptr<detail::JointState> state);
    /// Takes the world data back (when it leaves).
    std::unique_ptr<detail::JointState> TakeState();
    /// Makes the Bullet constraint between `a` (this object's body) and `b` with the joint frames in each body's
    /// frame. The frame's X axis is `axis`.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;
    /// The second axis of the joint frame (its Z axis after making it square to `axis`), local space.
    virtual Vector3 SecondaryAxis() const { return Vector3::Up(); }

protected:
    /// Joints are made through GameObject::AddComponent of a concrete type.
    Joint();

private:
    std::unique_ptr<detail::JointState> state_;
};

} // namespace engine
