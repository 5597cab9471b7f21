// The weapon's view effects under the player's real controller: sway from the camera input, pose presets matched
// on the controller's whole state, the shell ejector's direction and random orientation, and the counter-motion
// that stops while the level's camera shake runs.

#include "tests/player/PlayerTestSupport.h"

#include "weapons/Animation/OverrideWeaponTransformation.h"
#include "weapons/Animation/WeaponBulletShellEffect.h"
#include "weapons/Animation/WeaponEffectsSystem.h"
#include "weapons/Animation/WeaponRenderProcessing.h"
#include "weapons/WeaponsTypes.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/GameContract/RecordingGame.h"

#include "platform/physics/PhysicsTypes.h"

#include <algorithm>

namespace {

using namespace player_test;
using VeloranFPSRuntime::WeaponModules::BulletShell;
using VeloranFPSRuntime::WeaponModules::OverrideWeaponTransformation;
using VeloranFPSRuntime::WeaponModules::WeaponBulletShellEffect;
using VeloranFPSRuntime::WeaponModules::WeaponEffectsSystem;
using VeloranFPSRuntime::WeaponModules::WeaponRenderProcessing;
using VeloranFPSRuntime::WeaponModules::WeaponSwayEffect;

// Used for positions and for angles read as plain numbers. Angles that were turned into a rotation
// and back get the wider 1e-2.
constexpr float kTol = 1e-4f;

class WeaponViewEffectsTest : public PlayerTest {
protected:
    WeaponViewEffectsTest() {
        VeloranFPSRuntime::RegisterWeaponsTypes();
        Floor();
        player = MakePlayer<FPRigidbodyController>();
        weapon = GameObject::Create("Weapon");
        // The weapon hangs under the camera hinge and the sway hinge under the weapon. The effects
        // are checked on the hinge's local pose, which the player's own movement does not touch.
        weapon->GetTransform().SetParent(hingeTransform, false);
        swayHinge = GameObject::Create("Sway hinge");
        swayHinge->GetTransform().SetParent(&weapon->GetTransform(), false);
    }
    FPRigidbodyController* player = nullptr;
    GameObject* weapon = nullptr;
    GameObject* swayHinge = nullptr;
};

TEST_F(WeaponViewEffectsTest, SwayReachesItsTargetInOneFrameWhenTheRateAllowsAndEasesOtherwise) {
    weapon->SetActive(false);
    auto* effects = weapon->AddComponent<WeaponEffectsSystem>();
    auto sway = std::make_unique<WeaponSwayEffect>();
    sway->hinge = &swayHinge->GetTransform();
    sway->positionAmount = {0.02f, 0.03f};
    sway->rotationAmount = {4.0f, 6.0f};
    sway->smoothValue = {60.0f, 60.0f}; // x frame time = 1: all the way in one frame
    sway->positionInvert = {-1.0f, 1.0f};
    sway->rotationInvert = {1.0f, -1.0f};
    // The list takes ownership of the effect below, so this pointer is how the test still reaches
    // it. It is valid as long as the list keeps the effect.
    WeaponSwayEffect* raw = sway.get();
    effects->effects.push_back(std::move(sway));
    weapon->SetActive(true);

    receiver->FindAction("Camera Horizontal").SetSimulatedValue(1.0f);
    receiver->FindAction("Camera Vertical").SetSimulatedValue(0.5f);
    engine.RunFrames(1);
    const Vector3 p = swayHinge->GetTransform().GetLocalPosition();
    EXPECT_NEAR(p.x, -0.02f, kTol) << "H x amount.x x invert.x";
    EXPECT_NEAR(p.y, 0.015f, kTol) << "V x amount.y x invert.y";
    EXPECT_NEAR(p.z, 0.0f, kTol);
    // 0.5 x 6 x -1 = -3: the vertical input tilts about x, so the two axes swap between input and
    // angle. The horizontal one gives 1 x 4 x 1 = 4 about y.
    EXPECT_NEAR(raw->GetTargetEulerAngles().x, -3.0f, kTol) << "V x rotation.y x invert.y";
    EXPECT_NEAR(raw->GetTargetEulerAngles().y, 4.0f, kTol) << "H x rotation.x x invert.x";
    const Vector3 e = swayHinge->GetTransform().GetLocalEulerAngles();
    EXPECT_NEAR(e.y, 4.0f, 1e-2f);

    raw->smoothValue = {30.0f, 30.0f}; // half way each frame
    receiver->FindAction("Camera Horizontal").ClearSimulatedValue();
    receiver->FindAction("Camera Vertical").ClearSimulatedValue();
    engine.RunFrames(1);
    // With no input the target is zero, and half of the way from -0.02 to 0 is -0.01.
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().x, -0.01f, kTol);

