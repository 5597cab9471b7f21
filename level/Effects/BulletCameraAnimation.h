#pragma once
// The flight of the kill camera's bullet: the bullet spins, its camera closes in behind it and, at the end of that
// move, the time scale returns to 1, the bullet drops under gravity and the camera swings to look at the dying
// enemy. Every tween runs in game time, so at the kill camera's time scale of 0.02 the 0.075 s approach takes
// 3.75 s of real time.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Quorvane {

class BulletCameraAnimation : public engine::Behaviour {
public:
    /// Seconds of game time the camera takes to close in behind the bullet.
    static constexpr float kApproachSeconds = 0.075f;

    /// The bullet's camera (moved and turned).
    engine::Handle<engine::Transform> bulletAnimationCamera;
    /// Not used.
    engine::Handle<engine::Transform> zoomOutTransformPosition;
    /// Where the camera goes to watch the enemy die.
    engine::Handle<engine::Transform> enemyDeathCameraPosition;
    /// The spinning bullet (with a rigid body).
    engine::Handle<engine::GameObject> bulletMesh;
    /// The camera whose field of view is set and whose colour curves may be switched on.
    engine::Handle<engine::Camera> cinematicCamera;
    /// The thrust trail (stops looping at the end of the approach).
    engine::Handle<engine::ParticleSystem> thrust;

    /// Starts the spin, the field of view and the approach.
    void Start() override;

    /// Switches on the colour curves of the cinematic camera's own post-processing volume.
    void SetBulletCameraColor();
    /// End of the approach: time scale 1, the bullet falls, the trail stops looping, the camera swings to the
    /// death position and the angles (40, 90, 0) over 0.2 s.
    void RotateCameraOnDeath();

    static void RegisterType();

private:
    void SpinBullet();
};

} // namespace Quorvane
