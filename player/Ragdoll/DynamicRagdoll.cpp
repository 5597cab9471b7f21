/*
 * Drives a character through three states: Animated, Radolled and BlendingToAnimation. Awake
 * collects the root, bones, rigid bodies and hips that the later steps work on. SimulateRagdoll
 * leaves Animated by freeing the bodies; PlayAnimator records the limp pose and starts the blend
 * clock. From then on LateUpdate mixes that pose into the animator's until the clock runs out and
 * the state is Animated again. Handles are tested before use, so a missing animator, hips or
 * collider skips its own part of the work.
 */
#include "player/Ragdoll/DynamicRagdoll.h"

#include "foundation/Extensions/VeloranExtension.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VeloranFPSRuntime::SystemModules {

using engine::Quaternion;
using engine::Vector3;

namespace {

/// The active transforms of `root`'s hierarchy, the root first, depth first.
void CollectActive(engine::Transform& root, std::vector<engine::Transform*>& out) {
    // An inactive object ends the walk here, so its whole branch is left out and has no blend
    // entry until CopyBonesTransform runs again.
    if (!root.GetGameObject().IsActiveInHierarchy()) return;
    out.push_back(&root);
    for (std::size_t i = 0; i < root.GetChildCount(); ++i)
        CollectActive(*root.GetChild(i), out);
}

} // namespace

// The poses start as zero and identity placeholders. PlayAnimator overwrites them in the same call
// that enables BlendToAnimation, which reads them.
DynamicRagdoll::BoneTransform::BoneTransform(engine::Transform* bone)
    : transform(bone), position(Vector3::Zero()), rotation(Quaternion::Identity()), storedPosition(Vector3::Zero()),
      storedRotation(Quaternion::Identity()) {}

void DynamicRagdoll::Awake() {
    animator = CopyAnimator();
    // The root has to be known before the two list builders below, which leave their lists empty
    // without it. BonesKinematic comes last because it walks the finished body list.
    ragdollTransfrom = CopyRagdollTransform();
    collider = CopyRootCollider();
    CopyBonesTransform();
    CopyRigidbodies();
    engine::Animator* anim = animator.Get();
    // Without an animator both hips handles stay empty: PlayAnimator then leaves the root where it
    // is, and RagdollStabilized reports true.
    hipsTransform = anim ? anim->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr;
    hipsRigidbody = hipsTransform ? hipsTransform->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
    BonesKinematic(true);
}

engine::Rigidbody* DynamicRagdoll::GetHipsRigidbody() const {
    return hipsRigidbody.Get();
}

engine::Animator* DynamicRagdoll::GetAnimator() const {
    return animator.Get();
}

void DynamicRagdoll::Start() {
    if (simulateOnStart) SimulateRagdoll();
}

void DynamicRagdoll::CopyBonesTransform() {
    bonesTransform.clear();
    engine::Transform* root = ragdollTransfrom.Get();
    if (!root) return;
    std::vector<engine::Transform*> bones;
    CollectActive(*root, bones);
    bonesTransform.reserve(bones.size());
    for (engine::Transform* bone : bones)
        bonesTransform.emplace_back(bone);
}

void DynamicRagdoll::CopyRigidbodies() {
    rigidbodies.clear();
    engine::Transform* root = ragdollTransfrom.Get();
    if (!root) return;
    for (engine::Rigidbody* body : root->GetGameObject().GetComponentsInChildren<engine::Rigidbody>())
        rigidbodies.emplace_back(body);
}

engine::Transform* DynamicRagdoll::CopyRagdollTransform() const {
    // The method is const, but MoveNodeWithoutChildren later moves the transform returned here,
    // hence the cast.
    return &const_cast<engine::Transform&>(GetTransform());
}

engine::Collider* DynamicRagdoll::CopyRootCollider() const {
    return GetGameObject().GetComponent<engine::Collider>();
}

void DynamicRagdoll::SimulateRagdoll() {
    // A call during the blend back is dropped too, so the body cannot go limp again until
    // BlendToAnimation has set Animated.
    if (state != RagdollState::Animated) return;
    OnSimulateRagdollCallback();
    // The velocity is read before the animator stops, so the bodies keep the animation's momentum.
    const engine::Animator* anim = animator.Get();
    const Vector3 velocity = anim ? anim->GetVelocity() : Vector3::Zero();
    DependentComponents(false);
    BonesKinematic(false);
    AddVelocity(velocity);
    state = RagdollState::Radolled;
    // The state is already Radolled here, so a listener may call PlayAnimator without its new
    // state being overwritten.
    OnBlendCompleteCallback();
}

