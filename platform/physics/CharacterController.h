#pragma once
// A character's body for walking: an upright capsule moved by Move, which slides along walls, climbs steps up to
// stepOffset and slopes up to slopeLimit, and slides down steeper ones. The game moves it; the simulation does not
// (gravity comes from SimpleMove or the game's own Move calls). To everything else it is a kinematic capsule: rigid
// bodies collide with it and it enters triggers.
//
// The capsule stands along world Y whatever the object's rotation; `center` is turned with the object but the
// sizes ignore its scale. A rigid body on the same object is not used by the controller. The capsule keeps
// `skinWidth` away from what it touches. Colliders on the controller's object and its children are no obstacles to
// it (a weapon held in its hand does not block it).

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class CharacterController : public Collider {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// Metres, above 0.
    float radius = 0.5f;
    /// Full height including the end caps, metres; below 2 * radius the capsule is a sphere.
    float height = 2.0f;
    /// Capsule centre in the object's local axes, metres (turned with the object, not scaled).
    Vector3 center = Vector3::Zero();
    /// Degrees from horizontal, 0 to 90: the steepest slope the controller walks up and stands on.
    float slopeLimit = 45.0f;
    /// Metres: the highest step the controller walks up (at most the height).
    float stepOffset = 0.3f;
    /// Metres kept between the capsule and what it touches, above 0.
    float skinWidth = 0.08f;
    /// Metres: shorter moves are skipped.
    float minMoveDistance = 0.001f;

    /// Moves by `motion` (world, metres), sliding along what is in the way, and tells the components of this object
    /// about every collider touched (OnControllerColliderHit, once per collider per move). Where it touched is
    /// returned and kept in GetCollisionFlags.
    CollisionFlags Move(const Vector3& motion);
    /// Moves at `speed` (metres per second; its y is ignored) for this frame's delta time, falling with the world's
    /// gravity while not grounded. Returns IsGrounded().
    bool SimpleMove(const Vector3& speed);

    /// True when the last move ended standing on a walkable surface (its flags have Below).
    bool IsGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    /// Where the last move touched something.
    CollisionFlags GetCollisionFlags() const { return flags_; }
    /// The real displacement of the last move divided by the frame's delta time, metres per second.
    Vector3 GetVelocity() const { return velocity_; }

    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override;
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    bool IsController() const override { return true; }

private:
    struct Touch;
    class Mover;
    void Report(const std::vector<Touch>& touches);
    /// Reports settings out of range, once for each value they take.
    void CheckSettings();

    std::optional<std::array<float, 4>> checked_;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    Vector3 fallVelocity_;
};

} // namespace engine
