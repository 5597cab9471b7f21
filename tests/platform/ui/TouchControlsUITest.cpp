// The on-screen controls as scene objects: the shipped touch-control prefab's stick, look area and buttons feed
// the touch-control layer through the event system's pointers, and switching the rig off lets go of everything.

#include "UITestSupport.h"

#include "platform/input/KeyCode.h"
#include "platform/input/TouchControls.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchStick.h"
#include "tests/support/SourceDir.h"

#include <memory>

namespace engine::test {
namespace {

class TouchControlsUITest : public UITest {
protected:
    TouchControlsUITest() {
        RegisterPlatformTypes();
        RegisterUITypes();
    }

    /// A live copy of the shipped prefab, with the control at `keptOff` (when given) switched off in it.
    GameObject* MakeRig(const char* keptOff = nullptr) {
        assets_ = std::make_shared<AssetDatabase>(SourceDir() / "assets");
        GameObject* prefab = assets_->LoadPrefab("prefab.touchControls");
        EXPECT_NE(prefab, nullptr) << assets_->ReportOf(assets_->FileOf("prefab.touchControls")).ToString();
        if (prefab && keptOff) prefab->GetTransform().Find(keptOff)->GetGameObject().SetActive(false);
        return prefab ? GameObject::Instantiate(*prefab) : nullptr;
    }
    Vector2 CentreOf(GameObject& rig, const std::string& path) {
        Transform* t = rig.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? ScreenCentre(*t->GetGameObject().GetComponent<RectTransform>()) : Vector2{};
    }
    /// Feeds a pointer change and runs two frames: one processes it, the next latches what it wrote.
    void Pointer(int id, Vector2 at, std::optional<bool> down = std::nullopt) {
        Events().SetPointerPosition(at, id);
        if (down) Events().SetPointerButton(PointerButton::Left, *down, id);
        engine.RunFrames(2);
    }
    TouchControls& Touch() { return engine.GetService<TouchControls>(); }

