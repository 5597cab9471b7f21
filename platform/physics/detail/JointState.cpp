/*
 * Keeps a joint's Bullet constraint matched to the bodies it links. SyncJoint builds, keeps or
 * drops the constraint before a step; CheckJointBreak then reads the feedback Bullet wrote during
 * the step and drops the constraint when a limit is passed. Both drop it through ReleaseJoint,
 * which leaves the connected-side frame alone, so a rebuilt constraint returns to the first rest
 * pose instead of adopting the current one.
 */
#include "platform/physics/detail/JointState.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/WorldCore.h"

namespace engine::detail {

namespace {

/// Columns: X along `axis`, Z along `secondary` made square to it, Y = Z x X.
btMatrix3x3 FrameBasis(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = axis.Normalized();
    if (x.SqrMagnitude() < 0.5f) x = Vector3::Right();
    Vector3 z = secondary - x * Vector3::Dot(secondary, x);
    // A secondary parallel to the axis leaves nothing here. With axis (0,1,0) and secondary
    // (0,2,0), z is zero and Forward takes over, because Up would be parallel too.
    if (z.SqrMagnitude() < 1e-8f) {
        const Vector3 helper = Mathf::Abs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
        z = helper - x * Vector3::Dot(helper, x);
    }
    z.Normalize();
    const Vector3 y = Vector3::Cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

} // namespace

void ReleaseJoint(JointState& s) {
    if (s.constraint) {
        // The world holds a plain pointer, so the constraint must leave it before being destroyed.
        s.core->world.removeConstraint(s.constraint.get());
        s.constraint.reset();
    }
    s.bodyA = nullptr;
    s.bodyB = nullptr;
}

void SyncJoint(JointState& s) {
    Joint& j = *s.owner;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    BodyState* a = own ? own->GetState() : nullptr;
    if (!a) {
        if (!s.missingBodyReported)
            Log::Error("{0} on '{1}' needs a Rigidbody on the same object; it does nothing until it has one.", "Joint",
                       j.GetGameObject().GetName());
        s.missingBodyReported = true;
        ReleaseJoint(s);
        return;
    }
    s.missingBodyReported = false;
    const ObjectId connectedId = j.connectedBody.Id();
    if (!(connectedId == s.connectedId)) {
        s.connectedId = connectedId;
        s.connectedFrame.reset(); // a new partner: a new rest pose
    }
    BodyState* b = nullptr;
    if (!connectedId.IsNone()) {
        Rigidbody* other = j.connectedBody.Get();
        b = other ? other->GetState() : nullptr;
        // A connected body that is gone, has no state or is the joint's own body gives no
        // constraint; it must not fall through to the null b that means the world.
        if (!b || b == a) {
            ReleaseJoint(s);
            return;
        }
    }
    if (s.constraint && s.bodyA == a && s.bodyB == b && s.revisionA == a->frameRevision &&
        (!b || s.revisionB == b->frameRevision))
        return;
    ReleaseJoint(s);
    if (!a->inWorld || (b && !b->inWorld)) return;

    const Transform& t = j.GetTransform();
    const btTransform jointWorld(btMatrix3x3(ToBt(t.GetRotation())) * FrameBasis(j.axis, j.SecondaryAxis()),
                                 ToBt(t.TransformPoint(j.anchor)));
    if (!s.connectedFrame) {
        const btTransform reference = b ? b->ObjectTransform() : btTransform::getIdentity();
        s.connectedFrame = Pose::FromBt(reference.inverse() * jointWorld);
    }
    // Bullet measures constraint frames from the centre of mass, while connectedFrame is relative
    // to the object, hence the detour through ObjectTransform for b.
    const btTransform frameA = a->body->getWorldTransform().inverse() * jointWorld;
    const btTransform frameB =
        b ? b->body->getWorldTransform().inverse() * (b->ObjectTransform() * s.connectedFrame->ToBt())
          : s.connectedFrame->ToBt();
    s.constraint = j.MakeConstraint(*a->body, b ? *b->body : btTypedConstraint::getFixedBody(), frameA, frameB);
    s.constraint->setJointFeedback(&s.feedback);
    s.constraint->enableFeedback(true);
    // Bullet's flag disables collision between the linked bodies, so the setting is negated.
    s.core->world.addConstraint(s.constraint.get(), !j.enableCollision);
    s.bodyA = a;
    s.bodyB = b;
    s.revisionA = a->frameRevision;
    s.revisionB = b ? b->frameRevision : 0;
    s.frameA = frameA;
    // Sleeping bodies would not respond to the new constraint.
    a->body->activate(true);
    if (b) b->body->activate(true);
}

std::optional<float> CheckJointBreak(JointState& s) {
    if (!s.constraint || !s.bodyA) {
        s.force = s.torque = Vector3::Zero();
        return std::nullopt;
    }
    const btRigidBody& body = *s.bodyA->body;
    const Vector3 force = FromBt(s.feedback.m_appliedForceBodyA);
    // With lever (1,0,0) and force (0,10,0), the feedback torque includes (0,0,10), which is
    // subtracted below.
    const Vector3 lever = FromBt(body.getWorldTransform() * s.frameA.getOrigin() - body.getCenterOfMassPosition());
    // The feedback torque also holds the moment of the joint force about the centre of mass; about the anchor
    // only the joint's own torque is left.
    s.force = force;
    s.torque = FromBt(s.feedback.m_appliedTorqueBodyA) - Vector3::Cross(lever, force);
    const Joint& j = *s.owner;
    // Force is tested first, so it is the size returned when both limits are passed. An infinite
    // limit never breaks.
    if (s.force.Magnitude() > j.breakForce) {
        ReleaseJoint(s);
        return s.force.Magnitude();
    }
    if (s.torque.Magnitude() > j.breakTorque) {
        ReleaseJoint(s);
        return s.torque.Magnitude();
    }
    return std::nullopt;
}

} // namespace engine::detail
