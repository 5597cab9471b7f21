/*
 * Works out where a ladder climber should head, and registers the ladder marker and the locomotion
 * types. SetLadder supplies the ladder and its collider; GetTargetPosition then gives a fixed
 * point and CalculateDirection a fresh direction for each call. Nothing here moves the body:
 * LadderClimbDriver scales the direction by speed and frame time.
 */
#include "player/Locomotion/CustomLocomotion.h"

#include "player/Controller/FPCharacterController.h"
#include "player/Locomotion/InteractiveLadder.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

void InteractiveLadder::RegisterType() {
    auto t = ::engine::TypeRegistry::Register<InteractiveLadder, engine::Behaviour>("InteractiveLadder",
                                                                                    "InteractiveLadder");
    TESS_FIELD(t, centerOffset);
    TESS_FIELD(t, rotationOffset);
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void LadderClimbLocomotion::SetLadder(InteractiveLadder* value, engine::Collider* collider) {
    ladder = value;
    ladderCollider = collider;
}
InteractiveLadder* LadderClimbLocomotion::GetLadder() const {
    return ladder.Get();
}
engine::Collider* LadderClimbLocomotion::GetLadderCollider() const {
    return ladderCollider.Get();
}

engine::Vector3 LadderClimbLocomotion::GetTargetPosition() const {
    const engine::Collider* collider = ladderCollider.Get();
    if (!collider) return controller ? controller->GetTransform().GetPosition() : engine::Vector3::Zero();
    const engine::Bounds bounds = collider->GetBounds();
    const engine::Vector3 top(bounds.center.x, bounds.Max().y, bounds.center.z);
    // For a collider centred on x 0 and z 0 with its top at y 4, facing +z, an offset of 0.25
    // gives (0, 4, -0.25).
    return top - collider->GetTransform().GetForward() * offset;
}

engine::Vector3 LadderClimbLocomotion::CalculateDirection(engine::Vector2 smoothInputVector) {
    // Sideways input becomes x and forward input becomes y; the ladder plays no part.
    if (climbDirection == ClimbDirection::Free) return {smoothInputVector.x, smoothInputVector.y, 0.0f};
    engine::Vector3 v;
    if (const engine::Collider* collider = ladderCollider.Get()) {
        const engine::Bounds bounds = collider->GetBounds();
        v = engine::Vector3(bounds.center.x, bounds.Max().y, bounds.center.z) - engine::Vector3::Forward() * offset;
    }
    if (controller) v -= controller->GetTransform().GetPosition();
    if (const InteractiveLadder* l = ladder.Get()) v += l->centerOffset;
    // Makes forward input head for the target's height from either side: 3 m below it, input 1
    // gives y 1; above it, input 1 gives y -1. Equal height counts as below.
    const float sign = v.y >= 0.0f ? 1.0f : -1.0f;
    // The x and z gaps go out unscaled and even without input, so the pull weakens as the climber
    // closes in: a gap of 0.4 m at speed 1.25 gives 0.5 m/s.
    return {v.x, smoothInputVector.y * sign, v.z};
}

void CustomLocomotion::RegisterType() {
    TESS_REGISTER_TYPE(CustomLocomotion, ::engine::NoBase, VeloranFPSRuntime::SystemModules::ControllerModules);
}

void LadderClimbLocomotion::RegisterType() {
    // Registered ahead of the type whose climbDirection field uses it.
    TESS_REGISTER_ENUM(ClimbDirection, Vertical, Free);
    auto t = TESS_REGISTER_TYPE(LadderClimbLocomotion, CustomLocomotion,
                                VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, climbDirection);
    TESS_FIELD(t, speed);
    TESS_FIELD(t, offset);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
