#pragma once
// Feeds an enemy's animator from its controller's velocity after every frame's updates: the speed parameter gets
// the speed in metres per second, the direction parameter the world x of the velocity times DirectionValue.

#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::AIModules {

class AIController;

class AnimatorSystem1D : public engine::Behaviour {
public:
    using AnimatorParameter = CoreModules::ValueTypes::AnimatorParameter;

    /// Float parameter that gets the speed (metres per second).
    AnimatorParameter speedParameter{"Speed"};
    /// Float parameter that gets the sideways value.
    AnimatorParameter directionParameter{"Direction"};
    /// Factor on the direction parameter; behaviours set it to 1 when they start.
    float DirectionValue = 1.0f;

    /// Takes the animator and the controller of this object.
    void Awake() override;
    /// Writes the parameters (see the top of this file).
    void LateUpdate() override;

    /// Sets the speed parameter to `value`.
    virtual void SetSpeedParameter(float value);
    /// Sets the direction parameter to `value`.
    void SetBackWardAnimation(float value);

    const AnimatorParameter& GetSpeedParameter() const { return speedParameter; }
    void SetSpeedParameter(const AnimatorParameter& value) {
        speedParameter = value;
        speedHash_ = 0;
    }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    AIController* GetController() const;
    void SetDirectionValue(float value) { DirectionValue = value; }
    float GetDirectionValue() const { return DirectionValue; }

    static void RegisterType();

protected:
    engine::Handle<engine::Animator> animator;
    engine::Handle<AIController> controller;

    int SpeedHash();
    int DirectionHash();

private:
    int speedHash_ = 0;
    int directionHash_ = 0;
};

} // namespace VeloranFPSRuntime::AIModules
