/*
 * Runs two tween chains side by side from Start: the mesh spins in two stages, and the camera
 * closes in, after which RotateCameraOnDeath ends the flight. SetBulletCameraColor stands apart
 * from both; bulletCam calls it right after creating the bullet. The designer's handles are looked
 * up at each use, so an unset or destroyed one skips what depends on it.
 */
#include "level/Effects/BulletCameraAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/tween/Tweens.h"

namespace Quorvane {

namespace {

// Four full turns, so the mesh ends at the roll it started from.
constexpr float kSpinDegrees = 1440.0f;
constexpr float kFirstSpinSeconds = 0.045f;
// The spins last 0.045 + 0.04 = 0.085 s together, 0.01 s longer than the approach, so the mesh is
// still turning when the camera swings away.
constexpr float kSecondSpinSeconds = 0.04f;
constexpr engine::Vector3 kApproachPosition{0.0f, 1.4f, -2.5f};
constexpr float kSwingSeconds = 0.2f;
constexpr engine::Vector3 kDeathViewAngles{40.0f, 90.0f, 0.0f};

// FullAngle matters because the end angle is the same orientation as the start: from a roll of 30
// the tween runs to 1470, while a shortest-way turn would not move at all.
engine::Tween Spin(engine::Transform& mesh, float seconds) {
    const engine::Vector3 angles = mesh.GetLocalEulerAngles();
    return engine::Tweens::LocalRotate(mesh, {angles.x, angles.y, angles.z + kSpinDegrees}, seconds,
                                       engine::RotateMode::FullAngle);
}

} // namespace

void BulletCameraAnimation::Start() {
    SpinBullet();
    if (engine::Camera* camera = cinematicCamera.Get()) camera->fieldOfView = 60.0f;
    if (engine::Transform* camera = bulletAnimationCamera.Get()) {
        const engine::Handle<BulletCameraAnimation> self(this);
        engine::Tweens::LocalMove(*camera, kApproachPosition, kApproachSeconds)
            .SetEase(engine::Ease::InExpo)
            .OnComplete([self] {
                if (BulletCameraAnimation* animation = self.Get()) animation->RotateCameraOnDeath();
            });
    }
}

void BulletCameraAnimation::SpinBullet() {
    engine::GameObject* mesh = bulletMesh.Get();
    if (!mesh) return;
    const engine::Handle<engine::GameObject> meshHandle(mesh);
    Spin(mesh->GetTransform(), kFirstSpinSeconds).SetEase(engine::Ease::InExpo).OnComplete([meshHandle] {
        if (engine::GameObject* m = meshHandle.Get()) Spin(m->GetTransform(), kSecondSpinSeconds);
    });
}

void BulletCameraAnimation::SetBulletCameraColor() {
    const engine::Camera* camera = cinematicCamera.Get();
    if (!camera) return;
    if (auto* volume = camera->GetGameObject().GetComponent<engine::PostProcessVolume>()) {
        volume->profile.colorCurves.enabled = true;
        volume->SetEnabled(true);
    }
}

void BulletCameraAnimation::RotateCameraOnDeath() {
    // Brings the swing below to 0.2 s of real time; at a time scale of 0.02 it would take 10 s.
    engine::Time::SetTimeScale(1.0f);
    if (engine::GameObject* mesh = bulletMesh.Get())
        if (auto* body = mesh->GetComponent<engine::Rigidbody>()) {
            // A kinematic body ignores gravity, so both flags have to change before the bullet can
            // fall.
            body->isKinematic = false;
            body->useGravity = true;
        }
    if (engine::ParticleSystem* trail = thrust.Get()) trail->main.looping = false;
    engine::Transform* camera = bulletAnimationCamera.Get();
    const engine::Transform* deathView = enemyDeathCameraPosition.Get();
    if (!camera) return;
    // The position is a world one, while the angles below are relative to the camera's parent.
    // Without a death view the camera only turns.
    if (deathView) engine::Tweens::Move(*camera, deathView->GetPosition(), kSwingSeconds);
    engine::Tweens::LocalRotate(*camera, kDeathViewAngles, kSwingSeconds);
}

void BulletCameraAnimation::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BulletCameraAnimation, engine::Behaviour, Quorvane);
    TESS_FIELD(t, bulletAnimationCamera);
    TESS_FIELD(t, zoomOutTransformPosition);
    TESS_FIELD(t, enemyDeathCameraPosition);
    TESS_FIELD(t, bulletMesh);
    TESS_FIELD(t, cinematicCamera);
    TESS_FIELD(t, thrust);
    TESS_METHOD(t, SetBulletCameraColor);
    TESS_METHOD(t, RotateCameraOnDeath);
}

} // namespace Quorvane
