#pragma once
// Hands on targets: each hand's IK goal moves smoothly from where it was toward its target, at the hand's weight.
// Enemy behaviours set the targets and weights. A hand whose target is unset starts again from the animated pose
// once a target is set.

#include "player/Body/InverseKinematic.h"

#include "platform/animation/HumanoidIK.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules {

class HandsIK : public InverseKinematic {
public:
    engine::Handle<engine::Transform> leftHandTarget;
    engine::Handle<engine::Transform> rightHandTarget;
    /// IK weights, 0 to 1: 0 leaves the hand animated.
    float leftHandWeight = 1.0f;
    float rightHandWeight = 1.0f;
    /// Per second: the share of the way to the target the goal covers is smooth times the frame time (at most all).
    float leftHandSmooth = 10.0f;
    float rightHandSmooth = 10.0f;

    /// Left hand, then right hand.
    void OnCalculateIK(int layerIndex) override;
    void CalculateLeftHandIK();
    void CalculateRightHandIK();

    engine::Transform* GetLeftHandTarget() const { return leftHandTarget.Get(); }
    void SetLeftHandTarget(engine::Transform* value) { leftHandTarget = value; }
    engine::Transform* GetRightHandTarget() const { return rightHandTarget.Get(); }
    void SetRightHandTarget(engine::Transform* value) { rightHandTarget = value; }
    float GetLeftHandWeight() const { return leftHandWeight; }
    void SetLeftHandWeight(float value) { leftHandWeight = value; }
    float GetRightHandWeight() const { return rightHandWeight; }
    void SetRightHandWeight(float value) { rightHandWeight = value; }
    /// The smoothed goals (world).
    const engine::Vector3& GetLeftHandIKPosition() const { return leftHandIKPosition; }
    const engine::Vector3& GetRightHandIKPosition() const { return rightHandIKPosition; }

    static void RegisterType();

private:
    struct Hand {
        engine::AvatarIKGoal goal;
        const engine::Transform* target;
        float weight;
        float smooth;
        engine::Vector3& position;
        engine::Quaternion& rotation;
        bool& update;
    };
    void CalculateHandIK(const Hand& hand);

    engine::Vector3 leftHandIKPosition;
    engine::Vector3 rightHandIKPosition;
    engine::Quaternion leftHandIKRotation;
    engine::Quaternion rightHandIKRotation;
    /// Take the goal from the animated pose at the next calculation (at first, and after the target was unset).
    bool updateLeftIKPosAndRot = true;
    bool updateRightIKPosAndRot = true;
};

} // namespace VeloranFPSRuntime::SystemModules
