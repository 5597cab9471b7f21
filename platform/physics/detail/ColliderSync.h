#pragma once
// Keeping a collider's Bullet side in step with its component: its shape, its place (static object, body child,
// trigger following a body, controller capsule), its layer and its pose.

#include "platform/math/Bounds.h"
#include "platform/physics/detail/ColliderState.h"

#include <memory>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

struct WorldCore;

/// A new state with the collider's shape built; not yet placed.
std::unique_ptr<ColliderState> MakeColliderState(Collider& owner, WorldCore& core);
/// Puts the collider into the world: with `body` as a child of it (or a trigger following it), else on its own.
void PlaceCollider(ColliderState& s, BodyState* body);
/// Takes the collider out of the world or out of its body.
void UnplaceCollider(ColliderState& s);
/// Before a step: layer, material, shape and pose. False when the collider must be placed anew (its trigger
/// flag changed).
bool SyncCollider(ColliderState& s);
/// Rebuilds the Bullet shape from the component's fields and its object's scale (and a body child's body).
void RebuildColliderShape(ColliderState& s);
/// Rebuilds the shape only when the fields or the scale changed; a body child's body is left to the caller, who
/// must have taken the old shape out of it. True when it rebuilt.
bool RefreshColliderShape(ColliderState& s);

/// World pose of the collider's shape as its Transform has it now.
Pose ShapePose(const ColliderState& s);
/// The shape's pose in the frame (position, rotation) of `body`'s object.
Pose PoseInBody(const ColliderState& s, const Rigidbody& body);
/// The collider's world bounds as Bullet has it placed.
Bounds ColliderBounds(const ColliderState& s);
/// The Bullet transform of the collider's shape as Bullet has it placed.
btTransform PlacedTransform(const ColliderState& s);

} // namespace engine::detail
