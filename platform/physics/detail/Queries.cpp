#include "platform/physics/detail/Queries.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

bool ProxyAccepted(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    // Every object in the world is a collider or a body; a query that takes all of them need not look closer.
    if (filter.TakesAll()) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kKindCollider)
        return filter.Accepts(*static_cast<const ColliderState*>(o->getUserPointer()));
    // A body's children are checked one by one when they are hit.
    return o->getUserIndex() == kKindBody;
}

/// The collider a ray or sweep hit; for a standalone mesh or terrain also the triangle (else -1).
struct HitCollider {
    ColliderState* state = nullptr;
    int triangle = -1;
};

HitCollider Resolve(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (o->getUserIndex() == kKindBody) return {StateOf(o, info ? info->m_triangleIndex : -1), -1};
    const int triangle = info && o->getCollisionShape()->isConcave() ? info->m_triangleIndex : -1;
    return {StateOf(o, -1), triangle};
}

/// A hit's normal in world space: Bullet gives it in the hit object's space unless told otherwise.
btVector3 WorldNormal(const btCollisionObject* o, const btVector3& normal, bool normalInWorldSpace) {
    return normalInWorldSpace ? normal : o->getWorldTransform().getBasis() * normal;
}

/// A ray or sweep callback (`Base`) that skips, in the broadphase and again per hit, what `filter` refuses.
template <class Base> struct FilteredResult : Base {
    const QueryFilter& filter;

    explicit FilteredResult(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepted(proxy, filter); }

    /// The collider of a hit when the filter takes it; a null state otherwise.
    HitCollider Accepted(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
        const HitCollider hit = Resolve(o, info);
        return hit.state && filter.Accepts(*hit.state) ? hit : HitCollider{};
    }
};

/// A filtered ray or sweep callback (`Base`) that keeps the nearest accepted hit.
template <class Base> struct NearestResult : FilteredResult<Base> {
    ColliderState* best = nullptr; ///< nullptr until a hit is kept
    btVector3 normal{0, 0, 0};     ///< world space
    int triangle = -1;

    using FilteredResult<Base>::FilteredResult;

    /// The accepted hit on `o` when it is no farther than the one kept so far; a null state otherwise.
    HitCollider Nearer(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                       btScalar fraction) const {
        const HitCollider hit = this->Accepted(o, info);
        return hit.state && !(fraction > this->m_closestHitFraction) ? hit : HitCollider{};
    }
    /// Keeps `hit`; the returned fraction tells Bullet to look no farther.
    btScalar Keep(const HitCollider& hit, btScalar fraction, const btVector3& worldNormal) {
        this->m_closestHitFraction = fraction;
        best = hit.state;
        triangle = hit.triangle;
        normal = worldNormal;
        return fraction;
    }
};

struct ClosestRay : NearestResult<btCollisionWorld::RayResultCallback> {
    using NearestResult::NearestResult;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const HitCollider hit = Nearer(r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction);
        if (!hit.state) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        return Keep(hit, r.m_hitFraction, WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace));
    }
};

struct AllRays : FilteredResult<btCollisionWorld::RayResultCallback> {
    struct Entry {
        ColliderState* state;
        btScalar fraction;
        btVector3 normal;
        int triangle;
    };
    std::vector<Entry> entries;

    using FilteredResult::FilteredResult;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const auto [s, tri] = Accepted(r.m_collisionObject, r.m_localShapeInfo);
        if (!s) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // A mesh reports every triangle it crosses: keep each collider's nearest.
        for (Entry& e : entries) {
            if (e.state == s) {
                if (r.m_hitFraction < e.fraction) e = {s, r.m_hitFraction, n, tri};
                return m_closestHitFraction;
            }
        }
        entries.push_back({s, r.m_hitFraction, n, tri});
        return m_closestHitFraction; // keep going: every hit up to the end of the ray
    }
};

struct ClosestSweep : NearestResult<btCollisionWorld::ConvexResultCallback> {
    btVector3 direction{0, 0, 0};
    btVector3 point{0, 0, 0};

    using NearestResult::NearestResult;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const HitCollider hit = Nearer(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction);
        if (!hit.state) return m_closestHitFraction;
        const btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        if (filter.skipReceding && n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        point = r.m_hitPointLocal; // Bullet reports the sweep's hit point in world space
        return Keep(hit, r.m_hitFraction, n);
    }
};

/// Calls `sink(state, worldPoint, pushDirectionForProbe, distance)` for every contact point of `probe`.
template <class Sink> struct ContactSink : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* probe;
    Sink sink;

    ContactSink(const QueryFilter& f, const btCollisionObject* p, Sink s) : filter(f), probe(p), sink(std::move(s)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return btCollisionWorld::ContactResultCallback::needsCollision(proxy) && ProxyAccepted(proxy, filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderState* s = StateOf(other, probeIsA ? index1 : index0);
        if (!s || !filter.Accepts(*s)) return 0;
        // The normal points from B toward A: the way A is pushed out.
        const btVector3 push = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        sink(s, FromBt(push), cp.getDistance());
        return 0;
    }
};

} // namespace

