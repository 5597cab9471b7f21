// The camera control: touch look followed by finger id, mouse look, the pitch limits, recoil kicks, zoom by the
// action in both handling modes with its veto, the fire button's zoom mark, and the field-of-view change.

#include "PlayerTestSupport.h"

#include "foundation/GameContract/RecordingGame.h"

#include "platform/render/Screen.h"

#include <vector>

namespace player_test {
namespace {

class CameraControlTest : public PlayerTest {
protected:
    FPRigidbodyController* MakeLookPlayer(bool mouseLook) {
        Floor();
        auto* player = MakePlayer<FPRigidbodyController>({0, 0, 0}, [&](FPRigidbodyController& p) {
            p.cameraControl.MouseLook = mouseLook;
            p.cameraControl.rotationSmooth = {1000.0f, 1000.0f}; // no smoothing lag: each frame's step shows at once
        });
        engine.RunFrames(2);
        return player;
    }
    float Yaw(const FPRigidbodyController& p) const { return p.GetTransform().GetEulerAngles().y; }
    float Right() const { return static_cast<float>(engine::Screen::Width()) * 0.75f; }
    float Left() const { return static_cast<float>(engine::Screen::Width()) * 0.25f; }
};

TEST_F(CameraControlTest, TheLookFingerAloneTurnsTheViewAndNoFingerMeansNoTurn) {
    auto* player = MakeLookPlayer(false);
    FPCameraControl& cam = player->cameraControl;
    Touch().BeginTouch(0, {Left(), 100}); // the thumb on the stick
    Touch().BeginTouch(1, {Right(), 100});
    engine.StepWithoutFixedStep();
    Touch().MoveTouch(1, {Right() + 10, 100});
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetInput().x, 10.0f);
    // The thumb resting on the stick after the look finger no longer zeroes the look.
    Touch().MoveTouch(1, {Right() + 14, 100});
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetInput().x, 4.0f);
    // The look finger held still: no turn.
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetInput().x, 0.0f);
    // Lifted on the left half after crossing: the look ends with the finger.
    Touch().MoveTouch(1, {Left(), 100});
    engine.StepWithoutFixedStep();
    Touch().EndTouch(1);
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetInput().x, 0.0f);
    // No finger down: zero, not the last delta.
    Touch().EndTouch(0);
    engine.RunFrames(2);
    const float yaw = Yaw(*player);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(cam.GetInput().x, 0.0f);
    EXPECT_NEAR(Yaw(*player), yaw, 1e-3f);
}

TEST_F(CameraControlTest, ADragThatStartsOnTheLeftHalfNeverTurnsTheView) {
    auto* player = MakeLookPlayer(false);
    const float yaw = Yaw(*player);
    Touch().BeginTouch(3, {Left(), 200});
    engine.StepWithoutFixedStep();
    for (int i = 1; i <= 10; ++i) {
        Touch().MoveTouch(3, {Left() + 80.0f * i, 200});
        engine.StepWithoutFixedStep();
    }
    EXPECT_FLOAT_EQ(player->cameraControl.GetInput().x, 0.0f);
    EXPECT_NEAR(Yaw(*player), yaw, 1e-3f);
}

TEST_F(CameraControlTest, MouseLookTurnsTheBodyAndPitchesTheHingeWithinTheLimits) {
    auto* player = MakeLookPlayer(true);
    FPCameraControl& cam = player->cameraControl;
    Touch().SetAxis("Mouse X", 1.0f);
    engine.StepWithoutFixedStep();
    // 175 degrees per unit of input per second of the frame.
    EXPECT_NEAR(cam.GetDesiredVector().x, 175.0f * engine.GetTime().deltaTime, 1e-4f);
    Touch().SetAxis("Mouse X", 0.0f);
    Touch().SetAxis("Mouse Y", 5.0f);
    engine.RunFrames(60); // 875 degrees asked: held at the limit
    EXPECT_FLOAT_EQ(cam.GetDesiredVector().y, 90.0f);
    // Looking up turns the hinge about the negative x axis: its forward rises.
    EXPECT_GT(hingeTransform->GetForward().y, 0.99f);
    Touch().SetAxis("Mouse Y", -5.0f);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(cam.GetDesiredVector().y, -90.0f);
    // The mouse through the camera actions, as the keyboard-and-mouse player has it.
    Touch().SetAxis("Mouse Y", 0.0f);
    receiver->GetCameraHorizontalAction().SetSimulatedValue(2.0f);
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetInput().x, 2.0f);
    receiver->GetCameraHorizontalAction().ClearSimulatedValue();
}

TEST_F(CameraControlTest, ARecoilKickTurnsTheViewInTheNextLookStepOnly) {
    auto* player = MakeLookPlayer(true);
    FPCameraControl& cam = player->cameraControl;
    cam.AddRotation({3.0f, 2.0f});
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetDesiredVector().x, 3.0f);
    EXPECT_FLOAT_EQ(cam.GetDesiredVector().y, 2.0f);
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(cam.GetDesiredVector().x, 0.0f); // the yaw step is this frame's only
    EXPECT_FLOAT_EQ(cam.GetDesiredVector().y, 2.0f); // the pitch is held
}

