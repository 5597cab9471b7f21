// The camera jitter (a shake of the camera's local pose that ends where it began) and the controls fader (the
// touch controls fading with a reference image, and the kill camera's switch of the control canvases).

#include "EffectsTestSupport.h"

#include "level/Effects/CameraShake.h"
#include "level/Effects/ControlsFader.h"

#include "foundation/GameContract/GameContract.h"

#include <vector>

namespace level_test {
namespace {

using Quorvane::CameraShake;
using Quorvane::ControlsFader;
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::ICameraJitter;

// The camera hangs under a player and rests at a non-zero local position and rotation, so a shake
// that ended at a zeroed pose, or wrote world values into the local pose, would show up as a
// difference from kRest and rest.
class CameraShakeTest : public LevelEffectsTest {
protected:
    CameraShakeTest() {
        engine::GameObject* player = engine::GameObject::Create("Player");
        camera = engine::GameObject::Create("Camera");
        camera->GetTransform().SetParent(&player->GetTransform(), false);
        camera->GetTransform().SetLocalPosition(kRest);
        camera->GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
        shake = camera->AddComponent<CameraShake>();
        // Read back from the transform instead of being computed here, so the test can later
        // compare the four quaternion components without a tolerance.
        rest = camera->GetTransform().GetLocalRotation();
        engine.RunFrames(1);
    }
    static constexpr engine::Vector3 kRest{0.0f, 1.6f, 0.0f};

    engine::GameObject* camera = nullptr;
    CameraShake* shake = nullptr;
    engine::Quaternion rest;
};

TEST_F(CameraShakeTest, JittersWithinItsSpanAroundTheRecordedPoseAndEndsExactlyThere) {
    ASSERT_EQ(GameContracts::Find<ICameraJitter>(), shake);
    GameContracts::CameraJitter().ShakeMainCamera();
    EXPECT_TRUE(GameContracts::CameraJitter().IsShaking());

    // The offsets: up to min{X,Y,Z} x magnitude metres, and a roll of up to rotZVal x magnitude degrees.
    const engine::Vector3 span{0.5f * 0.2f, 0.2f * 0.2f, 0.1f * 0.2f};
    bool moved = false;
    // The pose is checked before each frame runs, so pass 0 looks at what ShakeMainCamera itself
    // did to the camera.
    for (int frame = 0; frame < 22; ++frame) { // 0.37 s of the 0.4 s shake
        SCOPED_TRACE("frame " + std::to_string(frame));
        const engine::Transform& t = camera->GetTransform();
        const engine::Vector3 offset = t.GetLocalPosition() - kRest;
        EXPECT_LE(std::abs(offset.x), span.x + 1e-5f);
        EXPECT_LE(std::abs(offset.y), span.y + 1e-5f);
        EXPECT_LE(std::abs(offset.z), span.z + 1e-5f);
        // All the bounds above also hold for a camera that stands still; this flag makes the test
        // fail if no frame shows an offset.
        moved = moved || offset.Magnitude() > 1e-4f;
        const engine::Vector3 angles = t.GetLocalEulerAngles();
        // Pitch and yaw must keep their resting 10 and 20 degrees, as the shake may only add roll.
        EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
        EXPECT_NEAR(angles.y, 20.0f, 1e-3f);
        // Euler angles may come back as 0 to 360, so a roll of -0.01 degrees can read as 359.99.
        // The remainder turns that back into -0.01 before it is held against the 0.02 degree
        // limit.
        EXPECT_LE(std::abs(std::remainder(angles.z, 360.0f)), 0.1f * 0.2f + 1e-3f);
        EXPECT_TRUE(shake->isShaking);
        engine.RunFrames(1);
    }
    EXPECT_TRUE(moved);

    // Six more frames make 28 in all, about 0.47 s, which is past the end of the 0.4 s shake.
    RunFor(0.1f);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_FALSE(GameContracts::CameraJitter().IsShaking());
    EXPECT_EQ(camera->GetTransform().GetLocalPosition(), kRest);
    const engine::Quaternion end = camera->GetTransform().GetLocalRotation();
    // Exact equality holds only if the recorded rotation is put back as it was; undoing the last
    // roll by calculation could leave rounding errors.
    EXPECT_EQ(end.x, rest.x);
    EXPECT_EQ(end.y, rest.y);
    EXPECT_EQ(end.z, rest.z);
    EXPECT_EQ(end.w, rest.w);
}

TEST_F(CameraShakeTest, EachOfTwoOverlappingShakesRestoresThePoseItRecorded) {
    // A grenade starts one shake per distance band in the same frame. The first jitters the camera as it starts,
    // so the second records that jittered pose and puts it back when it, the longer one, ends.
    shake->ShakeMainCamera();
    const engine::Vector3 foundBySecond = camera->GetTransform().GetLocalPosition();
    // Were the two poses equal, the final check could not tell which of the two shakes restored
    // the camera.
    ASSERT_NE(foundBySecond, kRest);
    // The second shake lasts 1 s and starts in the same frame as the first, so at 0.5 s only the
    // 0.4 s one is over, and at 1.1 s both are.
    shake->StartRoutine(shake->Shake(1.0f, shake->magnitude));
    RunFor(0.5f);
    EXPECT_FALSE(shake->isShaking) << "the first shake to end clears the flag";
    EXPECT_NE(camera->GetTransform().GetLocalPosition(), foundBySecond) << "the longer shake still runs";
    RunFor(0.6f);
    EXPECT_EQ(camera->GetTransform().GetLocalPosition(), foundBySecond);
}

TEST_F(CameraShakeTest, TheJitterIsRegisteredOnlyWhileSwitchedOnAndTheLastCreatedIsTheInstance) {
    EXPECT_EQ(CameraShake::instance->Get(), shake);
    engine::GameObject* other = engine::GameObject::Create("Second camera");
    CameraShake* second = other->AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::instance->Get(), second);
    EXPECT_EQ(GameContracts::Find<ICameraJitter>(), second);
    // Switching the second camera off does not bring the first one back: the lookup finds nothing
    // although the first is still active.
    other->SetActive(false);
    EXPECT_EQ(GameContracts::Find<ICameraJitter>(), nullptr);
    // The accessor can still be called with no jitter registered, and then answers that nothing is
    // shaking.
    EXPECT_FALSE(GameContracts::CameraJitter().IsShaking());
}

class ControlsFaderTest : public LevelEffectsTest {
protected:
    ControlsFaderTest() {
        controls = MakeCanvas("Controls");
        joystick = MakeCanvas("Joystick");
        reference = MakeImage("Reference");
        engine::GameObject* go = engine::GameObject::Create("Fader");
        fader = go->AddComponent<ControlsFader>();
        fader->referenceImage = reference;
        for (int i = 0; i < 8; ++i) {
            images.push_back(MakeImage("Control " + std::to_string(i), &controls->GetGameObject()));
            // The fader gets the same images that the test keeps in its own list, so
            // ExpectControlsAlpha sees each control the fader changes.
            fader->controllsToFade.emplace_back(images.back());
        }
        fader->controlsCanvas = controls;
        fader->joystickCanvas = joystick;
        engine.RunFrames(1);
    }
    // A tolerance of 0 asks for the exact alpha, which the tests use once a fade should have
    // reached its end value.
    void ExpectControlsAlpha(float alpha, float tolerance) {
        for (const engine::Image* image : images)
            EXPECT_NEAR(image->color.a, alpha, tolerance) << image->GetGameObject().GetName();
    }