void DynamicRagdoll::PlayAnimator() {
    // Each call restarts the blend clock, even when a blend is already running.
    ragdollTime = engine::Time::ScaledTime();
    OnPlayAnimatorCallback();
    DependentComponents(true);
    state = RagdollState::BlendingToAnimation;

    // Two zeros make the first blend frame take the hips position it finds as the animated one. If
    // the hips are exactly at the origin the comparison fails, but the zero kept is that same
    // position.
    storedHipsPositionPrivAnim = Vector3::Zero();
    storedHipsPositionPrivBlend = Vector3::Zero();
    engine::Transform* hips = hipsTransform.Get();
    engine::Transform* root = ragdollTransfrom.Get();
    if (hips && root) {
        storedHipsPosition = hips->GetPosition();
        Vector3 shift = storedHipsPosition - root->GetPosition();
        // The horizontal part brings the root under the hips, the vertical part onto the floor.
        // With the root at (0, 0, 0), the hips at (2, 0.3, 1) and the floor at height -1, the
        // shift is (2, -1, 1). With no floor found, y stays 0.3 and the root rises to the hips.
        shift.y = GetDistanceToFloor(shift.y);
        MoveNodeWithoutChildren(shift);
    }

    // Recorded after the root has moved, because the move changes the hips' local pose; values
    // taken earlier would make the blend start from a wrong place.
    for (BoneTransform& bone : bonesTransform) {
        const engine::Transform* t = bone.GetTransform();
        if (!t) continue;
        bone.position = bone.storedPosition = t->GetLocalPosition();
        bone.rotation = bone.storedRotation = t->GetLocalRotation();
    }

    // Both names are needed: with either one empty no cross-fade starts, whichever side the body
    // lies on.
    if (!getUpFromBelly.GetName().empty() && !getUpFromBack.GetName().empty())
        CoreModules::VeloranExtension::CrossFadeInFixedTime(
            animator.Get(), GetCharacterLieSide() == 1 ? getUpFromBack : getUpFromBelly);
    BonesKinematic(true);
}

void DynamicRagdoll::LateUpdate() {
    if (state == RagdollState::BlendingToAnimation) BlendToAnimation();
}

void DynamicRagdoll::BlendToAnimation() {
    // A blend time of 0 or less has passed at once (an inverse interpolation over an empty span would never end).
    const double now = engine::Time::ScaledTime();
    const float t = ragdollToAnimBlendTime > 0.0f
                        ? engine::Mathf::Clamp01(static_cast<float>((now - ragdollTime) / ragdollToAnimBlendTime))
                        : 1.0f;
    // Weight of the limp pose, falling from 1 to 0. With a blend time of 0.25 s, 0.1 s after the
    // start t is 0.4 and k is 0.6.
    const float k = 1.0f - t;
    const float kc = engine::Mathf::Clamp01(k);

    if (engine::Transform* hips = hipsTransform.Get()) {
        // A hips position other than the one written last frame is the animator's of this frame.
        const Vector3 current = hips->GetPosition();
        if (current != storedHipsPositionPrivBlend) storedHipsPositionPrivAnim = current;
        // Blended in world space, from the limp position to the animator's. With limp x = 1,
        // animated x = 2 and kc = 0.6 the result is 2 + (1 - 2) * 0.6 = 1.4.
        storedHipsPositionPrivBlend =
            storedHipsPositionPrivAnim + (storedHipsPosition - storedHipsPositionPrivAnim) * kc;
        hips->SetPosition(storedHipsPositionPrivBlend);
    }

    for (const BoneTransform& bone : bonesTransform) {
        engine::Transform* b = bone.GetTransform();
        if (!b) continue;
        const Vector3 local = b->GetLocalPosition();
        // A bone still at its recorded local position is left alone, since both ends of its blend
        // would be equal.
        if (local != bone.position) b->SetLocalPosition(local + (bone.storedPosition - local) * kc);
        const Quaternion rotation = b->GetLocalRotation();
        if (rotation != bone.rotation) b->SetLocalRotation(Quaternion::Slerp(rotation, bone.storedRotation, k));
    }

    if (k <= 0.0f) {
        // Set before the event, so that a listener can call SimulateRagdoll at once; that call is
        // ignored in any other state.
        state = RagdollState::Animated;
        OnBlendCompleteCallback();
    }
}

Vector3 DynamicRagdoll::CalculateBodyDirection() const {
    const engine::Animator* anim = animator.Get();
    const engine::Transform* hips = hipsTransform.Get();
    const engine::Transform* head = anim ? anim->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
    if (!hips || !head) return GetTransform().GetForward();
    Vector3 d = hips->GetPosition() - head->GetPosition();
    d.y = 0.0f;
    d = d.Normalized();
    // With the head at (0, 0.2, 1) and the hips at (0, 0.3, 0), d is (0, 0, -1): a face-up body
    // gets that direction, a face-down one (0, 0, 1).
    return GetCharacterLieSide() == 1 ? d : -d;
}

