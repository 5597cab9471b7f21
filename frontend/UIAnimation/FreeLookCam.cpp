/*
 * Turns pointer motion into a smoothed camera rotation, integrating velocity and then angle each
 * frame. OnEnable takes the starting yaw and pitch from the transform; from then on the rotation
 * field is the source, and Update overwrites the transform from it. GetInput bridges short gaps in
 * the pointer data before the velocity is worked out.
 */
#include "frontend/UIAnimation/FreeLookCam.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputDevices.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace {

bool Has(std::int32_t flags, RotationDirection direction) {
    return (flags & static_cast<std::int32_t>(direction)) != 0;
}

// Steps without overshooting: from 0 to 10 with maxDelta 4 the values are 4, 8, 10.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

float FreeLookCam::ClampVerticalAngle(float angle) const {
    // The limit must not be negative, as std::clamp needs its low bound at or below the high one.
    // A limit of 0 holds the camera level.
    return std::clamp(angle, -maxVerticalAngleFromHorizon, maxVerticalAngleFromHorizon);
}

void FreeLookCam::OnEnable() {
    velocity = {};
    inputLagTimer = 0.0f;
    lastInputEvent = {};
    engine::Transform& transform = GetGameObject().GetTransform();
    engine::Vector3 euler = transform.GetLocalEulerAngles();
    // Angles of 180 and above become negative before clamping: 350 is read as -10, where a limit
    // of 60 would otherwise turn it into 60.
    float pitch = euler.x >= 180.0f ? euler.x - 360.0f : euler.x;
    pitch = ClampVerticalAngle(pitch);
    euler.x = pitch;
    transform.SetLocalEulerAngles(euler);
    rotation = {euler.y, pitch};
}

engine::Vector2 FreeLookCam::GetInput() {
    // Time is added on each call, so this must run once per frame.
    inputLagTimer += engine::Time::DeltaTime();
    engine::Vector2 input;
    if (engine::Engine* current = engine::Engine::Current())
        input = current->GetService<engine::InputDevices>().GetMouse().Delta();
    constexpr float nearlyZero = 1e-6f;
    // With a period of 0.05 s and frames of 0.02 s, two empty frames repeat the last input; the
    // third passes the zero on, and the camera slows down.
    if (std::abs(input.x) < nearlyZero && std::abs(input.y) < nearlyZero && inputLagTimer < inputLagPeriod)
        return lastInputEvent;
    lastInputEvent = input;
    inputLagTimer = 0.0f;
    return input;
}

void FreeLookCam::Update() {
    const float dt = engine::Time::DeltaTime();
    const engine::Vector2 input = GetInput();
    // An axis that is switched off gets a target of 0, so its velocity brakes by the acceleration
    // rather than stopping dead.
    const float wantedX = Has(rotationDirections, RotationDirection::Horizontal) ? input.x * sensitivity.x : 0.0f;
    const float wantedY = Has(rotationDirections, RotationDirection::Vertical) ? input.y * sensitivity.y : 0.0f;
    velocity.x = MoveTowards(velocity.x, wantedX, acceleration.x * dt);
    velocity.y = MoveTowards(velocity.y, wantedY, acceleration.y * dt);
    rotation.x += velocity.x * dt;
    rotation.y = ClampVerticalAngle(rotation.y + velocity.y * dt);
    // The order swaps here: rotation holds (yaw, pitch), while Euler takes pitch first. Roll is
    // set to 0.
    GetGameObject().GetTransform().SetLocalRotation(engine::Quaternion::Euler(rotation.y, rotation.x, 0.0f));
}

void FreeLookCam::RegisterType() {
    TESS_REGISTER_ENUM(RotationDirection, None, Horizontal, Vertical);
    auto t = engine::TypeRegistry::Register<FreeLookCam, engine::Behaviour>(
        engine::detail::RegisteredName("FreeLookCam"), "FreeLookCam");
    TESS_FIELD(t, rotationDirections);
    TESS_FIELD(t, acceleration);
    TESS_FIELD(t, sensitivity);
    TESS_FIELD(t, maxVerticalAngleFromHorizon);
    TESS_FIELD(t, inputLagPeriod);
    TESS_METHOD(t, ClampVerticalAngle);
}
