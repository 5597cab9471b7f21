/*
 * Carries a Rigidbody component's state into Bullet before a step and the simulated pose back out
 * after it. BeforeBodyStep rebuilds a stale shape, hands over changed settings and decides whether
 * the game moved the object; once Bullet has stepped, AfterBodyStep copies the result to the
 * Transform. BodyState links the two sides: the body's world transform is the object pose times
 * `offset`, and `offsetInverse` leads back. A rebuild finds that offset from the solid colliders
 * first and applies the settings afterwards, since inertia and the swept sphere depend on the new
 * shape.
 */
#include "platform/physics/detail/BodySync.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ColliderSync.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Bodies slower than these (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.15f;

/// Volume (m³) of a child shape, for spreading the mass; bounds volume for shapes without a formula.
float VolumeOf(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape&>(shape).getRadius();
        return 4.0f / 3.0f * kPi * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        const float r = c.getRadius();
        // The half height covers only the cylinder between the caps, and the two caps add up to
        // one sphere. Radius 0.5 and half height 0.5 give 0.785 + 0.524 = 1.309.
        return kPi * r * r * (2.0f * c.getHalfHeight()) + 4.0f / 3.0f * kPi * r * r * r;
    }
    default: {
        btVector3 lo, hi;
        shape.getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        // The floor gives a flat shape a volume above 0, so the shares divided by the total stay
        // finite.
        return std::max(d.x() * d.y() * d.z(), 1e-9f);
    }
    }
}

/// The smallest half size of a child, for the swept sphere of continuous detection.
float MinExtentOf(const btCollisionShape& shape) {
    // Measured along the shape's own axes: a box of 2 x 1 x 4 m gives 0.5.
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = (hi - lo) * 0.5f;
    return std::min({d.x(), d.y(), d.z()});
}

btMatrix3x3 Outer(const btVector3& a) {
    return btMatrix3x3(a.x() * a.x(), a.x() * a.y(), a.x() * a.z(), a.y() * a.x(), a.y() * a.y(), a.y() * a.z(),
                       a.z() * a.x(), a.z() * a.y(), a.z() * a.z());
}

btMatrix3x3 Scaled(const btMatrix3x3& m, btScalar s) {
    return btMatrix3x3(m[0] * s, m[1] * s, m[2] * s);
}

btMatrix3x3 Sum(const btMatrix3x3& a, const btMatrix3x3& b) {
    return btMatrix3x3(a[0] + b[0], a[1] + b[1], a[2] + b[2]);
}

// Zero, negative, infinite and NaN masses all end at 1e-7, because Bullet takes a mass of 0 to
// mean an immovable body.
float ValidMass(const Rigidbody& rb) {
    if (rb.mass > 0.0f && std::isfinite(rb.mass)) return std::max(rb.mass, 1e-7f);
    return 1e-7f;
}

/// Mass distribution of the solid children per kilogram of body mass: the body frame and the diagonal inertia.
struct MassModel {
    btTransform offset = btTransform::getIdentity();
    btVector3 unitInertia{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f}; // a 1 m cube's, for a body without colliders
    float minExtent = 0.5f;
};

