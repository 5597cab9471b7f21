#pragma once
// Switches a humanoid between animation and physics. SimulateRagdoll hands the body to the rigid bodies on its
// bones (keeping the animation's momentum); PlayAnimator stands the root up under the lying hips, turns it the way
// the body lies, cross-fades to a get-up state (face down or face up) and, after every frame's animation, blends
// the limp pose into the animated one over ragdollToAnimBlendTime seconds.
//
// Derived classes say where the animator is (CopyAnimator) and may change the root, the root collider, the body's
// direction and what switching the bones does (the enemies' and the remote body's ragdolls).

#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::SystemModules {

/// The two switches of a ragdoll, for code that only needs to trigger it.
class IDynamicRagdoll {
public:
    virtual ~IDynamicRagdoll() = default;
    virtual void SimulateRagdoll() = 0;
    virtual void PlayAnimator() = 0;
};

class DynamicRagdoll : public engine::Behaviour, public IDynamicRagdoll {
public:
    /// BlendingToRagdoll is declared for data compatibility; nothing enters it.
    enum class RagdollState : std::int32_t {
        Animated = 0,
        Radolled = 1,
        BlendingToAnimation = 2,
        BlendingToRagdoll = 3
    };

    /// One transform under the ragdoll's root with the local pose it had when the blend back started.
    struct BoneTransform {
        engine::Handle<engine::Transform> transform;
        engine::Vector3 position;       ///< local position recorded at the blend's start
        engine::Quaternion rotation;    ///< local rotation recorded at the blend's start
        engine::Vector3 storedPosition; ///< the limp local position the blend starts from
        engine::Quaternion storedRotation;

        BoneTransform() = default;
        explicit BoneTransform(engine::Transform* bone);
        engine::Transform* GetTransform() const { return transform.Get(); }
        void SetTransform(engine::Transform* value) { transform = value; }
        const engine::Vector3& GetPosition() const { return position; }
        void SetPosition(const engine::Vector3& value) { position = value; }
        const engine::Quaternion& GetRotation() const { return rotation; }
        void SetRotation(const engine::Quaternion& value) { rotation = value; }
        const engine::Vector3& GetStoredPosition() const { return storedPosition; }
        void SetStoredPosition(const engine::Vector3& value) { storedPosition = value; }
        const engine::Quaternion& GetStoredRotation() const { return storedRotation; }
        void SetStoredRotation(const engine::Quaternion& value) { storedRotation = value; }
    };

    /// Speed of the hips, m/s, at or below which the body counts as come to rest.
    static constexpr float kStabilizedSpeed = 0.1f;

    bool simulateOnStart = true;
    /// Played when the body lies face down.
    CoreModules::ValueTypes::AnimatorState getUpFromBelly{"FromBelly"};
    /// Played when the body lies face up.
    CoreModules::ValueTypes::AnimatorState getUpFromBack{"FromBack"};
    /// Seconds of scaled time of the blend back; 0 or less ends it at the next after-frame step.
    float ragdollToAnimBlendTime = 0.25f;

    /// Raised at the start of SimulateRagdoll.
    engine::Event<> OnSimulateRagdollCallback;
    /// Raised at the start of PlayAnimator.
    engine::Event<> OnPlayAnimatorCallback;
    /// Raised at the end of SimulateRagdoll and when a blend back to animation has finished.
    engine::Event<> OnBlendCompleteCallback;

    DynamicRagdoll() = default;

    /// Goes limp: only while Animated (otherwise nothing happens and no event is raised).
    void SimulateRagdoll() override;
    /// Starts the blend back to animation, from any state.
    void PlayAnimator() override;

    /// Finds the animator, the root, the root collider, the bones and the rigid bodies; makes the bones kinematic.
    void Awake() override;
    /// Goes limp when simulateOnStart.
    void Start() override;
    /// The blend back, after the frame's animation so that it overrides the animated pose.
    void LateUpdate() override;

    /// The horizontal way the lying body faces: from the head to the hips, reversed when lying face down.
    virtual engine::Vector3 CalculateBodyDirection() const;
    /// The character's animator (may be none).
    virtual engine::Animator* CopyAnimator() const = 0;
    /// The ragdoll's root: this object's transform.
    virtual engine::Transform* CopyRagdollTransform() const;
    /// The collider on this object, or none.
    virtual engine::Collider* CopyRootCollider() const;
    /// Switches the animator and the root collider (when there is one).
    virtual void DependentComponents(bool enabled);
    /// Sets every rigid body under the root kinematic (true) or simulated (false).
    virtual void BonesKinematic(bool enabled);

    bool StateIs(RagdollState value) const { return state == value; }
    RagdollState GetState() const { return state; }
    /// Sets the velocity of every rigid body under the root.
    void AddVelocity(const engine::Vector3& velocity);
    /// Height of the highest surface straight below the hips that is not part of the ragdoll, above the root;
    /// `currentY` when there is none.
    float GetDistanceToFloor(float currentY) const;
    /// Moves the root by `shift` and turns it to CalculateBodyDirection, leaving the hips (and so the body) where
    /// they are.
    void MoveNodeWithoutChildren(const engine::Vector3& shift);
    /// 1 when the hips' up direction points up or sideways (face up), 0 otherwise (face down).
    int GetCharacterLieSide() const;
    /// PlayAnimator with the blend counted as already over, the animator playing the unnamed state on layer 0.
    void StartAnimatorForce();
    /// True when the hips' rigid body moves at kStabilizedSpeed or slower (or there is none).
    bool RagdollStabilized() const;
    /// Rebuilds the bone entries from the root's hierarchy.
    void CopyBonesTransform();
    /// Rebuilds the rigid-body list from the root's hierarchy.
    void CopyRigidbodies();
    engine::Rigidbody* GetHipsRigidbody() const;
    engine::Transform* GetHipsTransform() const { return hipsTransform.Get(); }
    engine::Transform* GetRagdollTransform() const { return ragdollTransfrom.Get(); }
    const std::vector<BoneTransform>& GetBonesTransform() const { return bonesTransform; }
    const std::vector<engine::Handle<engine::Rigidbody>>& GetRigidbodies() const { return rigidbodies; }
    engine::Animator* GetAnimator() const;

    float GetRagdollToAnimBlendTime() const { return ragdollToAnimBlendTime; }
    void SetRagdollToAnimBlendTime(float value) { ragdollToAnimBlendTime = value; }
    const CoreModules::ValueTypes::AnimatorState& GetGetUpFromBelly() const { return getUpFromBelly; }
    void SetGetUpFromBelly(const CoreModules::ValueTypes::AnimatorState& value) { getUpFromBelly = value; }
    const CoreModules::ValueTypes::AnimatorState& GetGetUpFromBack() const { return getUpFromBack; }
    void SetGetUpFromBack(const CoreModules::ValueTypes::AnimatorState& value) { getUpFromBack = value; }

    static void RegisterType();

protected:
    engine::Handle<engine::Transform> ragdollTransfrom;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Collider> collider;
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;
    engine::Handle<engine::Transform> hipsTransform;
    engine::Handle<engine::Rigidbody> hipsRigidbody;
    RagdollState state = RagdollState::Animated;
    std::vector<BoneTransform> bonesTransform;
    engine::Vector3 storedHipsPosition;
    engine::Vector3 storedHipsPositionPrivAnim;
    engine::Vector3 storedHipsPositionPrivBlend;
    double ragdollTime = 0.0;

private:
    void BlendToAnimation();
};

} // namespace VeloranFPSRuntime::SystemModules
