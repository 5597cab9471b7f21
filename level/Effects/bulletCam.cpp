/*
 * Turns a shot at an AI character into a kill scene. StartBulletCam casts a ray along the main
 * camera's view, stores the object hit in hitinfo and picks by distance a slow-motion effect, an
 * immediate kill or a flying bullet. Each flight is a tween whose completion calls DestroyBullet
 * or DestroySlowMotion; these kill the target and schedule RestoreTime, which ends the shot. Once
 * an effect has started, isBulletEffectStarted makes further StartBulletCam calls return at once.
 */
#include "level/Effects/bulletCam.h"

#include "level/Effects/BulletCameraAnimation.h"
#include "level/Effects/ControlsFader.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "player/Health/ObjectHealth.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"

namespace Quorvane {

using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IKillCamera;

namespace {

constexpr float kBulletTimeScale = 0.02f;
constexpr float kSlowMotionTimeScale = 0.4f;
constexpr float kBulletFlightSeconds = 0.1f;
constexpr float kSlowMotionFlightSeconds = 0.4f;
constexpr float kProximityKill = 0.5f;

/// True when the main camera's own post-processing grades colour: the bullet's camera then does too.
bool GradesColour(const engine::Camera& camera) {
    const engine::PostProcessVolume* volume = camera.GetGameObject().GetComponent<engine::PostProcessVolume>();
    return volume && volume->GetEnabled() && volume->profile.colorCurves.enabled;
}

} // namespace

void bulletCam::Start() {
    if (!Instance->Get()) Instance = engine::Handle<bulletCam>(this);
}

void bulletCam::OnEnable() {
    GameContracts::Register<IKillCamera>(*this);
}

void bulletCam::OnDisable() {
    // Cleared here too, since a component disabled in the middle of a shot may not reach
    // RestoreTime.
    shotRunning_ = false;
    GameContracts::Unregister<IKillCamera>(*this);
}

// Returns false only when no camera is assigned and there is no main camera. An assigned camera is
// used as it is; one found here sets tookView_, and from then on each call moves this object to
// the camera's pose, because distances and spawn points are measured from this object.
bool bulletCam::TakeView() {
    if (!mainCamera.Get()) {
        engine::Camera* main = engine::Camera::Main();
        if (!main) return false;
        mainCamera = main;
        tookView_ = true;
        if (!weaponCamera.Get())
            for (engine::Camera* other : main->GetGameObject().GetComponentsInChildren<engine::Camera>())
                if (other != main) {
                    // The search can return the main camera itself, so the first other camera at
                    // or below its object is taken.
                    weaponCamera = other;
                    break;
                }
    }
    if (tookView_) {
        const engine::Transform& view = mainCamera.Get()->GetTransform();
        GetTransform().SetPositionAndRotation(view.GetPosition(), view.GetRotation());
    }
    return true;
}

void bulletCam::StartBulletCam() {
    if (isBulletEffectStarted || !TakeView()) return;
    const engine::Transform& view = mainCamera.Get()->GetTransform();
    // Only the nearest hit counts: a wall on one of these layers in front of the character means
    // no kill scene.
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(view.GetPosition(), view.GetForward(), engine::Physics::kInfinity, cullingLayer);
    if (!hit) return;
    engine::Transform* hitObject = hit->collider.Get() ? &hit->collider.Get()->GetTransform() : nullptr;
    // The character is recognised by the health component on the root, because the collider hit
    // may belong to a limb further down.
    if (!hitObject ||
        !hitObject->GetRoot().GetGameObject().GetComponent<VeloranFPSRuntime::AIModules::AICharacterHealth>())
        return;
    hitinfo = engine::Handle<engine::Transform>(hitObject);

    // The flight's end point is read once at launch, so the character must not walk away from it.
    if (auto* agent = hitObject->GetGameObject().GetComponentInParent<engine::NavMeshAgent>()) agent->speed = 0.0f;
    if (ControlsFader* fader = ControlsFader::Instance->Get()) fader->DeactivateAllControllss();

    const float d = engine::Vector3::Distance(GetTransform().GetPosition(), hitObject->GetPosition());
    // Both ends of the slow-motion band are excluded, so a distance exactly on one falls through
    // to the tests below. The close-range branch leaves the time scale and isBulletEffectStarted
    // as they are.
    if (d > kSlowMotionMin && d < kSlowMotionMax) {
        StartSlowMotionEffect();
        if (engine::Camera* weapon = weaponCamera.Get()) weapon->GetGameObject().SetActive(false);
    } else if (d <= kCloseRange) {
        KillTarget();
    } else {
        StartBullet(*hitObject);
    }
}

void bulletCam::StartBullet(const engine::Transform& target) {
    engine::Time::SetTimeScale(kBulletTimeScale);
    if (engine::AudioSource* audio = bulletCamAudio.Get()) {
        audio->clip = bulletthrustSound;
        audio->loop = true;
        audio->Play();
    }
    const engine::GameObject* templ = bulletCamBullet.Get();
    // The offset is one unit along the world's x axis, whichever way the view faces.
    engine::GameObject* made =
        templ ? engine::GameObject::Instantiate(*templ, GetTransform().GetPosition() + engine::Vector3::Right(),
                                                GetTransform().GetRotation())
              : nullptr;
    bullet = engine::Handle<engine::GameObject>(made);
    if (made) {
        const engine::Handle<bulletCam> self(this);
        // The target is a world position but the move is local; the two agree as long as the new
        // bullet has no parent.
        engine::Tweens::LocalMove(made->GetTransform(), target.GetPosition(), kBulletFlightSeconds).OnComplete([self] {
            if (bulletCam* cam = self.Get()) cam->DestroyBullet();
        });
    }
    startDistanceCalculation = true;
    isBulletEffectStarted = true;
    shotRunning_ = true;
    if (engine::Camera* weapon = weaponCamera.Get()) weapon->GetGameObject().SetActive(false);
    // Comes after the bullet is made, because the colour curves to switch on belong to the
    // bullet's own camera.
    if (const engine::Camera* camera = mainCamera.Get(); camera && made && GradesColour(*camera))
        if (BulletCameraAnimation* animation = made->GetComponent<BulletCameraAnimation>())
            animation->SetBulletCameraColor();
}

void bulletCam::StartSlowMotionEffect() {
    const engine::Transform* target = hitinfo.Get();
    const engine::GameObject* templ = slowMotion.Get();
    engine::GameObject* made =
        templ ? engine::GameObject::Instantiate(*templ, GetTransform().GetPosition() + engine::Vector3::Right() * 0.5f,
                                                GetTransform().GetRotation())
              : nullptr;
    SlowmotionEffect = engine::Handle<engine::GameObject>(made);
    isBulletEffectStarted = true;
    shotRunning_ = true;
    if (!made || !target) return;
    const engine::Handle<bulletCam> self(this);
    // The flight runs at the time scale already in force; slow motion begins only when the effect
    // arrives, and covers the death rather than the approach.
    engine::Tweens::LocalMove(made->GetTransform(), target->GetPosition(), kSlowMotionFlightSeconds).OnComplete([self] {
        engine::Time::SetTimeScale(kSlowMotionTimeScale);
        if (bulletCam* cam = self.Get()) cam->DestroySlowMotion();
    });
}

void bulletCam::Update() {
    if (!startDistanceCalculation) return;
    const engine::GameObject* flying = bullet.Get();
    const engine::Transform* target = hitinfo.Get();
    // Kills slightly before the tween ends. It can repeat on several frames until DestroyBullet
    // clears startDistanceCalculation, so setting the health to 0 again must stay harmless.
    if (flying && target &&
        engine::Vector3::Distance(flying->GetTransform().GetPosition(), target->GetPosition()) < kProximityKill)
        KillTarget();
}

void bulletCam::DestroyBullet() {
    // Makes sure of the kill when no frame found the bullet within 0.5 of the target, as can
    // happen when it covers the last stretch in one step.
    KillTarget();
    if (engine::AudioSource* audio = bulletCamAudio.Get()) {
        audio->Stop();
        audio->loop = false;
        if (DeathSound) audio->PlayOneShot(DeathSound);
    }
    startDistanceCalculation = false;
    // RestoreTime is called by name, so renaming it means changing this string and the one in
    // DestroySlowMotion. Its delay is shorter than the bullet's 2.1 s, so the bullet outlasts the
    // return to normal time.
    Invoke("RestoreTime", 1.5f);
    if (engine::GameObject* flying = bullet.Get()) engine::Object::Destroy(flying, 2.1f);
}

void bulletCam::DestroySlowMotion() {
    KillTarget();
    startDistanceCalculation = false;
    Invoke("RestoreTime", 1.0f);
    if (engine::GameObject* effect = SlowmotionEffect.Get()) engine::Object::Destroy(effect, 2.5f);
}

void bulletCam::RestoreTime() {
    if (engine::Image* black = blackScreenImage.Get())
        engine::Tweens::Fade(*black, 1.0f, 2.0f).SetEase(engine::Ease::Linear);
    engine::Time::SetTimeScale(1.0f);
    // Marks the end of the shot, but isBulletEffectStarted stays set.
    shotRunning_ = false;
}

// Searches upward from the collider's object, so a hit on a limb reaches the health component
// above it. If the target is already gone, nothing happens.
void bulletCam::KillTarget() {
    if (const engine::Transform* target = hitinfo.Get())
        if (auto* health = target->GetGameObject()
                               .GetComponentInParent<VeloranFPSRuntime::SystemModules::HealthModules::ObjectHealth>())
            health->SetHealth(0.0f);
}

void bulletCam::RegisterType() {
    auto t = TESS_REGISTER_TYPE(bulletCam, engine::Behaviour, Quorvane);
    TESS_FIELD(t, bulletCamBullet);
    TESS_FIELD(t, blackScreenImage);
    TESS_FIELD(t, slowMotion);
    TESS_FIELD(t, mainCamera);
    TESS_FIELD(t, weaponCamera);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, bulletAnimationCamera);
    TESS_FIELD(t, bulletCamAudio);
    TESS_FIELD(t, DeathSound);
    TESS_FIELD(t, bulletthrustSound);
    TESS_METHOD(t, StartBulletCam);
    TESS_METHOD(t, StartSlowMotionEffect);
    TESS_METHOD(t, DestroyBullet);
    TESS_METHOD(t, DestroySlowMotion);
    TESS_METHOD(t, RestoreTime);
}

} // namespace Quorvane
