#pragma once
// The kill camera: when the level's last enemy would be brought to 25 health or less, the hit is replaced by a short
// cinematic that depends on the distance d from this object to the enemy under the screen centre:
//   d <= 4      the enemy dies at once (the controls are hidden, nothing else happens);
//   4 < d < 10  an effect flies to the enemy over 0.4 s, the time scale becomes 0.4 and the enemy dies; 1 s later
//               the screen fades to black and time runs normally again;
//   d >= 10     time slows to 0.02 and a bullet with its own camera flies to the enemy (BulletCameraAnimation),
//               killing it on arrival; 1.5 s later the black fade.
// It runs once per level: after a slow-motion or bullet start every later call does nothing.
// A kill camera that sits on the player's camera is given both cameras. One placed in the level's scene, where the
// player is made only when the level starts, is given none: when asked it takes the main camera (and the first
// other camera below it as the weapon camera) and moves its own object to where that camera looks from.

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace Quorvane {

class BulletCameraAnimation;

class bulletCam : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IKillCamera {
public:
    /// The first kill camera that starts while no live one exists.
    static inline engine::PerEngine<engine::Handle<bulletCam>> Instance;

    /// Up to this distance (metres) the enemy dies at once.
    static constexpr float kCloseRange = 4.5f;
    /// Slow-motion effect strictly between these distances (metres).
    static constexpr float kSlowMotionMin = 4.0f;
    static constexpr float kSlowMotionMax = 10.0f;

    /// Template of the flying bullet (carries a BulletCameraAnimation).
    engine::Handle<engine::GameObject> bulletCamBullet;
    /// Full-screen image faded to black at the end.
    engine::Handle<engine::Image> blackScreenImage;
    /// Template of the middle-range effect.
    engine::Handle<engine::GameObject> slowMotion;
    /// The player's camera, from which the ray is cast.
    engine::Handle<engine::Camera> mainCamera;
    /// The weapon camera, whose object is switched off during the effects.
    engine::Handle<engine::Camera> weaponCamera;
    /// Layers the ray meets (must hold the enemies' root colliders).
    std::uint32_t cullingLayer = 0xFFFFFFFFu;
    /// Designer reference, not read here.
    engine::Handle<BulletCameraAnimation> bulletAnimationCamera;
    /// Plays the thrust loop and the death sound.
    engine::Handle<engine::AudioSource> bulletCamAudio;
    std::shared_ptr<engine::AudioClip> DeathSound;
    std::shared_ptr<engine::AudioClip> bulletthrustSound;

    /// Set while the bullet flies (the proximity kill runs).
    bool startDistanceCalculation = false;
    /// Set once a slow-motion or bullet effect started; stays set for the level.
    bool isBulletEffectStarted = false;
    /// The enemy the ray hit.
    engine::Handle<engine::Transform> hitinfo;
    /// The flying bullet.
    engine::Handle<engine::GameObject> bullet;
    /// The slow-motion effect object.
    engine::Handle<engine::GameObject> SlowmotionEffect;

    /// Takes Instance when no live one holds it.
    void Start() override;
    /// Registers as the level's kill camera.
    void OnEnable() override;
    /// Takes the registration back; a shot that was running counts as ended.
    void OnDisable() override;
    /// While the bullet flies: kills the enemy once the bullet is within 0.5 m of it.
    void Update() override;

    /// Starts the effect for the enemy under the screen centre (see the file comment).
    void StartBulletCam() override;
    /// True from the start of a slow-motion or bullet effect until RestoreTime runs (or this kill camera is
    /// switched off): the toolkit's crosshair and HUD panels stay hidden meanwhile. A close kill runs no shot.
    bool IsShotRunning() const override { return shotRunning_; }
    /// The middle-range effect.
    void StartSlowMotionEffect();
    /// The bullet arrived: the enemy dies, the death sound plays, the black fade follows after 1.5 s.
    void DestroyBullet();
    /// The slow-motion effect arrived: the enemy dies, the black fade follows after 1 s.
    void DestroySlowMotion();
    /// Fades the black screen in over 2 s and sets the time scale to 1.
    void RestoreTime();

    static void RegisterType();

private:
    /// Without a main camera: takes the switched-on main camera and the weapon camera below it. When this kill camera
    /// took its view so, it stands where the view is. False when there is no main camera.
    bool TakeView();
    /// The long-range bullet toward `target`.
    void StartBullet(const engine::Transform& target);
    /// Sets the hit enemy's health to 0.
    void KillTarget();

    /// Set once the cameras were taken from the main camera rather than given.
    bool tookView_ = false;
    /// Set while a slow-motion or bullet effect is on screen (see IsShotRunning).
    bool shotRunning_ = false;
};

} // namespace Quorvane
