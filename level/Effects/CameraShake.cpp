#include "level/Effects/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/render/camera/Camera.h"

namespace Quorvane {

using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::ICameraJitter;

void CameraShake::Awake() {
    instance = engine::Handle<CameraShake>(this);
}

void CameraShake::OnEnable() {
    GameContracts::Register<ICameraJitter>(*this);
}

void CameraShake::OnDisable() {
    GameContracts::Unregister<ICameraJitter>(*this);
}

void CameraShake::Start() {
    // The hand-over to the game manager lands with the level flow.
}

void CameraShake::ShakeMainCamera() {
    isShaking = true;
    StartRoutine(Shake(duration, magnitude));
}

engine::Routine CameraShake::Shake(float shakeDuration, float shakeMagnitude) {
    engine::Transform& pose = GetTransform();
    const engine::Vector3 originalPosition = pose.GetLocalPosition();
    // The rotation itself is put back at the end, so the pose ends exactly as found (Euler angles read back from
    // a rotation need not give the same rotation bit for bit).
    const engine::Quaternion originalRotation = pose.GetLocalRotation();
    const engine::Vector3 originalAngles = pose.GetLocalEulerAngles();
    float elapsed = 0.0f;
    while (elapsed < shakeDuration) {
        const engine::Vector3 offset{engine::Random::Range(-minX, minX), engine::Random::Range(-minY, minY),
                                     engine::Random::Range(-minZ, minZ)};
        pose.SetLocalPosition(originalPosition + offset * shakeMagnitude);
        const float roll = engine::Random::Range(-rotZVal, rotZVal) * shakeMagnitude;
        pose.SetLocalEulerAngles({originalAngles.x, originalAngles.y, originalAngles.z + roll});
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    isShaking = false;
    pose.SetLocalPosition(originalPosition);
    pose.SetLocalRotation(originalRotation);
}

void CameraShake::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CameraShake, engine::Behaviour, Quorvane);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, magnitude);
    TESS_FIELD(t, minX);
    TESS_FIELD(t, minY);
    TESS_FIELD(t, minZ);
    TESS_FIELD(t, rotZVal);
    TESS_FIELD(t, isShaking);
    TESS_METHOD(t, ShakeMainCamera);
}

} // namespace Quorvane