    // Disabling the system freezes the hinge where it is and does not move it back to rest, so the
    // expected value stays at -0.01 despite the full input.
    weapon->GetComponent<WeaponEffectsSystem>()->SetEnabled(false);
    receiver->FindAction("Camera Horizontal").SetSimulatedValue(1.0f);
    engine.RunFrames(1);
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().x, -0.01f, kTol) << "switched off: no sway";
    receiver->FindAction("Camera Horizontal").ClearSimulatedValue();
}

TEST_F(WeaponViewEffectsTest, APresetMatchesOnlyTheWholeStateValue) {
    weapon->SetActive(false);
    auto* pose = weapon->AddComponent<OverrideWeaponTransformation>();
    pose->hinge = &swayHinge->GetTransform();
    // At 60 frames per second this rate covers the whole distance in one frame. The component and
    // the preset each carry their own rates, so both are set: the preset's for the pose, the
    // component's for the way back to rest.
    pose->positionSmooth = 60.0f;
    pose->rotationSmooth = 60.0f;
    OverrideWeaponTransformation::Preset walking;
    walking.position = {0.1f, -0.05f, 0.0f};
    walking.positionSmooth = 60.0f;
    walking.eulerAngles = {0.0f, 10.0f, 0.0f};
    walking.rotationSmooth = 60.0f;
    // The key is the state's integer value as a whole, with every flag in it.
    pose->presets.Add(static_cast<std::int32_t>(ControllerState::Walking), walking);
    weapon->SetActive(true);

    // Without a crouch duration the change of posture takes no time, so the few frames below are
    // enough.
    player->crouchDuration = 0.0f;
    Stick(0.0f, 0.6f);
    Hold("Light Walk", true);
    engine.RunFrames(3);
    ASSERT_EQ(player->GetState(), ControllerState::Walking);
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().x, 0.1f, kTol);
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalEulerAngles().y, 10.0f, 1e-2f);

    Hold("Light Walk", false);
    player->Crouch(true);
    engine.RunFrames(3);
    // The Walking flag is still set here, so a match by single flags would keep the pose. The
    // combined value is a different key and finds no preset.
    ASSERT_EQ(player->GetState(), ControllerState::Walking | ControllerState::Crouched);
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().x, 0.0f, kTol) << "no preset: back to rest";
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalEulerAngles().y, 0.0f, 1e-2f);
    Stick(0.0f, 0.0f);
}