MassModel ComputeMassModel(const BodyState& b) {
    MassModel m;
    // A fixed centre of mass rules out the one-collider shortcut, whose body frame sits at the
    // collider's own centre.
    const std::optional<Vector3>& fixedCom = b.owner->GetCenterOfMassOverride();
    if (b.children.size() == 1 && !fixedCom) {
        // One collider: its own frame is the body frame, where its inertia is diagonal already.
        const ColliderState& c = *b.children.front();
        m.offset = c.poseInBody.ToBt();
        c.shape->calculateLocalInertia(1.0f, m.unitInertia);
        m.minExtent = MinExtentOf(*c.shape);
        return m;
    }
    // Uniform density is assumed, so the centre of mass is the volume-weighted mean of the shape
    // positions: volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4 = 3.
    float total = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (const ColliderState* c : b.children) {
        const float v = VolumeOf(*c->shape);
        total += v;
        weighted += c->poseInBody.ToBt().getOrigin() * v;
    }
    const btVector3 com = fixedCom ? ToBt(*fixedCom) : (total > 0.0f ? weighted / total : btVector3(0, 0, 0));
    // Without colliders only the origin moves; the default inertia and extent stay.
    if (b.children.empty()) {
        m.offset.setOrigin(com);
        return m;
    }
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    m.minExtent = 1e30f;
    for (const ColliderState* c : b.children) {
        // The shares add up to 1, so the summed tensor is that of a 1 kg body and can later be
        // multiplied by the real mass.
        const float share = VolumeOf(*c->shape) / total;
        btVector3 local;
        c->shape->calculateLocalInertia(share, local);
        const btTransform pose = c->poseInBody.ToBt();
        const btMatrix3x3& r = pose.getBasis();
        // R * diag(local) * R^T turns the child's inertia from its own axes to the object's;
        // scaled() multiplies the columns of R.
        const btMatrix3x3 rotated = r.scaled(local) * r.transpose();
        const btVector3 d = pose.getOrigin() - com;
        // Parallel axis theorem, share * (|d|² * I - d * d^T), for a child away from the centre of
        // mass. A share of 0.5 at d = (2, 0, 0) adds (0, 2, 2) on the diagonal: nothing about x,
        // the axis it lies on.
        const btMatrix3x3 parallel =
            Sum(Scaled(btMatrix3x3::getIdentity(), d.length2() * share), Scaled(Outer(d), -share));
        tensor = Sum(tensor, Sum(rotated, parallel));
        m.minExtent = std::min(m.minExtent, MinExtentOf(*c->shape));
    }
    btMatrix3x3 axes;
    // Leaves the principal moments on the tensor's diagonal and their directions in `axes`, which
    // becomes the rotation of the body frame. Bullet stores inertia as a diagonal only, so the
    // frame has to turn to fit it.
    tensor.diagonalize(axes, 1e-6f, 32);
    // Bullet reads an inertia of 0 as an axis that cannot turn, so the moments are kept above it.
    m.unitInertia =
        btVector3(std::max(tensor[0][0], 1e-9f), std::max(tensor[1][1], 1e-9f), std::max(tensor[2][2], 1e-9f));
    m.offset = btTransform(axes, com);
    return m;
}

void SetKinematicFlags(btRigidBody& body, bool kinematic) {
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
}

} // namespace

Pose ObjectPose(const Rigidbody& owner) {
    const Transform& t = owner.GetTransform();
    return {t.GetPosition(), t.GetRotation()};
}

// The mass, inertia and empty shape given here are placeholders: `shapeDirty` starts true, so the
// first BeforeBodyStep builds the real ones. Bullet keeps a raw pointer to the state, which must
// therefore stay at its address while the body lives.
std::unique_ptr<BodyState> MakeBodyState(Rigidbody& owner, WorldCore& core) {
    auto b = std::make_unique<BodyState>();
    b->owner = &owner;
    b->core = &core;
    b->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &core.emptyShape, btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kKindBody);
    b->body->setUserPointer(b.get());
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // With all three poses equal, the first step sees no move by the game and interpolation has no
    // distance to cover.
    b->written = b->previous = b->current = ObjectPose(owner);
    return b;
}

void AddBodyToWorld(BodyState& b) {
    if (b.inWorld) return;
    b.core->world.addRigidBody(b.body.get(), kMovingGroup, kAllGroups);
    b.inWorld = true;
}

