#pragma once
// Movement modes that replace a character controller's own pipeline while its locomotion is Custom, and the ladder
// climbing mode. A locomotion only answers questions (speed, direction, the next move vector); the component that
// runs a climb decides how the body follows them.

#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Collider;
}

class InteractiveLadder;

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class FPCharacterController;

class CustomLocomotion {
public:
    virtual ~CustomLocomotion() = default;
    virtual void Initialize(FPCharacterController& controller) { this->controller = &controller; }
    /// m/s.
    virtual float CalculateSpeed() = 0;
    /// The world direction for the smoothed input (x sideways, y forward).
    virtual engine::Vector3 CalculateDirection(engine::Vector2 smoothInputVector) = 0;
    virtual engine::Vector3 CalculateMoveVector(const engine::Vector3& currentMoveVector,
                                                const engine::Vector3& nextMoveVector) {
        (void)currentMoveVector;
        return nextMoveVector;
    }
    virtual bool UseGravity() const { return false; }
    virtual bool CheckGround() const { return false; }

    FPCharacterController* GetController() const { return controller; }

    static void RegisterType();

protected:
    FPCharacterController* controller = nullptr;
};

enum class ClimbDirection : int { Vertical = 0, Free = 1 };

class LadderClimbLocomotion : public CustomLocomotion {
public:
    ClimbDirection climbDirection = ClimbDirection::Vertical;
    float speed = 1.25f;  ///< m/s
    float offset = 0.25f; ///< metres the climber keeps from the ladder's face

    /// The ladder being climbed and its collider.
    void SetLadder(InteractiveLadder* ladder, engine::Collider* ladderCollider);
    InteractiveLadder* GetLadder() const;
    engine::Collider* GetLadderCollider() const;

    float CalculateSpeed() override { return speed; }
    /// Vertical: toward the ladder's top in x and z, up or down by the forward input. Free: the input as it is.
    engine::Vector3 CalculateDirection(engine::Vector2 smoothInputVector) override;
    /// The top centre of the ladder collider's bounds, `offset` back from its face; the controller's position
    /// without a ladder collider.
    engine::Vector3 GetTargetPosition() const;

    static void RegisterType();

private:
    engine::Handle<InteractiveLadder> ladder;
    engine::Handle<engine::Collider> ladderCollider;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