    engine::Canvas* controls = nullptr;
    engine::Canvas* joystick = nullptr;
    engine::Image* reference = nullptr;
    ControlsFader* fader = nullptr;
    std::vector<engine::Image*> images;
};

TEST_F(ControlsFaderTest, ControlsFadeOutWhileTheReferenceIsSeeThroughAndBackInOnceItIsOpaque) {
    EXPECT_EQ(ControlsFader::Instance->Get(), fader);
    RunFor(1.0f);
    ExpectControlsAlpha(1.0f, 0.0f);

    reference->color.a = 0.6f;
    engine.RunFrames(1);
    // The flag reads false while the controls fade out and true once the reference is opaque
    // again, as the end of this test shows.
    EXPECT_FALSE(fader->fadOut);
    EXPECT_FLOAT_EQ(fader->referenceImageAlpha, 0.6f);
    // 21 frames after the fade began it must be under way but not finished; the wide limits avoid
    // tying the test to one fade curve.
    RunFor(0.35f);
    for (const engine::Image* image : images) {
        EXPECT_GT(image->color.a, 0.05f);
        EXPECT_LT(image->color.a, 0.95f);
    }
    // By now 46 frames, about 0.77 s, have passed since the reference changed, and the alpha must
    // be exactly 0, so the fade has to land on its end value and not merely come close.
    RunFor(0.4f);
    ExpectControlsAlpha(0.0f, 0.0f);

    reference->color.a = 1.0f;
    RunFor(0.8f);
    EXPECT_TRUE(fader->fadOut);
    ExpectControlsAlpha(1.0f, 0.0f);
}

TEST_F(ControlsFaderTest, DeactivatingHidesTheJoystickObjectAndSwitchesTheButtonCanvasOff) {
    fader->DeactivateAllControllss();
    // The two canvases are switched in different ways: the joystick's whole object goes inactive,
    // while the buttons lose only their canvas component and their object stays active. Code that
    // asks whether the controls are hidden has to look at both states.
    EXPECT_FALSE(joystick->GetGameObject().GetActiveSelf());
    EXPECT_FALSE(controls->GetEnabled());
    EXPECT_TRUE(controls->GetGameObject().GetActiveSelf());
    fader->ActivateAllControlls();
    EXPECT_TRUE(joystick->GetGameObject().GetActiveSelf());
    EXPECT_TRUE(controls->GetEnabled());
}

} // namespace
} // namespace level_test