TEST_F(CameraControlTest, TheZoomActionZoomsInBothHandlingModes) {
    struct Case {
        const char* name;
        InputHandleType type;
        std::vector<bool> presses; ///< true: press, false: release
        std::vector<bool> zoomedAfter;
        int starts, stops;
    };
    const std::vector<Case> cases = {
        {"hold: press and release", InputHandleType::Hold, {true, false}, {true, false}, 1, 1},
        {"trigger: press, release, press",
         InputHandleType::Trigger,
         {true, false, true, false},
         {true, true, false, false},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* player = MakeLookPlayer(true);
        FPCameraControl& cam = player->cameraControl;
        cam.zoomHandleType = c.type;
        int starts = 0, stops = 0;
        cam.OnStartZoomCallback.Add([&] { ++starts; });
        cam.OnStopZoomCallback.Add([&] { ++stops; });
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            Hold("Zoom", c.presses[i]);
            engine.StepWithoutFixedStep();
            EXPECT_EQ(cam.IsZooming(), c.zoomedAfter[i]) << "step " << i;
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(stops, c.stops);
        engine::Object::Destroy(&player->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(CameraControlTest, AZoomStartsOnlyWhenEverySubscriberConsents) {
    auto* player = MakeLookPlayer(true);
    FPCameraControl& cam = player->cameraControl;
    int stops = 0;
    cam.OnStopZoomCallback.Add([&] { ++stops; });
    bool second = false;
    cam.ZoomConditionCallback.Add([] { return true; });
    cam.ZoomConditionCallback.Add([&] { return second; });
    cam.ZoomConditionCallback.Add([] { return true; }); // a later consent does not overrule the veto
    Hold("Zoom", true);
    engine.StepWithoutFixedStep();
    EXPECT_FALSE(cam.IsZooming());
    Hold("Zoom", false);
    engine.StepWithoutFixedStep();
    EXPECT_EQ(stops, 0); // the release still zooms out, with no event: the view was not zoomed
    second = true;
    Hold("Zoom", true);
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(cam.IsZooming());
    Hold("Zoom", false);
}

TEST_F(CameraControlTest, TheFieldOfViewFollowsTheZoomAndAZeroDurationSnaps) {
    auto* player = MakeLookPlayer(true);
    FPCameraControl& cam = player->cameraControl;
    cam.ZoomIn();
    engine.RunFrames(8); // 0.13 s of 0.25 s
    EXPECT_GT(camera->fieldOfView, 50.5f);
    EXPECT_LT(camera->fieldOfView, 74.5f);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    cam.defaultFOVSettings.duration = 0.0f; // possible from data; the constructor would have made it 0.01
    cam.ZoomOut();
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CameraControlTest, AfterAReloadOnlyThePlayersOwnZoomComesBack) {
    auto* player = MakeLookPlayer(true);
    FPCameraControl& cam = player->cameraControl;
    Hold("Zoom", true);
    engine.StepWithoutFixedStep();
    cam.ZoomOut(); // a reload takes the zoom away but not the choice
    EXPECT_TRUE(cam.IsAlreadyZooming());
    cam.SetPreviousCameraState();
    EXPECT_TRUE(cam.IsZooming());
    Hold("Zoom", false); // the player lets go: the choice is gone
    engine.StepWithoutFixedStep();
    cam.SetPreviousCameraState();
    EXPECT_FALSE(cam.IsZooming());
}

TEST_F(CameraControlTest, HoldingTheFireButtonMarksTheViewZoomedWithoutChangingIt) {
    auto* player = MakeLookPlayer(false);
    FPCameraControl& cam = player->cameraControl;
    int starts = 0;
    cam.OnStartZoomCallback.Add([&] { ++starts; });
    Touch().SetKey(engine::KeyCode::M, true);
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(cam.IsZooming());
    EXPECT_TRUE(player->HasState(ControllerState::Zooming));
    Touch().SetKey(engine::KeyCode::M, false);
    engine.RunFrames(20);
    EXPECT_FALSE(cam.IsZooming());
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
}

TEST_F(CameraControlTest, ThePlayersHealthIsHandedToARunningLevel) {
    VeloranFPSRuntime::GameContract::RecordingGame game;
    Floor();
    GameObject* healthObject = GameObject::Create("Health");
    auto* health = healthObject->AddComponent<engine::Camera>(); // any behaviour stands in for the health
    MakePlayer<FPRigidbodyController>({0, 0, 0}, [&](FPRigidbodyController& p) { p.cameraControl.fpHealth = health; });
    EXPECT_EQ(game.playerHealth, health);
    EXPECT_EQ(game.Calls(), (std::vector<std::string>{"SetPlayerHealth"}));
}

} // namespace
} // namespace player_test