void RemoveBodyFromWorld(BodyState& b) {
    if (!b.inWorld) return;
    b.core->world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void RebuildBodyShape(BodyState& b) {
    btRigidBody& body = *b.body;
    // Drop the pairs' cached algorithms and the compound's children first: both point at the children's shapes,
    // which may be rebuilt below.
    b.core->RefreshPairs(body);
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    // Stands in while the children's shapes are replaced, and remains the body's shape if there
    // are no solid colliders.
    body.setCollisionShape(&b.core->emptyShape);
    for (ColliderState* c : b.children) {
        RefreshColliderShape(*c);
        c->poseInBody = PoseInBody(*c, *b.owner);
    }
    const MassModel model = ComputeMassModel(b);
    // An unchanged frame keeps its revision, so joints rebuild only when their frames really
    // shifted.
    if (!(model.offset == b.offset)) ++b.frameRevision;
    b.offset = model.offset;
    b.offsetInverse = b.offset.inverse();
    b.offsetIsIdentity = b.offset == btTransform::getIdentity();
    b.direct = b.children.size() == 1 && !b.owner->GetCenterOfMassOverride();
    const btTransform& toBody = b.offsetInverse;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderState* c = b.children[i];
        // Must equal the child's index in the compound, since StateOf finds the collider of a
        // contact by it. Both lists are filled in the same order.
        c->childIndex = static_cast<int>(i);
        // poseInBody is relative to the object, a compound child to the body frame. With the
        // centre of mass at x = 3 and no rotation, a collider at x = 4 is added at x = 1.
        if (!b.direct) b.compound->addChildShape(toBody * c->poseInBody.ToBt(), c->shape.get());
    }
    if (b.direct)
        body.setCollisionShape(b.children.front()->shape.get());
    else if (!b.children.empty())
        body.setCollisionShape(b.compound.get());
    b.unitInertia = model.unitInertia;
    b.minExtent = model.minExtent;
    // Gets ApplyBodySettings past its early return, as new inertia must reach Bullet even when no
    // public field changed.
    b.massDirty = true;
    ApplyBodySettings(b);
    // The frame may have moved inside the object, so the body is placed again from the Transform;
    // the object itself stays put.
    const btTransform world = ObjectPose(*b.owner).ToBt() * b.offset;
    body.setWorldTransform(world);
    // For a kinematic body Bullet measures velocity from the interpolation transform to the world
    // transform. Overwriting it here would lose the motion of this step.
    if (!b.applied.isKinematic) body.setInterpolationWorldTransform(world);
    if (b.inWorld) b.core->world.updateSingleAabb(&body);
    b.shapeDirty = false;
}

