#pragma once
// Feet on the ground, each at the weight an animation curve gives it (the animator's "Left Foot IK Weight" and
// "Right Foot IK Weight" float parameters): the goal sits footOffset above the ground found within a leg's length
// above or below the foot, turned to the ground's slope. Inactive while the animator lacks either parameter.

#include "player/Body/InverseKinematic.h"

#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules {

class FootIK : public InverseKinematic {
public:
    /// Metres above and below a foot the ground is searched.
    static constexpr float DefaultLegDistance = 1.0f;

    CoreModules::ValueTypes::AnimatorParameter leftFootParameter{"Left Foot IK Weight"};
    CoreModules::ValueTypes::AnimatorParameter rightFootParameter{"Right Foot IK Weight"};
    /// Height of a foot goal above the ground point, metres.
    float offset = 0.125f;
    /// Kept for designer data; not read.
    float range = 1.0f;
    /// Ground layers.
    std::uint32_t cullingLayer = 1u;

    /// Also requires both weight parameters.
    bool IsActive() const override;
    /// Takes the foot bones and checks the parameters.
    void Start() override;
    void OnCalculateIK(int layerIndex) override;
    virtual float GetLegDistance() const { return DefaultLegDistance; }

    /// Whether the animator has both weight parameters.
    bool HasRequiredParameters() const;
    engine::Vector3 GetFootOrigin(const engine::Transform& foot, float legDistance) const;
    engine::Vector3 GetFootTarget(const engine::Transform& foot, float legDistance) const;
    engine::Vector3 GetFootPosition(const engine::Vector3& hitPoint) const;
    /// Looking along the foot's forward on the ground plane, the normal as up.
    engine::Quaternion GetFootRotation(const engine::Transform& foot, const engine::Vector3& normal) const;
    float GetFootDelta() const;

    const CoreModules::ValueTypes::AnimatorParameter& GetLeftFootParameter() const { return leftFootParameter; }
    void SetLeftFootParameter(const CoreModules::ValueTypes::AnimatorParameter& v) { leftFootParameter = v; }
    const CoreModules::ValueTypes::AnimatorParameter& GetRightFootParameter() const { return rightFootParameter; }
    void SetRightFootParameter(const CoreModules::ValueTypes::AnimatorParameter& v) { rightFootParameter = v; }
    float GetOffset() const { return offset; }
    void SetOffset(float value) { offset = value; }
    float GetRange() const { return range; }
    void SetRange(float value) { range = value; }
    std::uint32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::uint32_t value) { cullingLayer = value; }
    float GetLeftFootY() const { return leftFootY; }
    float GetRightFootY() const { return rightFootY; }

    static void RegisterType();

private:
    void PlaceFoot(engine::Animator& animator, const engine::Transform* foot, engine::AvatarIKGoal goal, int weightId,
                   float legDistance, float& footY) const;

    engine::Handle<engine::Transform> leftFoot;
    engine::Handle<engine::Transform> rightFoot;
    float leftFootY = 0.0f;
    float rightFootY = 0.0f;
    bool hasParameters = false;
};

} // namespace VeloranFPSRuntime::SystemModules