bool QueryFilter::Accepts(const ColliderState& s) const {
    if (!((layerMask >> static_cast<unsigned>(s.layer)) & 1u)) return false;
    if (s.isTrigger && !hitTriggers) return false;
    if (!excluded.empty() && std::find(excluded.begin(), excluded.end(), s.owner) != excluded.end()) return false;
    if (self) {
        if (s.owner == self || s.owner->GetTransform().IsChildOf(self->GetTransform())) return false;
        if (core && core->filter.IsIgnored(*self, *s.owner)) return false;
    }
    return true;
}

RaycastHit MakeHit(const ColliderState& s, const Vector3& point, const Vector3& normal, float distance, int triangle) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.Normalized();
    hit.distance = distance;
    Rigidbody* body = s.body ? s.body->owner : nullptr;
    hit.collider = s.owner;
    hit.rigidbody = body;
    hit.transform = body ? &body->GetTransform() : &s.owner->GetTransform();
    hit.triangleIndex = triangle;
    return hit;
}

float QueryLength(const WorldCore& core, const Vector3& origin, float distance, float margin) {
    btVector3 lo, hi;
    core.broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    btScalar far2 = 0;
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far2 = std::max(far2, (corner - o).length2());
    }
    const float reach = std::sqrt(far2) + margin + 1.0f;
    return std::isfinite(distance) ? std::min(distance, reach) : reach;
}

std::optional<RaycastHit> RayClosest(const WorldCore& core, const Vector3& origin, const Vector3& direction,
                                     float distance, const QueryFilter& filter) {
    const float length = QueryLength(core, origin, distance);
    if (!(length > 0.0f)) return std::nullopt;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * length);
    ClosestRay cb(filter);
    core.world.rayTest(from, to, cb);
    if (!cb.best) return std::nullopt;
    const float d = cb.m_closestHitFraction * length;
    return MakeHit(*cb.best, origin + direction * d, FromBt(cb.normal), d, cb.triangle);
}

std::vector<RaycastHit> RayAll(const WorldCore& core, const Vector3& origin, const Vector3& direction, float distance,
                               const QueryFilter& filter) {
    std::vector<RaycastHit> hits;
    const float length = QueryLength(core, origin, distance);
    if (!(length > 0.0f)) return hits;
    AllRays cb(filter);
    core.world.rayTest(ToBt(origin), ToBt(origin + direction * length), cb);
    std::stable_sort(cb.entries.begin(), cb.entries.end(),
                     [](const AllRays::Entry& a, const AllRays::Entry& b) { return a.fraction < b.fraction; });
    hits.reserve(cb.entries.size());
    for (const AllRays::Entry& e : cb.entries) {
        const float d = e.fraction * length;
        hits.push_back(MakeHit(*e.state, origin + direction * d, FromBt(e.normal), d, e.triangle));
    }
    return hits;
}

std::optional<RaycastHit> SweepClosest(WorldCore& core, btConvexShape& shape, const btTransform& from,
                                       const Vector3& direction, float distance, const QueryFilter& filter) {
    const float length = QueryLength(core, FromBt(from.getOrigin()), distance, shape.getMargin() + 1.0f);
    if (!(length > 0.0f)) return std::nullopt;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(direction * length));
    QueryFilter used = filter;
    if (filter.skipStartOverlaps) {
        // Deeper than rounding: a shape resting on a surface still hits it when swept into it.
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(from);
        for (const Penetration& p : Penetrations(core, probe, filter))
            if (p.depth > 1e-3f) used.excluded.push_back(p.other->owner);
    }
    ClosestSweep cb(used);
    cb.direction = ToBt(direction);
    core.world.convexSweepTest(&shape, from, to, cb);
    if (!cb.best) return std::nullopt;
    return MakeHit(*cb.best, FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * length, cb.triangle);
}

std::vector<Collider*> Overlap(WorldCore& core, btCollisionShape& shape, const btTransform& pose,
                               const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    std::vector<Collider*> found;
    auto add = [&found](ColliderState* s, const Vector3&, float separation) {
        if (separation <= 0.0f && std::find(found.begin(), found.end(), s->owner) == found.end())
            found.push_back(s->owner);
    };
    ContactSink<decltype(add)> cb(filter, &probe, add);
    core.world.contactTest(&probe, cb);
    return found;
}

std::vector<Penetration> Penetrations(WorldCore& core, btCollisionObject& probe, const QueryFilter& filter) {
    std::vector<Penetration> out;
    auto add = [&out](ColliderState* s, const Vector3& push, float separation) {
        if (separation < 0.0f) out.push_back({push.Normalized(), -separation, s});
    };
    ContactSink<decltype(add)> cb(filter, &probe, add);
    core.world.contactTest(&probe, cb);
    return out;
}

} // namespace engine::detail