TEST_F(WeaponViewEffectsTest, ShellsFlyAlongThePlainDirectionWhileTheirOrientationIsRandomised) {
    engine::RegisterPhysicsTypes();
    GameObject* shellTemplate = GameObject::CreateTemplate("Shell");
    // Gravity would add a downward speed and hide what the test wants to see, that the throw
    // itself has no vertical part.
    shellTemplate->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* shellKind = shellTemplate->AddComponent<BulletShell>();
    weapon->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // At identity rotation the local axes are the world's, so the shells' positions and velocities
    // can be compared with plain numbers.
    weapon->GetTransform().SetRotation(engine::Quaternion::Identity());
    auto* ejector = weapon->AddComponent<WeaponBulletShellEffect>();
    ejector->bulletShell = shellKind;
    ejector->throwPoint = {0.1f, 0.0f, 0.3f};
    // This is a second point, not a vector: less the throw point it gives (1.1 - 0.1, 0, 0.3 -
    // 0.3) = (1, 0, 0).
    ejector->throwDirection = {1.1f, 0.0f, 0.3f}; // straight to the right
    ejector->throwForce = 2.0f;

    // Each shell's orientation is read as it leaves the ejector, before its spin (the impulse torque) turns it.
    std::vector<engine::Handle<BulletShell>> thrown;
    float spreadX = 0.0f;
    for (int i = 0; i < 20; ++i) {
        ejector->ThrowShell();
        for (BulletShell* shell : GameObject::FindObjectsOfType<BulletShell>()) {
            // Earlier shells stay in the scene, so the search finds them again each round.
            // Skipping the known handles leaves the one just thrown.
            if (std::find(thrown.begin(), thrown.end(), engine::Handle<BulletShell>(shell)) != thrown.end()) continue;
            thrown.emplace_back(shell);
            EXPECT_NEAR(shell->GetTransform().GetPosition().x, 0.1f, 1e-4f) << "at the throw point";
            // The look rotation's forward is the randomised direction, turned by (180, 90, 0) afterwards.
            const Vector3 look = shell->GetTransform().GetRotation() *
                                 engine::Quaternion::Inverse(engine::Quaternion::Euler(180.0f, 90.0f, 0.0f)) *
                                 Vector3::Forward();
            // (1 + a, b, 0) with a and b in [-0.5, 0.5]: y over x stays within 1, and z is untouched.
            EXPECT_LE(std::fabs(look.y / look.x), 1.0f + 1e-3f);
            // The random part has no z component, so the orientation fans out in the plane of x
            // and y alone.
            EXPECT_NEAR(look.z, 0.0f, 1e-3f);
            // Sums the sideways parts as absolute values, so that shells leaning up and down do
            // not cancel each other out.
            spreadX += std::fabs(look.y);
        }
    }
    // Twenty throws must give twenty separate shells, which also guards the loop below against
    // passing on an empty list.
    ASSERT_EQ(thrown.size(), 20u);
    // The impulse needs a physics step before it shows as a velocity.
    engine.RunFrames(2);
    for (const auto& handle : thrown) {
        const Vector3 v = handle->GetRigidbody()->GetVelocity();
        EXPECT_NEAR(v.y, 0.0f, 1e-3f) << "the flight has no random part";
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        EXPECT_GT(v.x, 0.0f);
    }
    EXPECT_GT(spreadX, 0.1f) << "the orientations differ";
}

TEST_F(WeaponViewEffectsTest, TheCounterMotionStopsWhileTheLevelsCameraShakes) {
    auto* counter = weapon->AddComponent<WeaponRenderProcessing>();
    counter->mainCamera = &camera->GetTransform();
    counter->weaponHinge = &swayHinge->GetTransform();
    // The hinge is expected to mirror this pose: an offset of (0.01, -0.02) becomes (-0.01, 0.02),
    // and a yaw of -3 becomes 3.
    camera->GetTransform().SetLocalPosition({0.01f, -0.02f, 0.0f});
    camera->GetTransform().SetLocalEulerAngles({2.0f, -3.0f, 0.0f});
    engine.StepWithoutFixedStep();
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().x, -0.01f, kTol);
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().y, 0.02f, kTol);
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalEulerAngles().y, 3.0f, 1e-2f);

    // The recording game is handed to nobody: its construction is enough for the weapon code to
    // ask it whether the camera shakes.
    VeloranFPSRuntime::GameContract::RecordingGame game;
    game.shaking = true;
    camera->GetTransform().SetLocalPosition({0.05f, 0.0f, 0.0f});
    engine.StepWithoutFixedStep();
    // Following the new camera offset would have given -0.05. The value from before the shake
    // shows that the hinge is neither updated nor reset.
    EXPECT_NEAR(swayHinge->GetTransform().GetLocalPosition().x, -0.01f, kTol) << "keeps its last counter-motion";
}

} // namespace
