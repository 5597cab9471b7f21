#pragma once
// Ray, sweep and overlap queries against one world, with the engine's filtering (layer masks, triggers, the
// caster itself) and results mapped back to colliders.

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <optional>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btConvexShape;

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace engine::detail {

struct ColliderState;
struct WorldCore;

struct QueryFilter {
    std::uint32_t layerMask = LayerMask::kAll;
    bool hitTriggers = true;
    /// A caster (a character controller): it, the colliders on its object and its children, and the colliders it
    /// ignores are skipped.
    const Collider* self = nullptr;
    const WorldCore* core = nullptr;
    /// Sweeps only: skip surfaces the shape moves away from (touching at the start, behind the motion).
    bool skipReceding = false;
    /// Sweeps only: skip colliders the shape already overlaps where it starts.
    bool skipStartOverlaps = false;
    /// Colliders left out (filled by the sweep from skipStartOverlaps).
    std::vector<const Collider*> excluded;

    bool Accepts(const ColliderState& s) const;
    /// True when every collider passes (all layers, triggers included, nothing left out).
    bool TakesAll() const { return layerMask == LayerMask::kAll && hitTriggers && !self && excluded.empty(); }
};

/// The closest hit along a unit `direction` within `distance` metres.
std::optional<RaycastHit> RayClosest(const WorldCore& core, const Vector3& origin, const Vector3& direction,
                                     float distance, const QueryFilter& filter);
/// Every collider hit along the ray (its nearest hit each), nearest first.
std::vector<RaycastHit> RayAll(const WorldCore& core, const Vector3& origin, const Vector3& direction, float distance,
                               const QueryFilter& filter);
/// The first hit of `shape` moved from `from` along a unit `direction` by `distance` metres. The hit distance is
/// how far the shape's centre travelled; the point lies on the surface hit.
std::optional<RaycastHit> SweepClosest(WorldCore& core, btConvexShape& shape, const btTransform& from,
                                       const Vector3& direction, float distance, const QueryFilter& filter);
/// The colliders that `shape` at `pose` overlaps or touches, in a stable order.
std::vector<Collider*> Overlap(WorldCore& core, btCollisionShape& shape, const btTransform& pose,
                               const QueryFilter& filter);

/// How far and which way `probe` must move to get out of one collider it overlaps.
struct Penetration {
    Vector3 direction;  ///< unit, world
    float depth = 0.0f; ///< metres, above 0
    ColliderState* other = nullptr;
};
/// Every collider `probe` (an object in the world or not) overlaps.
std::vector<Penetration> Penetrations(WorldCore& core, btCollisionObject& probe, const QueryFilter& filter);

/// A hit report for a collider.
RaycastHit MakeHit(const ColliderState& s, const Vector3& point, const Vector3& normal, float distance, int triangle);
/// The distance a query really needs to cover: `distance`, or less when the world ends sooner (so that an
/// unbounded ray keeps its precision).
float QueryLength(const WorldCore& core, const Vector3& origin, float distance, float margin = 0.0f);

} // namespace engine::detail