void ApplyBodySettings(BodyState& b) {
    const Rigidbody& rb = *b.owner;
    BodySettings s;
    s.mass = rb.mass;
    s.drag = rb.drag;
    s.angularDrag = rb.angularDrag;
    s.useGravity = rb.useGravity;
    s.isKinematic = rb.isKinematic;
    s.freezeRotation = rb.freezeRotation;
    s.constraints = static_cast<unsigned>(rb.constraints);
    s.continuous = rb.collisionDetectionMode == CollisionDetectionMode::Continuous;
    if (s == b.applied && !b.massDirty) return;
    const BodySettings old = b.applied;
    // On the first call `old` holds only defaults. Its mass is 0, so without this flag a body that
    // starts with mass 0 would go unreported.
    const bool first = !b.settingsApplied;
    b.settingsApplied = true;
    b.applied = s;
    b.massDirty = false;
    btRigidBody& body = *b.body;
    const std::string& name = rb.GetGameObject().GetName();
    if (!(rb.mass > 0.0f && std::isfinite(rb.mass)) && (first || s.mass != old.mass))
        Log::Error("Rigidbody on '{0}': mass {1} is not above 0; using 1e-7 kg.", name, rb.mass);
    if (!(rb.drag >= 0.0f) && (first || s.drag != old.drag))
        Log::Error("Rigidbody on '{0}': drag {1} is negative; using 0.", name, rb.drag);
    if (!(rb.angularDrag >= 0.0f) && (first || s.angularDrag != old.angularDrag))
        Log::Error("Rigidbody on '{0}': angularDrag {1} is negative; using 0.", name, rb.angularDrag);

    // The world looks at the kinematic and gravity flags when a body is added, so a change of
    // either takes the body out and puts it back at the end, once all settings are in place.
    const bool readd = b.inWorld && (s.isKinematic != old.isKinematic || s.useGravity != old.useGravity);
    if (readd) RemoveBodyFromWorld(b);
    const float mass = ValidMass(rb);
    if (s.isKinematic)
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    else
        body.setMassProps(mass, b.unitInertia * mass);
    // Has to follow setMassProps, which marks a body of mass 0 as static; a kinematic body must
    // carry only the kinematic flag.
    SetKinematicFlags(body, s.isKinematic);
    body.updateInertiaTensor();
    if (s.isKinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else if (old.isKinematic || first) {
        // A body that was kinematic is in DISABLE_DEACTIVATION, a state setActivationState refuses
        // to leave, so the change is forced.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    int flags = body.getFlags();
    // Without the flag, adding the body to the world would give it the world's gravity again.
    flags = s.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    body.setFlags(flags);
    body.setGravity(s.useGravity ? b.core->world.getGravity() : btVector3(0, 0, 0));

    const auto frozen = [&](RigidbodyConstraints c) { return HasConstraint(rb.constraints, c); };
    // A factor of 0 cancels impulses along that axis, 1 lets them through unchanged.
    body.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   frozen(RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   frozen(RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    const bool noTurn = s.freezeRotation;
    body.setAngularFactor(btVector3(noTurn || frozen(RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    noTurn || frozen(RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    noTurn || frozen(RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    if (s.continuous) {
        // Bullet sweeps a sphere only when the motion in a step exceeds the threshold. A smallest
        // half size of 0.5 m gives a threshold of 0.25 m and a sphere of 0.4 m, which stays inside
        // the shape.
        body.setCcdMotionThreshold(b.minExtent * 0.5f);
        body.setCcdSweptSphereRadius(b.minExtent * 0.8f);
    } else {
        // A threshold of 0 switches the sweep off.
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
    if (readd) AddBodyToWorld(b);
}

// Setting both transforms keeps the jump from being read as motion; the body's velocities are left
// as they are. `written` is not touched, so BeforeBodyStep updates it after the call.
void TeleportBody(BodyState& b, const Pose& objectPose) {
    const btTransform world = objectPose.ToBt() * b.offset;
    b.body->setCenterOfMassTransform(world);
    b.body->setInterpolationWorldTransform(world);
    b.body->activate(true);
    if (b.inWorld) b.core->world.updateSingleAabb(b.body.get());
}

void BeforeBodyStep(BodyState& b, float dt) {
    if (b.shapeDirty) RebuildBodyShape(b);
    ApplyBodySettings(b);
    btRigidBody& body = *b.body;
    Transform& t = b.owner->GetTransform();
    // `current` still holds the pose after the last step, which becomes the start of the next
    // interpolation.
    b.previous = b.current;
    Pose pose = ObjectPose(*b.owner);
    const bool moved = b.movePosition || b.moveRotation;
    // A target replaces only its own half of the pose: with just a position set, the rotation
    // still comes from the Transform. Both targets are used up by one step.
    if (b.movePosition) pose.position = *b.movePosition;
    if (b.moveRotation) pose.rotation = b.moveRotation->Normalized();
    b.movePosition.reset();
    b.moveRotation.reset();
    if (b.applied.isKinematic) {
        // Bullet derives the kinematic velocity from the last step's transform to this one.
        if (moved) t.SetPositionAndRotation(pose.position, pose.rotation);
        body.setWorldTransform(pose.ToBt() * b.offset);
        // Read back from the Transform instead of storing `pose`: a parent's transform can round
        // the value, and SameAs, being exact, would take the difference for a move by the game.
        b.written = ObjectPose(*b.owner);
    } else {
        if (moved || !pose.SameAs(b.written)) {
            if (moved) t.SetPositionAndRotation(pose.position, pose.rotation);
            TeleportBody(b, pose);
            b.written = ObjectPose(*b.owner);
            b.previous = b.written; // a jump is not drawn as a glide
        }
        if (body.isActive()) {
            // Dividing by 1 + drag * dt slows the body without ever reversing it, however large
            // the drag. Drag 2 over 0.02 s turns 10 m/s into 10 / 1.04 = 9.62 m/s.
            const float lin = 1.0f / (1.0f + std::max(b.applied.drag, 0.0f) * dt);
            const float ang = 1.0f / (1.0f + std::max(b.applied.angularDrag, 0.0f) * dt);
            body.setLinearVelocity(body.getLinearVelocity() * lin);
            body.setAngularVelocity(body.getAngularVelocity() * ang);
        }
    }
    // Taken after drag and before Bullet resolves contacts, which would change it.
    b.stepStartVelocity = FromBt(body.getLinearVelocity());
}

void AfterBodyStep(BodyState& b) {
    // A kinematic body follows its Transform, so nothing is copied back. A sleeping one is skipped
    // too, which leaves its Transform exactly as last written.
    if (!b.applied.isKinematic && b.body->isActive()) {
        const Pose pose = Pose::FromBt(b.ObjectTransform());
        b.owner->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
        b.written = ObjectPose(*b.owner);
    }
    b.current = b.written;
}

} // namespace engine::detail
