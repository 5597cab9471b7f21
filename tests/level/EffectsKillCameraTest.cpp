// The kill camera for the level's last enemy: what happens at close, middle and long range (time scale, the effect
// or bullet, the enemy's death and the black fade), that it runs once per level, and the aims that do nothing.

#include "EffectsTestSupport.h"

#include "level/Effects/BulletCameraAnimation.h"
#include "level/Effects/ControlsFader.h"
#include "level/Effects/bulletCam.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "foundation/GameContract/GameContract.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"

namespace level_test {
namespace {

using Quorvane::bulletCam;
using Quorvane::BulletCameraAnimation;
using Quorvane::ControlsFader;
using VeloranFPSRuntime::AIModules::AICharacterHealth;
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IKillCamera;

// The kill camera sits on the main camera's object at the origin, looking along +z, and PlaceEnemy
// puts a target on that line. The distance alone picks the branch: the tests use 3 m for close, 6
// m for middle and 20 m for long range. PlaceEnemy also runs the first frame, so it comes before
// StartBulletCam in each test.
class KillCameraTest : public LevelEffectsTest {
protected:
    KillCameraTest() {
        engine::GameObject* view = engine::GameObject::Create("Main camera");
        mainCamera = view->AddComponent<engine::Camera>();
        mainVolume = view->AddComponent<engine::PostProcessVolume>();
        mainVolume->ownCameraOnly = true;
        weaponCamera = engine::GameObject::Create("Weapon camera")->AddComponent<engine::Camera>();

        controls = MakeCanvas("Controls");
        joystick = MakeCanvas("Joystick");
        auto* fader = engine::GameObject::Create("Fader")->AddComponent<ControlsFader>();
        fader->controlsCanvas = controls;
        fader->joystickCanvas = joystick;

        black = MakeImage("Black screen");
        // Black with alpha 0, so the alpha alone tells how far the fade has come.
        black->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        audio = view->AddComponent<engine::AudioSource>();

        cam = view->AddComponent<bulletCam>();
        cam->mainCamera = mainCamera;
        cam->weaponCamera = weaponCamera;
        cam->blackScreenImage = black;
        cam->bulletCamAudio = audio;
        cam->bulletthrustSound = engine::AudioClip::Create("thrust", 4410, 1, 44100);
        cam->DeathSound = engine::AudioClip::Create("death", 4410, 1, 44100);
        // Bullet and slow motion effect are templates; the tests inspect the copies found in
        // cam->bullet and cam->SlowmotionEffect after the start.
        cam->bulletCamBullet = MakeBulletTemplate();
        cam->slowMotion = engine::GameObject::CreateTemplate("Slow motion");
    }

    /// The bullet: a spinning mesh with a rigid body, its own camera, a trail and the death view point.
    engine::GameObject* MakeBulletTemplate() {
        engine::GameObject* bullet = engine::GameObject::CreateTemplate("Bullet");
        auto* animation = bullet->AddComponent<BulletCameraAnimation>();
        auto child = [bullet](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->GetTransform().SetParent(&bullet->GetTransform(), false);
            return go;
        };
        engine::GameObject* lens = child("Bullet camera");
        animation->bulletAnimationCamera = &lens->GetTransform();
        animation->cinematicCamera = lens->AddComponent<engine::Camera>();
        // Differs from the 60 degrees the long-range test expects in flight, so that check proves
        // the field of view was changed.
        animation->cinematicCamera.Get()->fieldOfView = 30.0f;
        auto* lensVolume = lens->AddComponent<engine::PostProcessVolume>();
        lensVolume->ownCameraOnly = true;
        // Off in the template, so the long-range test can tell that the setting was taken over
        // from the main camera's volume.
        lensVolume->profile.colorCurves.enabled = false;
        engine::GameObject* mesh = child("Mesh");
        auto* body = mesh->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the mesh is not moved by physics during the flight; the
        // long-range test expects both settings to flip when the slowdown ends.
        body->isKinematic = true;
        body->useGravity = false;
        animation->bulletMesh = mesh;
        animation->thrust = child("Thrust")->AddComponent<engine::ParticleSystem>();
        engine::GameObject* deathView = child("Death view");
        deathView->GetTransform().SetLocalPosition({3.0f, 2.0f, 0.0f});
        animation->enemyDeathCameraPosition = &deathView->GetTransform();
        return bullet;
    }

    /// The last enemy `distance` metres straight ahead, with 30 health.
    AICharacterHealth* PlaceEnemy(float distance, bool withEnemyHealth = true) {
        engine::GameObject* enemy = engine::GameObject::Create("Enemy");
        enemy->GetTransform().SetPosition({0.0f, 0.0f, distance});
        // The collider gives the aim something to hit; whether the hit counts as an enemy depends
        // on the health component added below.
        enemy->AddComponent<engine::BoxCollider>();
        AICharacterHealth* health = nullptr;
        // Without health the object is a mere obstacle, and the method returns null.
        if (withEnemyHealth) {
            health = enemy->AddComponent<AICharacterHealth>();
            health->health = 30.0f;
        }
        engine.RunFrames(1);
        return health;
    }

