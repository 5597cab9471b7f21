#pragma once
// Base of every collider: a shape on an object that rays hit, that rigid bodies collide with, or, as a trigger,
// that reports what enters it.
//
// A collider without a Rigidbody on its object or a parent is static: it follows its Transform when the game moves
// it (checked before each step) but nothing pushes it. A collider under a Rigidbody moves with that body. The
// collider's layer is its object's layer, read before each step. Shape fields (centre, sizes) may change at any
// time; the world rebuilds the shape before the next step.

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/detail/ShapeKey.h"

#include <memory>

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderState;
}

class Collider : public Behaviour {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter / Stay / Exit) and blocks nothing. Triggers only report when a
    /// Rigidbody or a CharacterController is on at least one side. Applies from the next step.
    bool isTrigger = false;
    /// Friction and bounciness; none uses PhysicMaterial::Default(). Shared with other colliders: a material made in
    /// code (std::make_shared) or a material asset.
    PhysicMaterialRef sharedMaterial;

    /// The world-space box around the collider as the world last placed it; an empty box at the object's position
    /// while the collider is not in the world (disabled or inactive).
    Bounds GetBounds() const;
    /// The rigid body this collider moves with, or nullptr when it is static or not in the world.
    Rigidbody* GetAttachedRigidbody() const;
    /// The point of the collider nearest `position` (world, metres); `position` itself when it is inside.
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
    /// True while the collider is part of the simulation (enabled on an active object).
    bool IsInWorld() const { return state_ != nullptr; }

    /// Joins the current engine's physics world (making it if needed).
    void OnEnable() override;
    /// Leaves the world at once: no further reports, no exit reports for the pairs it was in.
    void OnDisable() override;
    /// Drops the pairs this collider was set to ignore.
    void OnDestroy() override;

    // --- used by the physics world ---
    /// The world's data for this collider while it is in the world, else nullptr. Owned by the collider.
    detail::ColliderState* GetState() const { return state_.get(); }
    /// Hands the collider its world data (the world calls this when the collider joins).
    void SetState(std::unique_ptr<detail::ColliderState> state);
    /// Takes the world data back (when the collider leaves).
    std::unique_ptr<detail::ColliderState> TakeState();
    /// The numbers the shape is built from; a different key means the shape must be rebuilt.
    virtual detail::ShapeKey GetShapeKey() const = 0;
    /// Makes the Bullet shape (in `state.shape`) for the given world scale of the object.
    virtual void BuildShape(detail::ColliderState& state, const Vector3& scale) const = 0;
    /// The shape's centre in the object's local space, before scale.
    virtual Vector3 GetShapeCenter() const = 0;
    /// Mesh and terrain colliders never move with a rigid body.
    virtual bool IsAlwaysStatic() const { return false; }
    /// A character controller: an upright kinematic capsule that ignores scale and rigid bodies.
    virtual bool IsController() const { return false; }

protected:
    /// Colliders are made through GameObject::AddComponent of a concrete type.
    Collider();
    /// World position of a point given in the object's local space, scaled but only turned by the object's
    /// rotation (colliders keep their own shape orientation).
    Vector3 LocalToWorld(const Vector3& local) const;

private:
    std::unique_ptr<detail::ColliderState> state_;
};

} // namespace engine
