// A gun under the player layer's real controller: the holder it finds reads the controller's state, turns its camera
// and puts its zoom veto on the camera control.

#include "tests/player/PlayerTestSupport.h"

#include "weapons/Shooting/WeaponHolder.h"

namespace {

using VeloranFPSRuntime::WeaponModules::AsWeaponHolder;
using VeloranFPSRuntime::WeaponModules::ControllerWeaponHolder;
using VeloranFPSRuntime::WeaponModules::FindWeaponHolder;
using VeloranFPSRuntime::WeaponModules::IWeaponHolder;

using namespace player_test;

class WeaponHolderTest : public PlayerTest {};

TEST_F(WeaponHolderTest, AGunUnderThePlayersControllerReadsItsStateTurnsItsCameraAndVetoesItsZoom) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>({0, 0, 0}, [](FPRigidbodyController& p) {
        // A very high smoothing rate lets the camera follow the added rotation closely, so the
        // kick shows within the three frames run below.
        p.cameraControl.rotationSmooth = {1000.0f, 1000.0f};
    });
    GameObject* gun = GameObject::Create("Gun");
    gun->GetTransform().SetParent(hingeTransform, false);
    engine.RunFrames(5);

    ASSERT_EQ(FindWeaponHolder(*gun), player);
    // The caller supplies the adapter and the returned holder can be that very object, so it has
    // to live as long as the holder is used.
    ControllerWeaponHolder adapter;
    IWeaponHolder* holder = AsWeaponHolder(FindWeaponHolder(*gun), adapter);
    ASSERT_NE(holder, nullptr);
    // The interface hands the state over as a plain integer, which keeps the combined flags of the
    // controller intact.
    EXPECT_EQ(holder->GetControllerState(), static_cast<std::int32_t>(player->GetState()));

    const Vector3 before = hingeTransform->GetLocalEulerAngles();
    holder->AddRotation({0.0f, 10.0f}); // x yaw, y pitch
    engine.RunFrames(3);
    EXPECT_NE(hingeTransform->GetLocalEulerAngles().x, before.x) << "a recoil kick turns the camera";

    FPCameraControl& cam = player->cameraControl;
    // The address of this variable is the key of the condition, its value plays no part. Removing
    // the condition needs the same address.
    const int owner = 0;
    holder->AddZoomCondition(&owner, [] { return false; });
    Hold("Zoom", true);
    engine.StepWithoutFixedStep();
    EXPECT_FALSE(cam.IsZooming()) << "the gun's veto holds";
    // The button is released and the frame run before the veto goes, so the zoom checked next
    // comes from a fresh press.
    Hold("Zoom", false);
    engine.StepWithoutFixedStep();
    holder->RemoveZoomCondition(&owner);
    Hold("Zoom", true);
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(cam.IsZooming()) << "taken back, the veto no longer holds";
    Hold("Zoom", false);
    engine.StepWithoutFixedStep();

    EXPECT_EQ(AsWeaponHolder(nullptr, adapter), nullptr);
    EXPECT_EQ(AsWeaponHolder(camera, adapter), nullptr) << "a component that is neither holds no gun";
}

} // namespace
