/*
 * Carries a rigidbody by steering its velocity towards an anchor point on the carrier, without
 * parenting it. ConnectBody applies the carried settings and starts SavingConnection, which
 * corrects the body at each fixed step. Stretching too far ends in OnBreakCallback, a deliberate
 * release in OnDisconectBodyCallback. Awake must run before ConnectBody, because it makes the
 * routine handle.
 */
#include "player/Grabbing/GrabJoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collision.h"

namespace VeloranFPSRuntime {

void GrabJoint::Awake() {
    rigidbody = GetComponent<engine::Rigidbody>();
    collider = GetComponent<engine::Collider>();
    grabCoroutine = std::make_unique<CarryRoutine>(*this);
}

void GrabJoint::OnDisable() {
    if (grabCoroutine) grabCoroutine->Stop();
}

void GrabJoint::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.relativeVelocity.Magnitude() < breakVelocity) return;
    ApplyDefaultSettings();
    OnBreakCallback();
}

engine::Routine GrabJoint::SavingConnection(engine::Handle<engine::Transform> body) {
    for (;;) {
        engine::Transform* carrier = body.Get();
        engine::Rigidbody* rb = rigidbody.Get();
        if (!carrier || !rb) co_return;
        const engine::Vector3 target = carrier->TransformPoint(anchor);
        // The speed is proportional to the gap: with smooth at 10, a gap of 0.5 m gives 5 m/s. At
        // a fixed step of 0.02 s that closes a fifth of the gap per step; a product of smooth and
        // step above 1 would overshoot.
        rb->SetVelocity((target - GetTransform().GetPosition()) * smooth);
        const engine::Quaternion aim = carrier->GetRotation() * engine::Quaternion::Euler(customRotation);
        rb->SetRotation(engine::Quaternion::Lerp(rb->GetRotation(), aim, smooth * engine::Time::FixedDeltaTime()));
        // The distance is measured to the carrier's root, not to the anchor, so breakDistance has
        // to allow for the anchor's own offset.
        if ((GetTransform().GetPosition() - carrier->GetRoot().GetPosition()).Magnitude() >= breakDistance) {
            ApplyDefaultSettings();
            OnBreakCallback();
            co_return;
        }
        co_await engine::WaitForFixedUpdate();
    }
}

void GrabJoint::ConnectBody(engine::Transform& body) {
    ApplyGrabSettings();
    grabCoroutine->Start([this](engine::Handle<engine::Transform> carrier) { return SavingConnection(carrier); },
                         engine::Handle<engine::Transform>(&body), false);
    OnConnectBodyCallback(&body);
}

void GrabJoint::DisconnectBody() {
    // The routine stops first, so that no later fixed step overwrites the velocity and rotation
    // settings restored next.
    grabCoroutine->Stop();
    ApplyDefaultSettings();
    OnDisconectBodyCallback();
}

void GrabJoint::ApplyGrabSettings() {
    if (engine::Rigidbody* rb = rigidbody.Get()) {
        rb->useGravity = false;
        rb->freezeRotation = freezeRotaion;
    }
}

void GrabJoint::ApplyDefaultSettings() {
    if (engine::Rigidbody* rb = rigidbody.Get()) {
        // Clearing the velocity drops the object where it is instead of throwing it on with its
        // carrying speed.
        rb->SetVelocity(engine::Vector3::Zero());
        rb->useGravity = true;
        rb->freezeRotation = false;
    }
}

void GrabJoint::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GrabJoint, engine::Behaviour, VeloranFPSRuntime);
    TESS_FIELD(t, anchor);
    TESS_FIELD(t, smooth);
    TESS_FIELD(t, breakVelocity);
    TESS_FIELD(t, breakDistance);
    TESS_FIELD(t, freezeRotaion);
    TESS_FIELD(t, customRotation);
    TESS_EVENT(t, OnBreakCallback);
    TESS_EVENT(t, OnConnectBodyCallback);
    TESS_EVENT(t, OnDisconectBodyCallback);
    TESS_METHOD(t, DisconnectBody);
}

} // namespace VeloranFPSRuntime