void DynamicRagdoll::MoveNodeWithoutChildren(const Vector3& shift) {
    engine::Transform* root = ragdollTransfrom.Get();
    engine::Transform* hips = hipsTransform.Get();
    if (!root || !hips) return;
    const Vector3 from = root->GetForward();
    Vector3 to = CalculateBodyDirection();
    // Head straight above the hips leaves no horizontal direction: keep the root's heading.
    if (to.SqrMagnitude() < 1e-8f) to = from;
    // The hips step back by the shift first, then the root's move carries them forward again to
    // where they were. The direction was read above, before anything moved. PlayAnimator's shift
    // puts the root straight below the hips, so turning an upright root about the vertical does
    // not displace them.
    hips->SetPosition(hips->GetPosition() - shift);
    root->SetPosition(root->GetPosition() + shift);
    root->SetRotation(Quaternion::FromToRotation(from, to) * root->GetRotation());
    hips->SetRotation(Quaternion::FromToRotation(to, from) * hips->GetRotation());
}

float DynamicRagdoll::GetDistanceToFloor(float currentY) const {
    const engine::Transform* hips = hipsTransform.Get();
    const engine::Transform* root = ragdollTransfrom.Get();
    if (!hips || !root) return currentY;
    float best = -std::numeric_limits<float>::infinity();
    // Every hit is compared, so their order does not matter. With surfaces at heights 1.5 and 0
    // and the root at 1.2, the result is 1.5 - 1.2 = 0.3.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(hips->GetPosition(), Vector3::Down())) {
        const engine::Transform* t = hit.transform.Get();
        if (!t || t == root || t->IsChildOf(*root)) continue;
        best = std::max(best, hit.point.y);
    }
    return std::isfinite(best) ? best - root->GetPosition().y : currentY;
}

int DynamicRagdoll::GetCharacterLieSide() const {
    const engine::Transform* hips = hipsTransform.Get();
    if (!hips) return 1;
    // Level hips count as face up; the tolerance keeps rounding of a level pose from flipping the side.
    constexpr float kLevel = -1e-5f;
    return Vector3::Dot(hips->GetUp(), Vector3::Up()) >= kLevel ? 1 : 0;
}

void DynamicRagdoll::StartAnimatorForce() {
    PlayAnimator();
    // Must follow PlayAnimator, which sets the clock to now. A start of 0 makes the elapsed time
    // the whole scaled clock: at 10 s with a 0.25 s blend the ratio is 40, clamped to 1, and the
    // next LateUpdate finishes the blend.
    ragdollTime = 0.0;
    if (engine::Animator* anim = animator.Get()) anim->Play("", 0, 0.0f);
}

bool DynamicRagdoll::RagdollStabilized() const {
    const engine::Rigidbody* body = hipsRigidbody.Get();
    return !body || body->GetVelocity().Magnitude() <= kStabilizedSpeed;
}

void DynamicRagdoll::AddVelocity(const Vector3& velocity) {
    // Replaces the velocity instead of adding to it: a body moving at 3 m/s that is given 2 m/s
    // ends at 2.
    for (const auto& handle : rigidbodies)
        if (engine::Rigidbody* body = handle.Get()) body->SetVelocity(velocity);
}

void DynamicRagdoll::DependentComponents(bool enabled) {
    if (engine::Animator* anim = animator.Get()) anim->SetEnabled(enabled);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(enabled);
}

void DynamicRagdoll::BonesKinematic(bool enabled) {
    for (const auto& handle : rigidbodies)
        if (engine::Rigidbody* body = handle.Get()) body->isKinematic = enabled;
}

void DynamicRagdoll::RegisterType() {
    TESS_REGISTER_ENUM(RagdollState, Animated, Radolled, BlendingToAnimation, BlendingToRagdoll);
    auto t = TESS_REGISTER_TYPE(DynamicRagdoll, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    // Just the four settings are registered as fields; the handles, lists and blend state are
    // rebuilt at run time by Awake and PlayAnimator.
    TESS_FIELD(t, simulateOnStart);
    TESS_FIELD(t, getUpFromBelly);
    TESS_FIELD(t, getUpFromBack);
    TESS_FIELD(t, ragdollToAnimBlendTime);
    TESS_EVENT(t, OnSimulateRagdollCallback);
    TESS_EVENT(t, OnPlayAnimatorCallback);
    TESS_EVENT(t, OnBlendCompleteCallback);
    TESS_METHOD(t, SimulateRagdoll);
    TESS_METHOD(t, PlayAnimator);
    TESS_METHOD(t, StartAnimatorForce);
}

} // namespace VeloranFPSRuntime::SystemModules
