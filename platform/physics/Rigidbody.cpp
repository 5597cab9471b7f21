/*
 * Forwards the component's calls to a Bullet body held in state_, which is present only while the
 * body is in the physics world. Without it, pose calls fall back to the Transform, velocities read
 * as zero, and forces and velocity changes are dropped. Setters and forces that depend on mass or
 * frozen axes call Sync first, so that freshly edited public fields reach Bullet before it uses
 * them. MovePosition and MoveRotation only leave a request in the state for the next step, while
 * SetPosition and SetRotation act at once.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/FunctionField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodySync.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldCore.h"

#include <algorithm>

namespace engine {

using detail::FromBt;
using detail::ToBt;

// Defaulted here rather than in the header because unique_ptr needs the complete BodyState to
// destroy it, and the header only declares that type.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetService<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // A body that never joined has nothing to remove, and without a current engine there is no
    // world to ask.
    if (state_)
        if (Engine* e = Engine::Current()) e->GetService<PhysicsWorld>().RemoveBody(*this);
}

void Rigidbody::SetState(std::unique_ptr<detail::BodyState> state) {
    state_ = std::move(state);
}

std::unique_ptr<detail::BodyState> Rigidbody::TakeState() {
    return std::move(state_);
}

void Rigidbody::Sync() const {
    if (state_) detail::ApplyBodySettings(*state_);
}

Vector3 Rigidbody::GetVelocity() const {
    return state_ ? FromBt(state_->body->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!state_) return;
    Sync();
    btRigidBody& b = *state_->body;
    // A factor of 0 cancels its axis: with factor (0, 1, 1), a velocity of (3, 2, 0) becomes (0,
    // 2, 0). Sync has to run before this, or a constraint changed since the last step would be
    // missed.
    b.setLinearVelocity(ToBt(velocity) * b.getLinearFactor());
    // Bullet does not integrate a sleeping body, so without this the new velocity would move
    // nothing. Passing true forces the wake-up for kinematic bodies as well.
    b.activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return state_ ? FromBt(state_->body->getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (!state_) return;
    Sync();
    btRigidBody& b = *state_->body;
    b.setAngularVelocity(ToBt(radiansPerSecond) * b.getAngularFactor());
    b.activate(true);
}

Vector3 Rigidbody::GetPosition() const {
    // Goes through ObjectTransform because the Bullet body's own origin is the centre of mass,
    // which need not be where the object's origin is.
    return state_ ? FromBt(state_->ObjectTransform().getOrigin()) : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const {
    return state_ ? FromBt(state_->ObjectTransform().getRotation()).Normalized() : GetTransform().GetRotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    Transform& t = GetTransform();
    t.SetPosition(position);
    if (!state_) return;
    detail::TeleportBody(*state_, detail::ObjectPose(*this));
    // With previous and current equal, GetInterpolatedPosition returns the new place at once
    // instead of sliding there from the old one.
    state_->written = state_->previous = state_->current = detail::ObjectPose(*this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    Transform& t = GetTransform();
    t.SetRotation(rotation);
    if (!state_) return;
    detail::TeleportBody(*state_, detail::ObjectPose(*this));
    // The whole pose is replaced, not just the rotation, so a turn also ends any position blend in
    // progress.
    state_->written = state_->previous = state_->current = detail::ObjectPose(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (state_)
        state_->movePosition = position;
    else
        GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (state_)
        state_->moveRotation = rotation;
    else
        GetTransform().SetRotation(rotation);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!state_) return;
    Sync();
    btRigidBody& b = *state_->body;
    // Bullet stores the inverse mass and uses 0 for a body that forces cannot move. Such a body
    // gets m = 0 here, which avoids a division by zero.
    const float m = b.getInvMass() > 0.0f ? 1.0f / b.getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        // Bullet collects forces and integrates them over the step, whereas the impulses below
        // change the velocity immediately.
        b.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's later division: for 4 kg and an acceleration of
        // 2, the force is 8, and 8 / 4 gives 2 again.
        b.applyCentralForce(ToBt(force * m));
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        b.applyCentralImpulse(ToBt(force * m));
        break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Uses the rotation the simulation has now, so a turn still waiting from MoveRotation is not
    // counted.
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_) return;
    Sync();
    btRigidBody& b = *state_->body;
    // Acceleration and VelocityChange ignore the inertia: scale by it so that Bullet's division cancels.
    const auto byInertia = [&b](const Vector3& v) {
        // The inertia is a plain diagonal only in the body's own axes, so the vector is turned
        // into them (the transpose of a rotation is its inverse), scaled there, and turned back to
        // world axes.
        const btMatrix3x3& r = b.getWorldTransform().getBasis();
        const btVector3 inv = b.getInvInertiaDiagLocal();
        const btVector3 local = r.transpose() * ToBt(v);
        // Dividing by the inverse inertia multiplies by the inertia: 3 with an inverse of 0.5
        // becomes 6, which Bullet brings back to 3. An axis with inverse 0 cannot turn and gets 0
        // instead of a division by zero.
        const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                               inv.z() > 0 ? local.z() / inv.z() : 0);
        return r * scaled;
    };
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        b.applyTorque(byInertia(torque));
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        b.applyTorqueImpulse(byInertia(torque));
        break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!state_) return;
    Sync();
    btRigidBody& b = *state_->body;
    // Bullet expects the lever arm from the centre of mass, in world axes, not the world point
    // itself. At the centre of mass it is zero and the call only pushes, without turning.
    const btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
    const float m = b.getInvMass() > 0.0f ? 1.0f / b.getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        b.applyForce(ToBt(force), rel);
        break;
    case ForceMode::Acceleration:
        // Scaled by the mass alone: the linear acceleration comes out as asked, but the resulting
        // spin still depends on the body's inertia.
        b.applyForce(ToBt(force * m), rel);
        break;
    case ForceMode::Impulse:
        b.applyImpulse(ToBt(force), rel);
        break;
    case ForceMode::VelocityChange:
        b.applyImpulse(ToBt(force * m), rel);
        break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!state_) return;
    const Vector3 com = GetWorldCenterOfMass();
    Vector3 closest = com;
    // A negative value means no collider has been measured yet. Squared distances are never
    // negative, so the first child is always taken, and a body without colliders keeps its centre
    // of mass as the point.
    float best = -1.0f;
    for (const detail::ColliderState* c : state_->children) {
        const Vector3 p = c->owner->ClosestPoint(explosionPosition);
        const float d = (p - explosionPosition).SqrMagnitude();
        if (best < 0.0f || d < best) {
            best = d;
            closest = p;
        }
    }
    const float distance = (closest - explosionPosition).Magnitude();
    // Past the radius the falloff below would turn negative and pull the body in.
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With force 500, radius 10 and distance 4 the size is 500 * (1 - 0.4) = 300.
    const float size = explosionRadius > 0.0f ? explosionForce * (1.0f - distance / explosionRadius) : explosionForce;
    // The lowered centre affects only the direction; the falloff is still measured from the real
    // one. With a modifier of 2, a point level with the explosion and 2 m away is pushed up at 45
    // degrees.
    const Vector3 apparent = explosionPosition - Vector3::Up() * upwardsModifier;
    Vector3 dir = (closest - apparent).Normalized();
    // A unit vector has squared length 1, so less than 0.5 means the closest point coincides with
    // the apparent centre and gives no direction. The centre of mass is tried next, then straight
    // up.
    if (dir.SqrMagnitude() < 0.5f) dir = (com - apparent).Normalized();
    if (dir.SqrMagnitude() < 0.5f) dir = Vector3::Up();
    AddForceAtPosition(dir * size, closest, mode);
}

void Rigidbody::Sleep() {
    if (!state_) return;
    btRigidBody& b = *state_->body;
    // Velocities are cleared before sleeping, or the body would carry on with its old motion when
    // woken.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return state_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::GetCenterOfMass() const {
    // In the world, the state's offset holds the centre in use, computed or fixed. Outside it,
    // only an override is known, and zero stands for none.
    if (state_) return FromBt(state_->offset.getOrigin());
    return centerOfMassOverride_.value_or(Vector3::Zero());
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    // Stored in either case, so an override set before the body joins the world is kept for when
    // it does.
    centerOfMassOverride_ = local;
    if (state_) detail::RebuildBodyShape(*state_);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassOverride_.reset();
    if (state_) detail::RebuildBodyShape(*state_);
}

void Rigidbody::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Rigidbody, Component, engine);
    TESS_FIELD(t, mass);
    TESS_FIELD(t, drag);
    TESS_FIELD(t, angularDrag);
    TESS_FIELD(t, useGravity);
    TESS_FIELD(t, isKinematic);
    TESS_FIELD(t, freezeRotation);
    TESS_FIELD(t, constraints);
    TESS_FIELD(t, collisionDetectionMode);
    TESS_FIELD(t, interpolation);
    // Through the setters, which rebuild the mass model of a body already in the world.
    detail::AddFunctionField<Vector3>(
        t, "centerOfMass",
        [](Rigidbody& to, const Rigidbody& from) {
            if (from.centerOfMassOverride_)
                to.SetCenterOfMass(*from.centerOfMassOverride_);
            else
                to.ResetCenterOfMass();
        },
        [](const Rigidbody& rb, WriteContext& ctx) -> Json {
            return rb.centerOfMassOverride_ ? FieldCodec<Vector3>::Write(*rb.centerOfMassOverride_, ctx) : nullptr;
        },
        [](Rigidbody& rb, const Json& j, ReadContext& ctx) {
            if (j.is_null()) return rb.ResetCenterOfMass();
            Vector3 v = rb.centerOfMassOverride_.value_or(Vector3::Zero());
            // Read reports failure through the context, so a grown error count is how a bad value
            // is noticed.
            const std::size_t errors = ctx.ErrorCount();
            FieldCodec<Vector3>::Read(v, j, ctx);
            if (ctx.ErrorCount() == errors) // a bad value keeps the computed centre rather than fixing it at 0
                rb.SetCenterOfMass(v);
        });
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    return state_ ? FromBt(state_->body->getCenterOfMassPosition()) : GetTransform().GetPosition();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!state_) return Vector3::Zero();
    const btRigidBody& b = *state_->body;
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes. A
    // spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2) to the linear velocity.
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetInterpolatedPosition() const {
    if (!state_ || interpolation != RigidbodyInterpolation::Interpolate) return GetPosition();
    const TimeState& time = Engine::Current()->GetTime();
    // With a step of 0.02 s and 0.005 s accumulated, alpha is 0.25: a quarter of the way from the
    // previous pose to the current one. The clamp prevents running past the current pose, and a
    // step of 0 simply shows it.
    const float alpha = time.fixedDeltaTime > 0.0f
                            ? std::clamp(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime), 0.0f, 1.0f)
                            : 1.0f;
    return Vector3::Lerp(state_->previous.position, state_->current.position, alpha);
}

Quaternion Rigidbody::GetInterpolatedRotation() const {
    if (!state_ || interpolation != RigidbodyInterpolation::Interpolate) return GetRotation();
    const TimeState& time = Engine::Current()->GetTime();
    // Has to match the fraction in GetInterpolatedPosition, or position and rotation drawn in one
    // frame would belong to different moments.
    const float alpha = time.fixedDeltaTime > 0.0f
                            ? std::clamp(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime), 0.0f, 1.0f)
                            : 1.0f;
    return Quaternion::Slerp(state_->previous.rotation, state_->current.rotation, alpha);
}

} // namespace engine
