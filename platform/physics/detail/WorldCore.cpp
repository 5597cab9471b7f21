#include "platform/physics/detail/WorldCore.h"

#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine::detail {

namespace {
/// Below this sliding speed (m/s) a contact point uses static friction.
constexpr btScalar kStaticFrictionSpeed = 0.05f;

/// Two colliders' materials combined: static friction for points that are not sliding, dynamic for those that are.
struct PairSurface {
    float staticFriction = 0.0f;
    float dynamicFriction = 0.0f;
    float bounciness = 0.0f;
};

PairSurface Combined(const SurfaceValues& a, const SurfaceValues& b) {
    return {PhysicMaterial::Combine(a.staticFriction, b.staticFriction, a.frictionCombine, b.frictionCombine),
            PhysicMaterial::Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine),
            PhysicMaterial::Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine)};
}

btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}
} // namespace

void MaterialWorld::calculateSimulationIslands() {
    btDispatcher* d = getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        // The two colliders of a manifold are the same for all its points, except a compound body's, whose points
        // name the child: the materials are combined once per pair of colliders.
        const bool byChild0 = UsesChildIndex(m->getBody0());
        const bool byChild1 = UsesChildIndex(m->getBody1());
        const ColliderState* a = nullptr;
        const ColliderState* b = nullptr;
        PairSurface surface;
        for (int p = 0; p < count; ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            if (p == 0 || (byChild0 && pt.m_index0 != m->getContactPoint(p - 1).m_index0) ||
                (byChild1 && pt.m_index1 != m->getContactPoint(p - 1).m_index1)) {
                a = StateOf(m->getBody0(), pt.m_index0);
                b = StateOf(m->getBody1(), pt.m_index1);
                if (a && b) surface = Combined(a->surface, b->surface);
            }
            if (!a || !b) continue;
            float friction = surface.staticFriction;
            if (surface.staticFriction != surface.dynamicFriction) {
                const btVector3 rel = PointVelocity(m->getBody0(), pt.getPositionWorldOnA()) -
                                      PointVelocity(m->getBody1(), pt.getPositionWorldOnB());
                const btVector3 tangential = rel - pt.m_normalWorldOnB * rel.dot(pt.m_normalWorldOnB);
                if (tangential.length2() > kStaticFrictionSpeed * kStaticFrictionSpeed)
                    friction = surface.dynamicFriction;
            }
            pt.m_combinedFriction = friction;
            pt.m_combinedRestitution = surface.bounciness;
            pt.m_combinedRollingFriction = 0.0f;
            pt.m_combinedSpinningFriction = 0.0f;
        }
    }
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

WorldCore::WorldCore() {
    InstallCompoundChildFilter();
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are 2,000 and more in a level; their bounds are refreshed only when they move.
    world.setForceUpdateAllAabbs(false);
}

WorldCore::~WorldCore() = default;

void WorldCore::RefreshPairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
}

void WorldCore::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object && !object->isStaticOrKinematicObject()) object->activate(true);
            return true;
        }
    } waker;
    broadphase.aabbTest(min, max, waker);
}

} // namespace engine::detail
