/*
 * Decides which collider pairs Bullet works on, at two levels. The dispatcher's needsCollision
 * rejects whole object pairs before the narrow phase, and ChildShapesCollide rejects single child
 * shapes once a compound is involved. Both end in ShouldCollide, which reads the layer masks and
 * the set of ignored pairs held by the world's filter.
 */
#include "platform/physics/detail/CollisionFilter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <iterator>

namespace engine::detail {

namespace {
std::uint64_t IdKey(const Collider& c) {
    const ObjectId id = c.GetId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// The casts are unchecked, so a child shape's user pointer must be null or point to a
// ColliderState.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* sa = static_cast<const ColliderState*>(a->getUserPointer());
    const auto* sb = static_cast<const ColliderState*>(b->getUserPointer());
    // Query shapes (overlap tests) carry no state: the query filters its own results.
    if (!sa || !sb || !sa->core || sa->core != sb->core) return true;
    return sa->core->filter.ShouldCollide(*sa, *sb);
}
} // namespace

// Writes both layers' masks so that LayersCollide answers the same in either order: ignoring 3 and
// 5 clears bit 5 of mask 3 and bit 3 of mask 5. Layers must be 0 to 31.
void CollisionFilter::SetLayersIgnored(int a, int b, bool ignore) {
    if (ignore) {
        masks_[static_cast<unsigned>(a)] &= ~(1u << b);
        masks_[static_cast<unsigned>(b)] &= ~(1u << a);
    } else {
        masks_[static_cast<unsigned>(a)] |= 1u << b;
        masks_[static_cast<unsigned>(b)] |= 1u << a;
    }
}

CollisionFilter::Key CollisionFilter::KeyOf(const Collider& a, const Collider& b) {
    const std::uint64_t ka = IdKey(a);
    const std::uint64_t kb = IdKey(b);
    // Smaller key first, so (a, b) and (b, a) share one entry.
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

bool CollisionFilter::IsIgnored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() && ignored_.count(KeyOf(a, b)) != 0;
}

void CollisionFilter::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        ignored_.insert(KeyOf(a, b));
    else
        ignored_.erase(KeyOf(a, b));
}

void CollisionFilter::Forget(const Collider& c) {
    const std::uint64_t k = IdKey(c);
    // Walks the whole set, because the collider may be the second half of a key, where the set's
    // order doesn't help.
    for (auto it = ignored_.begin(); it != ignored_.end();)
        it = (it->first == k || it->second == k) ? ignored_.erase(it) : std::next(it);
}

bool CollisionFilter::ShouldCollide(const ColliderState& a, const ColliderState& b) const {
    // The null test keeps two colliders without a body from counting as one body's own.
    if (a.body && a.body == b.body) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    return !IsIgnored(*a.owner, *b.owner);
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) {
    if (!btCollisionDispatcher::needsCollision(o0, o1)) return false;
    const bool dynamic0 = !o0->isStaticOrKinematicObject();
    const bool dynamic1 = !o1->isStaticOrKinematicObject();
    // The one collider an object stands for; a body with several is filtered child by child in the compound
    // callbacks.
    const auto sole = [](const btCollisionObject* o) -> const ColliderState* {
        if (o->getUserIndex() == kKindCollider) return StateOf(o, -1);
        const BodyState* b = BodyOf(o);
        return b && b->direct ? b->children.front() : nullptr;
    };
    const ColliderState* c0 = sole(o0);
    const ColliderState* c1 = sole(o1);
    const bool trigger0 = c0 && c0->isTrigger;
    const bool trigger1 = c1 && c1->isTrigger;
    if (!dynamic0 && !dynamic1) {
        // Nothing moves the other: only a trigger touched by a moving object is of interest.
        if (!trigger0 && !trigger1) return false;
        // A kinematic object against a static one gets past here when either is a trigger.
        if (o0->isStaticObject() && o1->isStaticObject()) return false;
    }
    const BodyState* b0 = BodyOf(o0);
    // Needed before the collider test below, since a body with several colliders has no sole one.
    if (b0 && b0 == BodyOf(o1)) return false;
    if (c0 && c1) return c0->core->filter.ShouldCollide(*c0, *c1);
    return true;
}

void InstallCompoundChildFilter() {
    // The first callback serves a compound against a simple shape, the second two compounds.
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
}

} // namespace engine::detail
