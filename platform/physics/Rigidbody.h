#pragma once
// A simulated body: gravity, forces and contacts move it, and it moves its object (and the colliders on the object
// and its children). Its pose is written to the Transform after every step; moving the Transform from game code
// teleports the body at the next step.
//
// Units: metres, seconds, kilograms, newtons. Angular velocity is in radians per second (the one place the API
// does not use degrees, since it feeds the simulation's integrator directly), about the world axes.
//
// The settings below are plain fields; a change applies at the next step, or at once when a method that depends
// on them (a force, a velocity) is called.

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>
#include <optional>

namespace engine {

namespace detail {
struct BodyState;
}

class Rigidbody : public Component {
public:
    /// Made through GameObject::AddComponent.
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms, above 0 (smaller values are an error and use 1e-7). Spread over the colliders by volume.
    float mass = 1.0f;
    /// Linear damping: each step the velocity is multiplied by 1 / (1 + drag * step). 0 or more.
    float drag = 0.0f;
    /// Angular damping, as drag for the angular velocity. 0 or more.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// A kinematic body is moved only by the game (Transform or MovePosition); it pushes dynamic bodies and is
    /// not pushed back.
    bool isKinematic = false;
    /// Keeps the body from turning (as constraints | FreezeRotation).
    bool freezeRotation = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    /// Metres per second, world.
    Vector3 GetVelocity() const;
    /// Sets the velocity at once (frozen axes stay 0) and wakes the body.
    void SetVelocity(const Vector3& velocity);
    /// Radians per second about the world axes.
    Vector3 GetAngularVelocity() const;
    /// Sets the angular velocity (radians per second) at once (frozen axes stay 0) and wakes the body.
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    /// The body's position: its object's world position as the simulation has it.
    Vector3 GetPosition() const;
    /// Teleports the body (and its Transform) at once.
    void SetPosition(const Vector3& position);
    /// The body's rotation: its object's world rotation as the simulation has it.
    Quaternion GetRotation() const;
    /// Turns the body (and its Transform) at once.
    void SetRotation(const Quaternion& rotation);
    /// Moves the body to `position` during the next step. A kinematic body sweeps there with the matching
    /// velocity, pushing what is in the way; a dynamic body is placed there.
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` during the next step, as MovePosition.
    void MoveRotation(const Quaternion& rotation);

    /// Applies a force at the centre of mass (world vector; see ForceMode for units). Wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// AddForce with a vector in the object's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Applies a torque (world vector: axis times magnitude, N·m for Force).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Applies a force at a world point: it also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// A push away from `explosionPosition`, applied at the body's point closest to it. Its size falls off
    /// linearly from `explosionForce` at distance 0 to nothing at `explosionRadius` (metres, measured to that
    /// closest point); beyond the radius nothing happens. A radius of 0 gives the full force at any distance.
    /// `upwardsModifier` moves the apparent centre that many metres down, lifting what it pushes.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep until something touches it or a force or velocity wakes it.
    void Sleep();
    /// Wakes the body: it simulates again from the next step.
    void WakeUp();
    /// True while the body rests asleep (slower than 0.1 m/s and 0.15 rad/s for two seconds, or put to sleep).
    bool IsSleeping() const;

    /// Centre of mass in the object's local space, metres. By default the volume-weighted centre of the colliders.
    Vector3 GetCenterOfMass() const;
    /// Fixes the centre of mass (local space) instead of the computed one.
    void SetCenterOfMass(const Vector3& local);
    /// Goes back to the computed centre of mass.
    void ResetCenterOfMass();
    /// Centre of mass in world space.
    Vector3 GetWorldCenterOfMass() const;
    /// Velocity of a world point moving with the body (linear plus angular part), metres per second.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// With interpolation on: the pose between the last two steps, by the part of a fixed step the frame's time
    /// has run past the last one. Draw with this to hide the fixed step's judder. Otherwise the current pose.
    Vector3 GetInterpolatedPosition() const;
    /// The rotation counterpart of GetInterpolatedPosition.
    Quaternion GetInterpolatedRotation() const;

    /// Joins the current engine's physics world, taking in the colliders on this object and its children.
    void OnEnable() override;
    /// Leaves the world; its colliders stay as static colliders (or join a body further up).
    void OnDisable() override;

    // --- used by the physics world ---
    /// The world's data for this body while it is in the world, else nullptr. Owned by the body.
    detail::BodyState* GetState() const { return state_.get(); }
    /// Hands the body its world data (when it joins).
    void SetState(std::unique_ptr<detail::BodyState> state);
    /// Takes the world data back (when it leaves).
    std::unique_ptr<detail::BodyState> TakeState();
    /// The centre of mass set with SetCenterOfMass, if any.
    const std::optional<Vector3>& GetCenterOfMassOverride() const { return centerOfMassOverride_; }

    /// Registers Rigidbody for files: its settings and "centerOfMass" (null: computed from the colliders, else as
    /// SetCenterOfMass). Called by RegisterPhysicsTypes.
    static void RegisterType();

private:
    /// Hands changed settings to the simulation before a method that depends on them.
    void Sync() const;
    std::unique_ptr<detail::BodyState> state_;
    std::optional<Vector3> centerOfMassOverride_;
};

} // namespace engine
