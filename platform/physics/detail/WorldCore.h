#pragma once
// The Bullet objects of one physics world, built in the order Bullet needs them.

#include "platform/physics/detail/CollisionFilter.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::detail {

/// Sets each contact point's friction and bounciness from the two colliders' materials just before the solver
/// runs, choosing static friction for points that are not sliding.
class MaterialWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void calculateSimulationIslands() override;
};

struct WorldCore {
    WorldCore();
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    /// Removes the pairs' cached narrow-phase state of one object, so a changed filter decision applies at once.
    void RefreshPairs(btCollisionObject& object);
    /// Wakes the rigid bodies whose bounds overlap [min, max] (a static collider moved under them).
    void WakeBodiesIn(const btVector3& min, const btVector3& max);

    CollisionFilter filter;
    btDefaultCollisionConfiguration configuration;
    FilteringDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    MaterialWorld world{&dispatcher, &broadphase, &solver, &configuration};
    /// The shape of a rigid body without solid colliders.
    btEmptyShape emptyShape;
};

/// Bullet's broad-phase groups: static colliders skip each other; everything else meets everything.
constexpr int kStaticGroup = 2; // btBroadphaseProxy::StaticFilter
constexpr int kMovingGroup = 1; // btBroadphaseProxy::DefaultFilter
constexpr int kAllGroups = -1;

} // namespace engine::detail
