/*
 * Gives a collider its Bullet shape and its place in the world, and keeps both in step with the
 * component. MakeColliderState builds the shape, PlaceCollider then picks a role and either adds
 * an object to the world or hands the shape to a rigid body, SyncCollider follows later changes,
 * and UnplaceCollider undoes the placing. A solid collider on a body has no object of its own, so
 * changes to it go through RebuildBodyShape or the body's `shapeDirty` flag. Shapes are rebuilt
 * only when the shape key or the scale differs from what was last built.
 */
#include "platform/physics/detail/ColliderSync.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BodySync.h"
#include "platform/physics/detail/ShapeMath.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine::detail {

namespace {

/// Child poses are recomputed through the hierarchy every step; rounding must not count as a move.
constexpr float kChildPoseTolerance = 1e-5f;

// Both q and -q describe the same rotation, hence the absolute dot product. Its tolerance lets a
// turn of up to about 0.009 rad (half a degree) count as no move.
bool Near(const Pose& a, const Pose& b) {
    return (a.position - b.position).SqrMagnitude() <= kChildPoseTolerance * kChildPoseTolerance &&
           Mathf::Abs(Quaternion::Dot(a.rotation, b.rotation)) >= 1.0f - kChildPoseTolerance;
}

// Shapes get sizes without a sign: a mirrored scale of (-2, 1, 1) builds as (2, 1, 1). A
// controller ignores its object's scale.
Vector3 ScaleOf(const ColliderState& s) {
    return s.owner->IsController() ? Vector3::One() : Abs(s.owner->GetTransform().GetLossyScale());
}

void CheckMaterial(const ColliderState& s) {
    if (!s.material) return;
    const std::string problem =
        s.material->Validate("PhysicMaterial of the collider on '" + s.owner->GetGameObject().GetName() + "'");
    if (!problem.empty()) Log::Error("{0} The value is clamped.", problem);
}

// Friction has no upper limit, while bounciness ends at 1: a value of 1.5 is used as 1.
SurfaceValues SurfaceOf(const PhysicMaterial& m) {
    return {std::max(m.staticFriction, 0.0f), std::max(m.dynamicFriction, 0.0f), std::clamp(m.bounciness, 0.0f, 1.0f),
            m.frictionCombine, m.bounceCombine};
}

// Needs the role, the trigger flag and the shape to be settled first. A controller becomes a
// btRigidBody of mass 0, and PlaceCollider and UnplaceCollider rely on that when they cast it.
std::unique_ptr<btCollisionObject> MakeObject(ColliderState& s) {
    std::unique_ptr<btCollisionObject> o;
    if (s.role == ColliderRole::Controller) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        o = std::move(body);
    } else {
        o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s.shape.get());
    }
    o->setUserIndex(kKindCollider);
    o->setUserPointer(&s);
    int flags =
        o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |=
        s.role == ColliderRole::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed apart.
    if (s.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setFriction(0.6f);
    s.pose = ShapePose(s);
    o->setWorldTransform(s.pose.ToBt());
    o->setInterpolationWorldTransform(s.pose.ToBt());
    // A static collider sleeps, so that resting bodies against it skip their narrow phase; moving ones never do.
    o->setActivationState(s.role == ColliderRole::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    return o;
}

} // namespace

Pose ShapePose(const ColliderState& s) {
    const Collider& c = *s.owner;
    const Transform& t = c.GetTransform();
    const Quaternion rotation = t.GetRotation();
    if (c.IsController()) return {t.GetPosition() + rotation * c.GetShapeCenter(), Quaternion::Identity()};
    // The centre takes the signed scale, so a mirrored object mirrors its offset too. At position
    // (10, 0, 0) with scale (2, 1, 1) and no rotation, a centre of (1, 0, 0) lands at (12, 0, 0).
    // A controller, handled above, skips the scale and stays upright.
    return {t.GetPosition() + rotation * Vector3::Scale(c.GetShapeCenter(), t.GetLossyScale()), rotation};
}

Pose PoseInBody(const ColliderState& s, const Rigidbody& body) {
    const Transform& bt = body.GetTransform();
    const Transform& ct = s.owner->GetTransform();
    const Vector3 centre = Vector3::Scale(s.owner->GetShapeCenter(), ct.GetLossyScale());
    // On the body's own object the rotations would cancel anyway; returning early keeps the result
    // free of rounding, so a centred collider gives an exact identity offset.
    if (&bt == &ct) return {centre, Quaternion::Identity()};
    const Quaternion inv = Quaternion::Inverse(bt.GetRotation());
    const Quaternion rot = ct.GetRotation();
    // World pose of the shape, brought into the body object's frame by undoing its position and
    // rotation, but not its scale. A body at x = 5 and a collider at x = 7, both unrotated and
    // centred, give x = 2.
    return {inv * (ct.GetPosition() + rot * centre - bt.GetPosition()), (inv * rot).Normalized()};
}

