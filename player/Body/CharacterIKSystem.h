#pragma once
// All-in-one humanoid IK for a character: both feet placed on the ground below them (the ray reaches further the
// slower the character moves), a look-at target, both hands on targets (faded in only while both are set), and,
// while the character stands, its capsule shortened by how far the feet stand apart in height, so that the lower
// foot can reach a lower step.
//
// Derived classes say where the animator, the capsule and the velocity come from.

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace engine {
class CapsuleCollider;
}

namespace VeloranFPSRuntime::SystemModules {

class CharacterIKSystem : public engine::Behaviour {
public:
    /// Horizontal speed, m/s, below which the character counts as standing (the capsule adjusts).
    static constexpr float kStandingSpeed = 0.1f;

    bool ikIsActive = true;
    engine::Handle<engine::Transform> leftFoot;
    engine::Handle<engine::Transform> rightFoot;
    /// Layers the feet stand on.
    std::uint32_t groundLayer = 1u;
    /// Height of a foot goal above the ground point, metres.
    float footOffset = 0.125f;
    /// Capsule shortening per metre of height between the feet.
    float deltaAmplifier = 1.75f;
    /// Kept for designer data; not read.
    float colliderSmooth = 17.5f;
    /// Also turns the feet to the ground's slope.
    bool processFootRotation = false;
    engine::Handle<engine::Transform> lookTarget;
    float weight = 1.0f, bodyWeight = 1.0f, headWeight = 1.0f, eyesWeight = 1.0f, clampWeight = 1.0f;
    engine::Handle<engine::Transform> leftHandTarget;
    engine::Handle<engine::Transform> rightHandTarget;
    /// Rate of the hand weight's change, per second.
    float handIKSmooth = 7.0f;

    /// Remembers the capsule's height.
    void Start() override;
    /// Adjusts the capsule (when active with an animator and a capsule).
    void Update() override;
    /// Feet, then look-at, then hands (when active with an animator).
    void OnAnimatorIK(int layerIndex) override;

    virtual void FootIKProcessing();
    virtual void UpperBodyIKProcessing();
    virtual void HandsIKProcessing();
    /// The character's velocity, world m/s.
    virtual engine::Vector3 GetVelocity() const = 0;
    virtual engine::Animator* GetAnimator() const = 0;
    /// The capsule to shorten, or none.
    virtual engine::CapsuleCollider* GetCapsuleCollider() const = 0;
    /// Capsule height: stored height less the feet's height difference times deltaAmplifier while standing.
    virtual void HandleColliderOffset();

    /// How far the foot ray reaches: 1 / (horizontal speed + 0.8) metres.
    float GetLegDistance() const;
    /// Start of a foot's ray: legDistance + 0.25 above the foot.
    engine::Vector3 GetFootOrigin(const engine::Transform& foot, float legDistance) const;
    /// End of a foot's ray: half the leg distance below the foot.
    engine::Vector3 GetFootTarget(const engine::Transform& foot, float legDistance) const;
    /// The goal on the ground: the hit point raised by footOffset.
    engine::Vector3 GetFootPosition(const engine::Vector3& hitPoint) const;
    /// Looking along this object's forward on the ground plane, keeping the foot's own yaw.
    engine::Quaternion GetFootRotation(const engine::Transform& foot, const engine::Vector3& normal) const;
    engine::Vector3 GetHorizontalVelocity() const;
    /// |leftFootY - rightFootY|.
    float GetFootDelta() const;

    float GetLeftFootY() const { return leftFootY; }
    float GetRightFootY() const { return rightFootY; }
    float GetHandWeight() const { return handWeight; }
    float GetStoredColliderHeight() const { return storedColliderHeight; }
    engine::Transform* GetLeftFoot() const { return leftFoot.Get(); }
    void SetLeftFoot(engine::Transform* value) { leftFoot = value; }
    engine::Transform* GetRightFoot() const { return rightFoot.Get(); }
    void SetRightFoot(engine::Transform* value) { rightFoot = value; }
    std::uint32_t GetGroundLayer() const { return groundLayer; }
    void SetGroundLayer(std::uint32_t value) { groundLayer = value; }
    float GetFootOffset() const { return footOffset; }
    void SetFootOffset(float value) { footOffset = value; }
    float GetDeltaAmplifier() const { return deltaAmplifier; }
    void SetDeltaAmplifier(float value) { deltaAmplifier = value; }
    float GetColliderSmooth() const { return colliderSmooth; }
    void SetColliderSmooth(float value) { colliderSmooth = value; }
    bool ProcessFootRotation() const { return processFootRotation; }
    void ProcessFootRotation(bool value) { processFootRotation = value; }
    engine::Transform* GetLookTarget() const { return lookTarget.Get(); }
    void SetLookTarget(engine::Transform* value) { lookTarget = value; }
    engine::Transform* GetLeftHandTarget() const { return leftHandTarget.Get(); }
    void SetLeftHandTarget(engine::Transform* value) { leftHandTarget = value; }
    engine::Transform* GetRightHandTarget() const { return rightHandTarget.Get(); }
    void SetRightHandTarget(engine::Transform* value) { rightHandTarget = value; }
    float GetHandIKSmooth() const { return handIKSmooth; }
    void SetHandIKSmooth(float value) { handIKSmooth = value; }
    bool IKIsActive() const { return ikIsActive; }
    void IKIsActive(bool value) { ikIsActive = value; }

    static void RegisterType();

protected:
    float leftFootY = 0.0f;
    float rightFootY = 0.0f;
    float storedColliderHeight = 0.0f;
    float handWeight = 0.0f;

private:
    /// Places one foot's goal on the ground below it; returns the goal height, or the old one without a hit.
    float PlaceFoot(engine::Animator& animator, const engine::Transform& foot, engine::AvatarIKGoal goal,
                    float legDistance, float previousY) const;
};

} // namespace VeloranFPSRuntime::SystemModules
