#include "platform/physics/detail/WorldCore.h"

#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine::detail {

namespace {
/// Below this sliding speed (m/s) a contact point uses static friction.
constexpr btScalar kStaticFrictionSpeed = 0.05f;

btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}
} // namespace

ColliderState* StateOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kKindCollider) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() == kKindBody) {
        const auto* body = static_cast<const BodyState*>(object->getUserPointer());
        if (body->direct) return body->children.front();
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size())
            return body->children[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

BodyState* BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kKindBody) return static_cast<BodyState*>(object->getUserPointer());
    if (object->getUserIndex() == kKindCollider) return static_cast<ColliderState*>(object->getUserPointer())->body;
    return nullptr;
}

void MaterialWorld::calculateSimulationIslands() {
    btDispatcher* d = getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            const ColliderState* a = StateOf(m->getBody0(), pt.m_index0);
            const ColliderState* b = StateOf(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            const PhysicMaterial& ma = a->Material();
            const PhysicMaterial& mb = b->Material();
            const btVector3 rel = PointVelocity(m->getBody0(), pt.getPositionWorldOnA()) -
                                  PointVelocity(m->getBody1(), pt.getPositionWorldOnB());
            const btVector3 tangential = rel - pt.m_normalWorldOnB * rel.dot(pt.m_normalWorldOnB);
            const bool sliding = tangential.length2() > kStaticFrictionSpeed * kStaticFrictionSpeed;
            const float fa = std::max(sliding ? ma.dynamicFriction : ma.staticFriction, 0.0f);
            const float fb = std::max(sliding ? mb.dynamicFriction : mb.staticFriction, 0.0f);
            pt.m_combinedFriction = PhysicMaterial::Combine(fa, fb, ma.frictionCombine, mb.frictionCombine);
            const float ba = std::clamp(ma.bounciness, 0.0f, 1.0f);
            const float bb = std::clamp(mb.bounciness, 0.0f, 1.0f);
            pt.m_combinedRestitution = PhysicMaterial::Combine(ba, bb, ma.bounceCombine, mb.bounceCombine);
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