std::unique_ptr<ColliderState> MakeColliderState(Collider& owner, WorldCore& core) {
    auto s = std::make_unique<ColliderState>();
    s->owner = &owner;
    s->core = &core;
    s->layer = owner.GetGameObject().GetLayer();
    s->isTrigger = owner.isTrigger && !owner.IsController();
    s->material = owner.sharedMaterial;
    CheckMaterial(*s);
    s->surface = SurfaceOf(s->Material());
    // The state has no body or object yet, so this only builds the shape.
    RebuildColliderShape(*s);
    return s;
}

namespace {
/// What a shape rebuild replaced; Bullet may point at it until the caller is done.
struct OldShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
};

OldShape SwapShape(ColliderState& s) {
    // Moving the vectors keeps their buffers at the same addresses, so the old shape's pointers
    // into them stay valid while `old` lives.
    OldShape old{std::move(s.shape), std::move(s.mesh), std::move(s.vertexData), std::move(s.indexData),
                 std::move(s.heightData)};
    // Recorded together with the key so that later calls can tell whether the shape is still
    // current.
    s.builtScale = ScaleOf(s);
    s.builtKey = s.owner->GetShapeKey();
    s.owner->BuildShape(s, s.builtScale);
    s.shape->setUserPointer(&s);
    // Colliders inside a body have no object here; their body is updated by the caller.
    if (s.object) {
        s.core->RefreshPairs(*s.object);
        s.object->setCollisionShape(s.shape.get());
        if (s.object->getBroadphaseHandle()) s.core->world.updateSingleAabb(s.object.get());
    }
    return old;
}
} // namespace

bool RefreshColliderShape(ColliderState& s) {
    if (s.shape && s.owner->GetShapeKey() == s.builtKey && SameVector(ScaleOf(s), s.builtScale)) return false;
    // The replaced shape is destroyed as soon as this statement ends, so nothing in Bullet may use
    // it by then. RebuildBodyShape empties its compound before calling here for that reason.
    SwapShape(s);
    return true;
}

void RebuildColliderShape(ColliderState& s) {
    // Kept in a variable so that the old shape outlives RebuildBodyShape, which still has to take
    // it out of the compound. The refresh inside that call finds the key and scale up to date and
    // does not build again.
    const OldShape old = SwapShape(s);
    if (s.role == ColliderRole::BodyChild && s.body) RebuildBodyShape(*s.body);
}

void PlaceCollider(ColliderState& s, BodyState* body) {
    WorldCore& core = *s.core;
    if (s.owner->IsController())
        s.role = ColliderRole::Controller;
    else if (body)
        s.role = s.isTrigger ? ColliderRole::BodyTrigger : ColliderRole::BodyChild;
    else
        s.role = ColliderRole::Static;
    // A controller is not tied to a body even when one is passed in.
    s.body = s.role == ColliderRole::BodyChild || s.role == ColliderRole::BodyTrigger ? body : nullptr;
    switch (s.role) {
    case ColliderRole::BodyChild:
        body->children.push_back(&s);
        // Also sets this collider's `poseInBody` and `childIndex`.
        RebuildBodyShape(*body);
        return;
    case ColliderRole::BodyTrigger:
        body->triggers.push_back(&s);
        break;
    default:
        break;
    }
    s.object = MakeObject(s);
    if (s.role == ColliderRole::Controller)
        core.world.addRigidBody(static_cast<btRigidBody*>(s.object.get()), kMovingGroup, kAllGroups);
    else if (s.role == ColliderRole::Static)
        core.world.addCollisionObject(s.object.get(), kStaticGroup, kAllGroups ^ kStaticGroup);
    else
        core.world.addCollisionObject(s.object.get(), kMovingGroup, kAllGroups);
    // A sleeping body would not notice a static collider appearing beside or inside it, so those
    // within its bounds are woken.
    if (s.role == ColliderRole::Static) {
        btVector3 lo, hi;
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
        core.WakeBodiesIn(lo, hi);
    }
}

