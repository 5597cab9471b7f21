// The shipped player weapon inventory draws the chosen rifle at level start: the rifle goes into "Rifle Key", the
// start key draws it, and the weapon camera paints the first-person arms and rifle over the world, even with a wall
// closer to the eye than the muzzle: held in the lower right, with the hands on it, clear of the crosshair. A reload
// plays the arms' reload clip: the gun dips with the right hand on its grip while the left hand leaves the fore-end.
// The picture is kept in the temporary folder (tess_first_person_rifle.png) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Inventory/WeaponInventorySystem.h"
#include "weapons/WeaponsTypes.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/LayerNames.h"
#include "platform/input/InputSystem.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/serialization/AssetDatabase.h"

#include <filesystem>

namespace engine::test {
namespace {

using VeloranFPSRuntime::InventoryModules::WeaponInventorySystem;

class FirstPersonViewPictureTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        VeloranFPSRuntime::RegisterWeaponsTypes();
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterModelTypes();
        RegisterAudioTypes();
        RegisterAnimationTypes();
        AudioClip::SetAssetsFolder(AssetsDir());
        ModelLibrary::SetAssetsFolder(AssetsDir());
        AnimationAssetLoader::SetAssetsFolder(AssetsDir());
        LayerNames::Load(AssetsDir() + "/layers.json");
        InputActionAsset& actions = engine.GetService<InputSystem>().LoadAsset(std::filesystem::path(AssetsDir()) /
                                                                               "input/Player.inputactions.json");
        GameObject* input = GameObject::Create("Input");
        input->SetActive(false);
        input->AddComponent<VeloranFPSRuntime::SystemModules::InputReceiver>()->inputActions =
            VeloranFPSRuntime::SystemModules::InputActionsReference(actions);
        input->SetActive(true);
    }
    void TearDown() override {
        AudioClip::SetAssetsFolder({});
        ModelLibrary::SetAssetsFolder({});
        AnimationAssetLoader::SetAssetsFolder({});
    }

    std::shared_ptr<AssetDatabase> assets = std::make_shared<AssetDatabase>(AssetsDir());
};

TEST_F(FirstPersonViewPictureTest, TheChosenRifleIsDrawnOverTheWorldAtLevelStart) {
    constexpr int kWeaponLayer = 22;
    // The world: a floor, and a grey wall 0.45 m in front of the eye, nearer than the rifle's muzzle.
    Camera* eye = MakeCamera({0.0f, 1.6f, 0.0f}, {0.0f, 1.6f, 1.0f});
    eye->cullingMask = ~(1u << kWeaponLayer);
    MakeSun({50.0f, 30.0f, 0.0f});
    MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
    MeshRenderer* wall = MakePrimitive(PrimitiveType::Cube, {0.0f, 1.6f, 0.5f}, Color(0.8f, 0.8f, 0.8f, 1.0f), "Wall");
    wall->GetTransform().SetLocalScale({4.0f, 4.0f, 0.1f});

    GameObject* templ = assets->LoadPrefab("prefab.player.weaponInventory");
    ASSERT_NE(templ, nullptr);
    for (const auto& m : log.Messages(LogType::Warning))
        ADD_FAILURE() << m;
    GameObject* rig = GameObject::Instantiate(*templ, &eye->GetTransform());
    rig->GetTransform().SetLocalPosition(Vector3::Zero());
    rig->GetTransform().SetLocalRotation(Quaternion::Identity());
    auto* inventory = rig->GetComponent<WeaponInventorySystem>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->GetEquippedWeapon(), nullptr) << "the chosen weapon was read from the shared record";

    engine.RunFrames(40); // the start key draws it; 0.35 s of select time
    ASSERT_NE(inventory->GetEquippedItem(), nullptr);
    EXPECT_EQ(inventory->GetEquippedItem()->GetItemName(), "Rifle");
    EXPECT_EQ(inventory->GetLastUsedInputKey(), "Rifle Key");
    engine.RunFrames(20);
    const std::filesystem::path picture = std::filesystem::temp_directory_path() / "tess_first_person_rifle.png";
    ASSERT_TRUE(Backend().Screenshot(picture.string())) << LastError();
    const FrameImage frame = Backend().ReadFrame();

    // The wall fills the top-left corner; the arms (olive sleeves) and the dark rifle show in the lower half.
    const auto wallGrey = [](Color32 c) { return Greyish(c) && c.r > 100; };
    EXPECT_GT(Count(frame, 0, kHeight - 40, 60, kHeight, wallGrey), 60 * 40 * 9 / 10) << "the world is drawn";
    const auto sleeve = [](Color32 c) { return c.g > c.b + 15 && c.r > c.b && !Greyish(c); };
    const auto dark = [](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    const int sleeves = Count(frame, 0, 0, kWidth, kHeight / 2, sleeve);
    const int metal = Count(frame, 0, 0, kWidth, kHeight / 2, dark);
    EXPECT_GT(sleeves, 400) << "the arms are drawn over the wall";
    EXPECT_GT(metal, 300) << "the rifle is drawn over the wall";
    // The rifle sits right of the centre, and the hands (skin) show beside its dark metal, not below the view.
    EXPECT_GT(Count(frame, kWidth / 2, 0, kWidth, kHeight / 2, dark), 4 * Count(frame, 0, 0, kWidth / 2, kHeight, dark))
        << "the rifle is held in the lower right";
    const auto skin = [](Color32 c) { return c.r > 150 && c.r > c.g + 25 && c.g > c.b + 15; };
    EXPECT_GT(Count(frame, kWidth / 2, kHeight / 8, kWidth, kHeight / 2, skin), 150) << "the hands are on the rifle";
    // Nothing of the arms or the rifle reaches the crosshair: the wall shows all round the screen centre.
    EXPECT_EQ(Count(frame, kWidth / 2 - 30, kHeight / 2 - 30, kWidth / 2 + 30, kHeight / 2 + 30, wallGrey), 60 * 60)
        << "the view's centre is clear";

    // The reload: the rifle's own animator plays the clip, the gun and the right hand go down together and the left
    // hand comes off the gun.
    auto* reload = rig->GetComponentInChildren<VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem>();
    ASSERT_NE(reload, nullptr) << "the rifle in hand";
    Transform& gun = reload->GetTransform();
    Transform* rifle = gun.Find("Arms/Rifle");
    Transform* rightHand = gun.Find("Arms/RightUpperArm/RightLowerArm/RightHand");
    Transform* leftHand = gun.Find("Arms/LeftUpperArm/LeftLowerArm/LeftHand");
    ASSERT_TRUE(rifle && rightHand && leftHand) << "the arms model's nodes";
    // The hands where the rifle's own frame sees them.
    const auto held = [&](const Transform* hand) { return rifle->InverseTransformPoint(hand->GetPosition()); };
    const Vector3 rifleAt = rifle->GetPosition(), grip = held(rightHand), foreEnd = held(leftHand);
    reload->SetAmmoCount(10);
    reload->RequestReload();
    engine.RunFrames(45); // 0.75 s: the clip's hold, stretched over the reload
    auto* animator = gun.GetGameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Reload"));
    EXPECT_LT(rifle->GetPosition().y, rifleAt.y - 0.02f) << "the gun dips";
    EXPECT_LT(Vector3::Distance(held(rightHand), grip), 0.002f) << "the right hand stays on the grip";
    EXPECT_GT(Vector3::Distance(held(leftHand), foreEnd), 0.05f) << "the left hand leaves the fore-end";
    for (const auto& m : log.Messages(LogType::Error))
        ADD_FAILURE() << m;
}

} // namespace
} // namespace engine::test
