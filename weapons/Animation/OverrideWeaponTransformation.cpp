/*
 * Turns the controller's state into a target pose in each LateUpdate and moves the hinge part of
 * the way there. The hinge's own local pose is the only memory of the easing, so a state change
 * halfway through a move continues from wherever the hinge stands. Without a hinge or a controller
 * nothing is moved.
 */
#include "weapons/Animation/OverrideWeaponTransformation.h"

#include "player/Controller/Controller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::ControllerModules::Controller;

void OverrideWeaponTransformation::Awake() {
    controller = GetGameObject().GetComponentInParent<Controller>(true);
}

void OverrideWeaponTransformation::LateUpdate() {
    engine::Transform* h = hinge.Get();
    const auto* c = static_cast<const Controller*>(controller.Get());
    if (!h || !c) return;
    // Null when no key equals the state; each choice below then falls back to the rest pose and
    // the component's own rates.
    const Preset* preset = presets.TryGetValue(static_cast<std::int32_t>(c->GetState()));
    const engine::Vector3 position = preset ? preset->position : engine::Vector3();
    const engine::Quaternion rotation =
        preset ? engine::Quaternion::Euler(preset->eulerAngles) : engine::Quaternion::Identity();
    const float dt = engine::Time::DeltaTime();
    // With the component's rates left at their default of 0 the hinge does not return to rest: it
    // stays where the last preset brought it.
    const float moveRate = preset ? preset->positionSmooth : positionSmooth;
    const float turnRate = preset ? preset->rotationSmooth : rotationSmooth;
    // The clamp keeps a long frame from overshooting. A rate of 12.5 over 0.02 s covers 0.25 of
    // the remaining distance; over 0.1 s the product 1.25 becomes 1 and the hinge lands on the
    // target.
    h->SetLocalPosition(engine::Vector3::Lerp(h->GetLocalPosition(), position, std::clamp(moveRate * dt, 0.0f, 1.0f)));
    h->SetLocalRotation(engine::Quaternion::Slerp(h->GetLocalRotation(), rotation, turnRate * dt));
}

void OverrideWeaponTransformation::Preset::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Preset, engine::NoBase, VeloranFPSRuntime::WeaponModules::OverrideWeaponTransformation);
    TESS_FIELD(t, position);
    TESS_FIELD(t, positionSmooth);
    TESS_FIELD(t, eulerAngles);
    TESS_FIELD(t, rotationSmooth);
}

void OverrideWeaponTransformation::PresetDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PresetDictionary, engine::NoBase,
                                VeloranFPSRuntime::WeaponModules::OverrideWeaponTransformation);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void OverrideWeaponTransformation::RegisterType() {
    Preset::RegisterType();
    PresetDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(OverrideWeaponTransformation, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, hinge);
    TESS_FIELD(t, presets);
    TESS_FIELD(t, positionSmooth);
    TESS_FIELD(t, rotationSmooth);
}

} // namespace VeloranFPSRuntime::WeaponModules
