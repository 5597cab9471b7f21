/*
 * Sways the hinge with the camera input: Initialize fetches the input receiver, and each OnUpdate
 * turns the two input axes into a target pose and eases the hinge toward it. The targets are
 * computed afresh each time, so once the input returns to zero the hinge eases back to its local
 * origin.
 */
#include "weapons/Animation/WeaponEffect.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace VeloranFPSRuntime::WeaponModules {

void WeaponSwayEffect::Initialize(engine::Transform&) {
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
}

void WeaponSwayEffect::OnUpdate() {
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    engine::Transform* h = hinge.Get();
    if (!receiver || !h) return;
    float v = 0.0f;
    float hor = 0.0f;
    // Both values start at zero, so an axis that could not be read counts as no input.
    engine::Attempt([&] {
        v = receiver->GetCameraVerticalAction().ReadValue<float>();
        hor = receiver->GetCameraHorizontalAction().ReadValue<float>();
    });
    position = {hor * positionAmount.x * positionInvert.x, v * positionAmount.y * positionInvert.y, 0.0f};
    // Vertical input turns about X and horizontal about Y, yet each keeps the factors of its own
    // input axis. With rotationAmount (2, 3), inverts of 1, hor 1 and v 0.5, the target is (1.5,
    // 2, 0).
    eulerAngles = {v * rotationAmount.y * rotationInvert.y, hor * rotationAmount.x * rotationInvert.x, 0.0f};
    const float dt = engine::Time::DeltaTime();
    h->SetLocalPosition(
        engine::Vector3::Lerp(h->GetLocalPosition(), position, std::clamp(smoothValue.x * dt, 0.0f, 1.0f)));
    h->SetLocalRotation(
        engine::Quaternion::Slerp(h->GetLocalRotation(), engine::Quaternion::Euler(eulerAngles), smoothValue.y * dt));
}

void WeaponEffect::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponEffect, engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, hinge);
}

void WeaponSwayEffect::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponSwayEffect, WeaponEffect, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, positionAmount);
    TESS_FIELD(t, rotationAmount);
    TESS_FIELD(t, smoothValue);
    TESS_FIELD(t, positionInvert);
    TESS_FIELD(t, rotationInvert);
}

} // namespace VeloranFPSRuntime::WeaponModules
