/*
 * Animates a body from its controller's state and turns it in place when the view moves too far.
 * Update first smooths the velocity into animator parameters, then decides the rotation: follow
 * the parent while moving, hold the stored facing while standing, or start the SyncRotation
 * routine. The stored facing, eulerAngles, is a direction vector, not a set of angles;
 * RotationProcessing measures the view against it and SyncRotation replaces it. Awake must run
 * first, since it creates the routine's handle.
 */
#include "player/Body/RemoteBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace VeloranFPSRuntime::SystemModules {

using engine::Quaternion;
using engine::Vector3;

void RemoteBody::Awake() {
    animator = GetGameObject().GetComponent<engine::Animator>();
    // Without a controller the facing keeps its default, the world's forward.
    if (const auto* c = controller.Get()) eulerAngles = c->GetTransform().GetForward();
    syncRotationCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<int>>(*this);
}

void RemoteBody::Update() {
    MovementProcessing();
    RotationProcessing();
}

void RemoteBody::MovementProcessing() {
    const ControllerModules::Controller* c = controller.Get();
    if (!c) return;
    const Vector3 v = c->GetVelocity();
    if (v.Magnitude() > VELOCITY_RATIO) {
        const float t = engine::Mathf::Clamp01(velocitySmooth * engine::Time::DeltaTime());
        const engine::Transform& ct = c->GetTransform();
        // The dot products give the speed along the controller's own axes: x is to the right, y is
        // forward. At 4 m/s forward with the default smoothing and a frame of 0.02 s, t is 0.25,
        // so y goes from 0 to 1 and then to 1.75.
        deltaVelocity.x = engine::Mathf::Lerp(deltaVelocity.x, Vector3::Dot(v, ct.GetRight()), t);
        deltaVelocity.y = engine::Mathf::Lerp(deltaVelocity.y, Vector3::Dot(v, ct.GetForward()), t);
        deltaVelocity.z = engine::Mathf::Lerp(deltaVelocity.z, 0.0f, t);
    } else {
        // Standing drops the speeds to zero at once, without smoothing, so no small remainder
        // lingers in the animator.
        deltaVelocity = Vector3::Zero();
    }
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetFloat(speedParameter.GetNameHash(), deltaVelocity.y);
    a->SetFloat(directionParameter.GetNameHash(), deltaVelocity.x);
    a->SetBool(isGroundedParameter.GetNameHash(), c->IsGrounded());
    a->SetBool(isCrouchedParameter.GetNameHash(), c->IsCrouched());
    if (c->IsJumped()) a->SetTrigger(isJumpedParameter.GetNameHash());
}

float RemoteBody::BodyYaw() const {
    const Vector3 f = GetTransform().GetForward();
    // Leaving out the forward's height measures the heading on the horizontal plane, whatever the
    // body's pitch.
    return Vector3::SignedAngle(Vector3::Forward(), Vector3{f.x, 0.0f, f.z}, Vector3::Up());
}

void RemoteBody::RotationProcessing() {
    const ControllerModules::Controller* c = controller.Get();
    if (!c || !(angleTolerance > 0.0f)) return;
    if (c->IsMoving()) {
        // An identity local rotation lines the body up with its parent. A turn still running is
        // left to finish, as both would write the rotation.
        if (!IsTurning()) GetTransform().SetLocalRotation(Quaternion::Identity());
        return;
    }
    const Vector3 view = c->GetTransform().GetForward();
    // With a tolerance of 60, a view 70 degrees to the right starts a turn with axis 1, and one 50
    // degrees away starts none.
    if (Vector3::Angle(view, eulerAngles) > angleTolerance) {
        // The turn goes the short way from the body's facing to the new view: right (positive yaw) is 1.
        const float turn = Vector3::SignedAngle(eulerAngles, view, Vector3::Up());
        const int axis = turn >= 0.0f ? 1 : -1;
        yRotation = BodyYaw();
        syncRotationCoroutine->Start([this](int a) { return SyncRotation(a); }, axis, true);
    } else if (!IsTurning()) {
        // Setting the world rotation again cancels what the parent has turned since the last
        // frame.
        GetTransform().SetRotation(Quaternion::LookRotation(eulerAngles));
    }
}

engine::Routine RemoteBody::SyncRotation(int axis) {
    // Taking the view as the new facing brings the angle measured in RotationProcessing back to
    // zero, so the same view does not ask for another turn.
    if (const auto* c = controller.Get()) eulerAngles = c->GetTransform().GetForward();
    engine::Animator* a = animator.Get();
    if (a) a->SetInteger(turnAxisParameter.GetNameHash(), axis);
    float time = 0.0f;
    const auto step = [&] {
        // A duration of 0 or less finishes the turn in its first step.
        time = rotateDuration > 0.0f ? time + engine::Time::DeltaTime() / rotateDuration : 1.0f;
        const float progress = rotateCurve.Length() > 0 ? rotateCurve.Evaluate(time) : engine::Mathf::Clamp01(time);
        // The slerp starts from the current rotation, so progress applies to what is left of the
        // turn: steps of 0.25 and 0.5 cover 25 and then 62.5 percent of the whole.
        GetTransform().SetRotation(
            Quaternion::Slerp(GetTransform().GetRotation(), Quaternion::LookRotation(eulerAngles), progress));
    };
    step();
    while (true) {
        co_await engine::NextFrame();
        // The axis is cleared before the end test, so even a turn finished in its first step
        // resets the parameter one frame later.
        if ((a = animator.Get())) a->SetInteger(turnAxisParameter.GetNameHash(), 0);
        if (time >= 1.0f) co_return;
        step();
    }
}

void RemoteBody::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    engine::Animator* a = animator.Get();
    const engine::Transform* target = lookTarget.Get();
    if (!a || !target) return;
    a->SetLookAtPosition(target->GetPosition());
    a->SetLookAtWeight(1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
}

void RemoteBody::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RemoteBody, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, controller);
    TESS_FIELD(t, speedParameter);
    TESS_FIELD(t, directionParameter);
    TESS_FIELD(t, isCrouchedParameter);
    TESS_FIELD(t, isGroundedParameter);
    TESS_FIELD(t, isJumpedParameter);
    TESS_FIELD(t, velocitySmooth);
    TESS_FIELD(t, lookTarget);
    TESS_FIELD(t, angleTolerance);
    TESS_FIELD(t, turnAxisParameter);
    TESS_FIELD(t, rotateDuration);
    TESS_FIELD(t, rotateCurve);
}

} // namespace VeloranFPSRuntime::SystemModules