    // Hidden means both halves of the fader's switch: the joystick object inactive and the button
    // canvas disabled. One of them alone gives false.
    bool ControlsHidden() const { return !joystick->GetGameObject().GetActiveSelf() && !controls->GetEnabled(); }
    static float TimeScale() { return engine::Time::TimeScale(); }

    engine::Camera* mainCamera = nullptr;
    engine::PostProcessVolume* mainVolume = nullptr;
    engine::Camera* weaponCamera = nullptr;
    engine::Canvas* controls = nullptr;
    engine::Canvas* joystick = nullptr;
    engine::Image* black = nullptr;
    engine::AudioSource* audio = nullptr;
    bulletCam* cam = nullptr;
};

TEST_F(KillCameraTest, AtCloseRangeTheEnemyDiesAtOnceAndNothingElseHappens) {
    AICharacterHealth* enemy = PlaceEnemy(3.0f);
    ASSERT_EQ(GameContracts::Find<IKillCamera>(), cam);
    EXPECT_EQ(bulletCam::Instance->Get(), cam);
    GameContracts::KillCamera().StartBulletCam();
    // No frame has run since the call, so the enemy must have died inside StartBulletCam.
    EXPECT_EQ(enemy->health, 0.0f);
    EXPECT_TRUE(ControlsHidden());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(cam->isBulletEffectStarted) << "a close kill does not use up the effect";
    EXPECT_TRUE(weaponCamera->GetGameObject().GetActiveSelf());
    // Long enough for a 2 s fade like the middle-range one to show, so an alpha still at 0 means
    // none was started.
    RunFor(3.0f);
    EXPECT_EQ(black->color.a, 0.0f);
}

TEST_F(KillCameraTest, AtMiddleRangeAnEffectFliesThenTimeSlowsTheEnemyDiesAndTheScreenFadesToBlack) {
    AICharacterHealth* enemy = PlaceEnemy(6.0f);
    cam->StartBulletCam();
    EXPECT_TRUE(cam->isBulletEffectStarted);
    EXPECT_TRUE(ControlsHidden());
    EXPECT_FALSE(weaponCamera->GetGameObject().GetActiveSelf());
    const engine::GameObject* effect = cam->SlowmotionEffect.Get();
    ASSERT_NE(effect, nullptr);
    // The effect starts half a metre to the right of the camera, which stands at the origin.
    EXPECT_EQ(effect->GetTransform().GetPosition(), engine::Vector3(0.5f, 0.0f, 0.0f));

    // The two waits bracket the hit: at 0.35 s the enemy still has its 30 health at normal speed,
    // and by 0.45 s it is dead and time is slowed.
    RunFor(0.35f);
    EXPECT_EQ(enemy->health, 30.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    RunFor(0.1f);
    EXPECT_EQ(enemy->health, 0.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.4f);

    // 1 s of game time at 0.4 is 2.5 s of real time.
    RunFor(2.4f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.4f);
    EXPECT_EQ(black->color.a, 0.0f);
    // Stopping on the frame in which the scale returns to 1 gives the fade measurement below a
    // known start. A fixed wait could be several frames off, and each frame is worth about 0.008
    // of alpha.
    ASSERT_TRUE(engine.RunUntil([] { return TimeScale() == 1.0f; }, 12));
    RunFor(1.0f);
    EXPECT_NEAR(black->color.a, 0.5f, 0.02f) << "a linear fade over 2 s";
    // 2.1 s after the slowdown ended the 2 s fade is over, and the alpha must stop at exactly 1.
    RunFor(1.1f);
    EXPECT_EQ(black->color.a, 1.0f);
}

TEST_F(KillCameraTest, AtLongRangeABulletFliesInSlowMotionItsCameraEndsTheSlowdownAndTheEnemyDiesOnArrival) {
    // Set before the start, because the bullet's volume is expected to match as soon as
    // StartBulletCam returns.
    mainVolume->profile.colorCurves.enabled = true;
    AICharacterHealth* enemy = PlaceEnemy(20.0f);
    cam->StartBulletCam();
    EXPECT_FLOAT_EQ(TimeScale(), 0.02f);
    EXPECT_TRUE(cam->isBulletEffectStarted);
    EXPECT_TRUE(cam->startDistanceCalculation);
    EXPECT_FALSE(weaponCamera->GetGameObject().GetActiveSelf());
    EXPECT_TRUE(audio->loop);
    EXPECT_EQ(audio->clip, cam->bulletthrustSound);
    engine::GameObject* bullet = cam->bullet.Get();
    ASSERT_NE(bullet, nullptr);
    // The bullet starts 1 m to the right of the camera, twice as far as the middle-range effect.
    EXPECT_EQ(bullet->GetTransform().GetPosition(), engine::Vector3(1.0f, 0.0f, 0.0f));
    auto* animation = bullet->GetComponent<BulletCameraAnimation>();
    ASSERT_NE(animation, nullptr);
    auto* lensVolume = animation->cinematicCamera.Get()->GetGameObject().GetComponent<engine::PostProcessVolume>();
    EXPECT_TRUE(lensVolume->profile.colorCurves.enabled) << "the main camera grades colour, so the bullet's does";

    // The camera's 0.075 s approach takes 3.75 s of real time at 0.02.
    RunFor(3.5f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.02f);
    EXPECT_EQ(enemy->health, 30.0f);
    EXPECT_FLOAT_EQ(animation->cinematicCamera.Get()->fieldOfView, 60.0f);
    // 3.9 s after the start, the 3.75 s approach is over and normal speed is back.
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    const auto* body = animation->bulletMesh.Get()->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    // With looping off, the thrust particles run out instead of starting another cycle.
    EXPECT_FALSE(animation->thrust.Get()->main.looping);
    // At normal speed the bullet needs no more than these six frames to arrive, which kills the
    // enemy, ends the distance check and stops the sound's loop.
    RunFor(0.1f);
    EXPECT_EQ(enemy->health, 0.0f);
    EXPECT_FALSE(cam->startDistanceCalculation);
    EXPECT_FALSE(audio->loop);

    RunFor(1.1f);
    EXPECT_EQ(black->color.a, 0.0f) << "the black fade waits 1.5 s after the bullet's arrival";
    // The arrival came 4.0 s after the start at the latest and this is 5.6 s, so at least 1.6 s
    // have passed and the fade must have begun.
    RunFor(0.5f);
    EXPECT_GT(black->color.a, 0.0f);
    // The bullet's camera must have left the point where the bullet was created.
    EXPECT_NE(animation->bulletAnimationCamera.Get()->GetPosition(), engine::Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(KillCameraTest, TheEffectRunsOncePerLevel) {
    AICharacterHealth* first = PlaceEnemy(6.0f);
    cam->StartBulletCam();
    RunFor(0.5f);
    ASSERT_EQ(first->health, 0.0f);
    // With the first enemy gone, the second is the only target on the line of aim.
    engine::Object::Destroy(&first->GetGameObject());
    // At 3 m an unused kill camera would kill at once, so the untouched 30 health shows that the
    // second call was turned away.
    AICharacterHealth* second = PlaceEnemy(3.0f);
    cam->StartBulletCam();
    EXPECT_EQ(second->health, 30.0f);
}

TEST_F(KillCameraTest, AnAimAtNothingDoesNothingAndALaterAimAtTheEnemyStartsTheEffect) {
    AICharacterHealth* enemy = PlaceEnemy(6.0f);
    // A yaw of 90 degrees looks along +x, away from the enemy at z = 6.
    mainCamera->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    cam->StartBulletCam();
    // A miss must leave no trace: had it hidden the controls or used up the one run, the second
    // aim below would be lost.
    EXPECT_FALSE(ControlsHidden());
    EXPECT_FALSE(cam->isBulletEffectStarted);
    EXPECT_EQ(enemy->health, 30.0f);

    mainCamera->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    cam->StartBulletCam();
    EXPECT_TRUE(ControlsHidden());
    EXPECT_NE(cam->SlowmotionEffect.Get(), nullptr);
}

// A kill camera placed in a level's scene far from the player, given no camera: it takes the main camera and the
// weapon camera below it, and measures from the view, so an enemy 3 m ahead of the player dies at once.
TEST_F(KillCameraTest, AKillCameraGivenNoCameraTakesThePlayersViewAndMeasuresFromIt) {
    mainCamera->GetGameObject().SetTag(std::string(engine::Camera::kMainCameraTag));
    // The view at z = 17 is 3 m from the enemy at z = 20, while the kill camera's own place is
    // about 64 m from it. Measuring from the wrong point would therefore choose long range and
    // leave the enemy alive.
    mainCamera->GetTransform().SetPosition({0.0f, 0.0f, 17.0f});
    // The weapon camera has to be a child of the main camera, since that is where the search looks
    // for it.
    weaponCamera->GetTransform().SetParent(&mainCamera->GetTransform(), false);
    auto* placed = engine::GameObject::Create("Kill camera")->AddComponent<bulletCam>();
    placed->GetTransform().SetPosition({40.0f, 0.0f, -30.0f});
    AICharacterHealth* enemy = PlaceEnemy(20.0f);

    placed->StartBulletCam();
    EXPECT_EQ(placed->mainCamera.Get(), mainCamera);
    EXPECT_EQ(placed->weaponCamera.Get(), weaponCamera);
    // The kill camera has moved itself to the view's position.
    EXPECT_EQ(placed->GetTransform().GetPosition(), engine::Vector3(0.0f, 0.0f, 17.0f));
    EXPECT_EQ(enemy->health, 0.0f) << "3 m from the view is a close kill";
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(KillCameraTest, AnAimAtSomethingThatIsNoEnemyDoesNothing) {
    // 3 m is close range, where an enemy would die at once, so only the absence of health can
    // explain that nothing happens.
    PlaceEnemy(3.0f, false);
    cam->StartBulletCam();
    EXPECT_FALSE(ControlsHidden()) << "a crate is no enemy";
    EXPECT_FALSE(cam->isBulletEffectStarted);
}

} // namespace
} // namespace level_test