    std::shared_ptr<AssetDatabase> assets_;
};

TEST_F(TouchControlsUITest, ButtonsStickAndLookAreaFeedTheTouchLayer) {
    Touch().SetTouchScreen(true);
    GameObject* rig = MakeRig();
    ASSERT_NE(rig, nullptr);
    engine.RunFrames(1);
    EXPECT_TRUE(Touch().HasSceneControls());
    // The weapon keys read 1, 2, 3 from left to right.
    EXPECT_LT(CentreOf(*rig, "Weapon1").x, CentreOf(*rig, "Weapon2").x);
    EXPECT_LT(CentreOf(*rig, "Weapon2").x, CentreOf(*rig, "Weapon3").x);

    // Every button the phone player needs is there and reports its key or virtual button.
    struct Case {
        const char* object;
        const char* button; // virtual button, or nullptr for a key
        KeyCode key;
    };
    const Case cases[] = {
        {"Fire", nullptr, KeyCode::M},
        {"Jump", "Jump", KeyCode::None},
        {"Crouch", "Crouch", KeyCode::None},
        {"Zoom", "Zoom", KeyCode::None},
        {"Reload", "Reload", KeyCode::None},
        {"Grab", "Grab", KeyCode::None},
        {"Throw", "Throw", KeyCode::None},
        {"Interact", "Interact", KeyCode::None},
        {"Adrenaline", "Adrenaline", KeyCode::None},
        {"FireMode", "FireMode", KeyCode::None},
        {"Weapon1", nullptr, KeyCode::Digit1},
        {"Weapon2", nullptr, KeyCode::Digit2},
        {"Weapon3", nullptr, KeyCode::Digit3},
    };
    for (const Case& c : cases) {
        const Vector2 at = CentreOf(*rig, c.object);
        auto held = [&] { return c.button ? Touch().GetButton(c.button) : Touch().GetKey(c.key); };
        Pointer(0, at, true);
        EXPECT_TRUE(held()) << c.object << " pressed";
        Pointer(0, at, false);
        EXPECT_FALSE(held()) << c.object << " released";
    }

    // The stick: half the radius to the right and a full radius up (clamped to the unit circle).
    const Vector2 stick = CentreOf(*rig, "Stick");
    const float radius = rig->GetTransform().Find("Stick")->GetGameObject().GetComponent<TouchStick>()->radius;
    Pointer(1, stick, true);
    Pointer(1, stick + Vector2(radius * 0.5f, 0.0f));
    EXPECT_NEAR(Touch().GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Touch().GetAxis("Hozrizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Touch().GetAxis("Vertical"), 0.0f, 1e-4f);
    Pointer(1, stick + Vector2(0.0f, radius * 3.0f));
    EXPECT_NEAR(Touch().GetAxis("Vertical"), 1.0f, 1e-4f);

    // Meanwhile a second finger looks around on the right half.
    const Vector2 look{1280.0f * 0.6f, 720.0f * 0.9f};
    Pointer(2, look, true);
    Pointer(2, look + Vector2(30.0f, -10.0f));
    EXPECT_NEAR(Touch().GetAxis("Mouse X"), 3.0f, 1e-4f);
    EXPECT_NEAR(Touch().GetAxis("Mouse Y"), -1.0f, 1e-4f);
    engine.RunFrames(2);
    EXPECT_EQ(Touch().GetAxis("Mouse X"), 0.0f) << "a still finger does not keep turning";
    EXPECT_NEAR(Touch().GetAxis("Vertical"), 1.0f, 1e-4f) << "the stick is still held";

    // Hiding the rig lets go of everything and gives the window's overlay back.
    Pointer(0, CentreOf(*rig, "Fire"), true);
    ASSERT_TRUE(Touch().GetKey(KeyCode::M));
    rig->SetActive(false);
    engine.RunFrames(1);
    EXPECT_FALSE(Touch().HasSceneControls());
    EXPECT_FALSE(Touch().GetKey(KeyCode::M));
    EXPECT_EQ(Touch().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Touch().GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsUITest, TheRigStaysOutOfSightUntilTheDeviceHasATouchScreenOrAFingerTouchesIt) {
    struct Case {
        const char* what;
        bool touchScreen;
        bool tap;
        bool shown;
    };
    const Case cases[] = {
        {"a touch screen", true, false, true},
        {"a desktop", false, false, false},
        {"a desktop tapped", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local(EngineConfig{true, 1.0f / 60.0f, 1}); // a touch layer that has seen no finger yet
        TouchControls& touch = local.GetService<TouchControls>();
        touch.SetTouchScreen(c.touchScreen);
        // The game keeps one button off; showing the rest leaves it off.
        GameObject* rig = MakeRig("Adrenaline");
        ASSERT_NE(rig, nullptr);
        const GameObject& adrenaline = rig->GetTransform().Find("Adrenaline")->GetGameObject();
        local.RunFrames(2);
        if (c.tap) {
            ASSERT_FALSE(touch.HasSceneControls()) << "hidden before the tap";
            touch.BeginTouch(0, {10.0f, 10.0f});
            local.RunFrames(2);
        }
        EXPECT_EQ(touch.HasSceneControls(), c.shown);
        EXPECT_EQ(rig->GetTransform().Find("Fire")->GetGameObject().GetActiveSelf(), c.shown);
        EXPECT_EQ(rig->GetTransform().Find("Stick")->GetGameObject().GetActiveSelf(), c.shown);
        EXPECT_FALSE(adrenaline.GetActiveSelf());
        assets_.reset(); // its prefab belongs to this engine
    }
}

TEST_F(TouchControlsUITest, AKeyThatNamesNoKeyIsReportedNotPressed) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Odd", Centered({0, 0}, {100, 100}));
    rt.GetGameObject().AddComponent<Image>();
    auto* button = rt.GetGameObject().AddComponent<TouchButton>();
    button->key = "Mq";
    Pointer(0, ScreenCentre(rt), true);
    EXPECT_TRUE(button->IsPressed());
    ASSERT_FALSE(log.Messages(LogType::Error).empty());
    EXPECT_NE(log.Messages(LogType::Error)[0].find("key 'Mq' is not a key name"), std::string::npos);
}

} // namespace
} // namespace engine::test