void UnplaceCollider(ColliderState& s) {
    WorldCore& core = *s.core;
    if (s.role == ColliderRole::BodyChild && s.body) {
        std::erase(s.body->children, &s);
        // Remembered because the link is cleared before the body is rebuilt without this collider.
        // The shape has to stay alive until that rebuild has dropped it.
        BodyState* body = s.body;
        s.body = nullptr;
        s.childIndex = -1;
        RebuildBodyShape(*body);
        body->body->activate(true);
        return;
    }
    if (s.role == ColliderRole::BodyTrigger && s.body) std::erase(s.body->triggers, &s);
    s.body = nullptr;
    if (!s.object) return;
    // Bodies resting on the collider must wake to fall; its bounds are read while the object still
    // exists.
    if (s.role == ColliderRole::Static) {
        btVector3 lo, hi;
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
        core.WakeBodiesIn(lo, hi);
    }
    if (s.role == ColliderRole::Controller)
        core.world.removeRigidBody(static_cast<btRigidBody*>(s.object.get()));
    else
        core.world.removeCollisionObject(s.object.get());
    s.object.reset();
}

bool SyncCollider(ColliderState& s) {
    Collider& c = *s.owner;
    const int layer = c.GetGameObject().GetLayer();
    if (layer != s.layer) {
        s.layer = layer;
        // A solid collider on a body has no object, so the pairs of the body's object are
        // refreshed instead.
        if (s.object)
            s.core->RefreshPairs(*s.object);
        else if (s.body)
            s.core->RefreshPairs(*s.body->body);
    }
    if (c.sharedMaterial != s.material) {
        s.material = c.sharedMaterial;
        CheckMaterial(s);
    }
    // Copied on every sync, since the values of a material can change while the collider keeps the
    // same one. The check that logs bad values runs only when the material itself is swapped.
    s.surface = SurfaceOf(s.Material());
    unsigned listens = c.GetGameObject().GetComponentFlags();
    if (s.body) listens |= s.body->owner->GetGameObject().GetComponentFlags();
    s.listens = listens & (kTakesCollisions | kTakesTriggers);
    // False means the role and collision flags no longer fit the component. `s.isTrigger` keeps
    // its old value, and the shape and pose are left unsynced.
    if ((c.isTrigger && !c.IsController()) != s.isTrigger) return false;
    if (!(c.GetShapeKey() == s.builtKey) || !SameVector(ScaleOf(s), s.builtScale)) RebuildColliderShape(s);
    switch (s.role) {
    case ColliderRole::Static: {
        const Pose pose = ShapePose(s);
        if (pose.SameAs(s.pose)) break;
        btVector3 lo, hi;
        // Bodies are woken at both places: those at the old one may have lost their support, those
        // at the new one may now be touched.
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
        s.core->WakeBodiesIn(lo, hi);
        s.pose = pose;
        s.object->setWorldTransform(pose.ToBt());
        s.core->world.updateSingleAabb(s.object.get());
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
        s.core->WakeBodiesIn(lo, hi);
        break;
    }
    case ColliderRole::BodyTrigger:
    case ColliderRole::Controller: {
        s.pose = ShapePose(s);
        s.object->setWorldTransform(s.pose.ToBt());
        s.core->world.updateSingleAabb(s.object.get());
        break;
    }
    case ColliderRole::BodyChild:
        // Only marks the body, so several moved children cost one rebuild, done at its next
        // BeforeBodyStep.
        if (s.body && !Near(PoseInBody(s, *s.body->owner), s.poseInBody)) s.body->shapeDirty = true;
        break;
    }
    return true;
}

btTransform PlacedTransform(const ColliderState& s) {
    // The body frame is the collider's own frame here, so no child transform is needed.
    if (s.role == ColliderRole::BodyChild && s.body && s.body->direct) return s.body->body->getWorldTransform();
    if (s.role == ColliderRole::BodyChild && s.body && s.childIndex >= 0 &&
        s.childIndex < s.body->compound->getNumChildShapes())
        return s.body->body->getWorldTransform() * s.body->compound->getChildTransform(s.childIndex);
    if (s.object) return s.object->getWorldTransform();
    // Not placed yet: the pose comes from the Transform instead of from Bullet.
    return ShapePose(s).ToBt();
}

Bounds ColliderBounds(const ColliderState& s) {
    btVector3 lo, hi;
    // Uses the placed transform, so the bounds match what Bullet currently holds, not a move made
    // since the last sync.
    s.shape->getAabb(PlacedTransform(s), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

} // namespace engine::detail
