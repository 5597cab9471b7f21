/*
 * Checks hold interactions, which are performed only after a set time, and what enabling and
 * disabling do to actions under way. The hold tests count frames of 1/60 s and compare the frame
 * number of every phase. The enable tests switch parts of one asset off and on at three levels:
 * action, map and whole asset. Recorded lines carry no action name, so the phases of several
 * actions end up in one shared list.
 */
#include "InputTestSupport.h"

#include <functional>

namespace engine::test {
namespace {

class HoldTest : public InputTest {};

// A hold is performed in the first frame that starts at or after its duration: 0.5 s is 30 frames,
// which gives frame 31, and 0.1 s is 6 frames, which gives frame 7. A release in that very frame
// wins, so Canceled comes without Performed.
TEST_F(HoldTest, HoldStartsOnPressPerformsAfterItsDurationAndCancelsOnRelease) {
    // The key goes down before frame 1; frame k starts (k - 1) frames of 1/60 s after the press.
    const struct {
        const char* name;
        double seconds;
        int releaseFrame;
        std::vector<std::string> expected;
    } cases[] = {
        {"released early", 0.5, 10, {"1 Started", "10 Canceled"}},
        {"released in the frame it would have been performed", 0.5, 31, {"1 Started", "31 Canceled"}},
        {"held past the duration", 0.5, 40, {"1 Started", "31 Performed", "40 Canceled"}},
        {"a short hold", 0.1, 20, {"1 Started", "7 Performed", "20 Canceled"}},
        {"a hold of one frame", 1.0 / 60.0, 3, {"1 Started", "2 Performed", "3 Canceled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case starts the frame count again, so the expected frame numbers can be
        // absolute.
        Engine fresh{EngineConfig{true, 1.0f / 60.0f, 1}};
        char seconds[32];
        // Nine significant digits carry a float through text without loss, so holdDuration can be
        // compared with c.seconds below.
        std::snprintf(seconds, sizeof seconds, "%.9g", c.seconds);
        auto& devicesHere = fresh.GetService<InputDevices>();
        InputActionAsset& asset = fresh.GetService<InputSystem>().AddAsset(InputActionAsset::Parse(
            R"({"name": "P", "maps": [{"name": "P", "actions": [{"name": "Toss Weapon", "type": "Button",
                "interaction": {"type": "hold", "duration": )" +
                std::string(seconds) + R"(}, "bindings": [{"path": "keyboard/G"}]}]}]})",
            "hold.inputactions.json"));
        // A parsed asset starts disabled and would send nothing without this call.
        asset.Enable();
        InputAction& toss = *asset.FindAction("Toss Weapon", true);
        std::vector<std::string> got;
        std::vector<InputAction::CallbackContext> contexts;
        const auto add = [&](const InputAction::CallbackContext& ctx) {
            got.push_back(std::to_string(fresh.GetTime().frameCount) + " " +
                          std::string(InputActionPhaseName(ctx.phase)));
            contexts.push_back(ctx);
        };
        toss.started.Add(add);
        toss.performed.Add(add);
        toss.canceled.Add(add);
        devicesHere.SetKey(KeyCode::G, true);
        // Runs two frames past the release to show that nothing follows Canceled.
        for (int frame = 1; frame <= c.releaseFrame + 2; ++frame) {
            if (frame == c.releaseFrame) devicesHere.SetKey(KeyCode::G, false);
            fresh.Frame();
            EXPECT_EQ(toss.IsPressed(), frame < c.releaseFrame) << "frame " << frame;
        }
        EXPECT_EQ(got, c.expected);
        for (const auto& ctx : contexts) {
            EXPECT_EQ(ctx.interaction, InputInteractionKind::Hold);
            EXPECT_FLOAT_EQ(ctx.holdDuration, static_cast<float>(c.seconds)) << "readable in every phase";
        }
        // Three phases mean the hold was completed, so contexts[1] is Performed. The 1e-6 allows
        // for rounding in the summed frame times.
        if (c.expected.size() == 3) {
            EXPECT_GE(contexts[1].duration + 1e-6, c.seconds) << "performed once the duration has passed";
            EXPECT_LT(contexts[1].duration, c.seconds + 1.0 / 60.0) << "and not a frame later";
            EXPECT_EQ(contexts[1].ReadValue<float>(), 1.0f);
        }
    }
}

// 0.05 s is 3 frames, so the press in frame 1 is performed in frame 4 and the one in frame 12 in
// frame 15. Holding on until frame 10 sends no second Performed; that takes a new press.
TEST_F(HoldTest, HoldIsPerformedOncePerPress) {
    InputAction& toss = AddAction(R"({"name": "Toss", "type": "Button", "interaction": {"type": "hold",
        "duration": 0.05}, "bindings": [{"path": "gamepad/west"}]})");
    Record(toss);
    devices.SetGamepadButton(GamepadButton::West, true);
    engine.RunFrames(10);
    devices.SetGamepadButton(GamepadButton::West, false);
    engine.Frame();
    devices.SetGamepadButton(GamepadButton::West, true);
    engine.RunFrames(5);
    EXPECT_EQ(TakePhases(), (std::vector<std::string>{"1 Started 1", "4 Performed 1", "11 Canceled 0", "12 Started 1",
                                                      "15 Performed 1"}));
    EXPECT_FALSE(toss.Triggered()) << "performed was sent frames ago";
    // The phase stays Performed for as long as the button is held, even though Triggered() is
    // false again.
    EXPECT_EQ(toss.Phase(), InputActionPhase::Performed);
}

class EnableTest : public InputTest {
protected:
    InputActionAsset* asset = nullptr;
    InputAction* jump = nullptr;
    InputAction* move = nullptr;
    InputAction* back = nullptr;

    // The tests press keys without calling Enable(), so they count on AddAsset() to leave the
    // asset enabled. Jump and Move share a map and Back has its own, which tells the three levels
    // apart.
    void SetUp() override {
        asset = &AddAsset(R"({"name": "Game", "maps": [
            {"name": "Player", "actions": [
                {"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]},
                {"name": "Move", "type": "Value", "bindings": [{"path": "gamepad/leftStick/x"}]}]},
            {"name": "Menu", "actions": [
                {"name": "Back", "type": "Button", "bindings": [{"path": "keyboard/Escape"}]}]}]})");
        jump = asset->FindAction("Jump", true);
        move = asset->FindAction("Move", true);
        back = asset->FindAction("Back", true);
        Record(*jump);
        Record(*move);
        Record(*back);
    }
};

TEST_F(EnableTest, LoadedActionsStartDisabled) {
    auto fresh = InputActionAsset::Parse(R"({"name": "A", "maps": [{"name": "M", "actions": [
        {"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]}]}]})",
                                         "a.inputactions.json");
    EXPECT_FALSE(fresh->IsEnabled());
    EXPECT_EQ(fresh->FindAction("Jump")->Phase(), InputActionPhase::Disabled);
}

TEST_F(EnableTest, DisablingCancelsWhatIsUnderWayAndSilencesTheAction) {
    const struct {
        const char* scope;
        std::function<void(InputActionAsset&)> disable, enable;
        // moveStaysEnabled also gives the expected state of the Player map: with Jump alone
        // disabled, Move keeps the map enabled.
        bool moveStaysEnabled, backStaysEnabled;
    } cases[] = {
        {"action", [](InputActionAsset& a) { a.FindAction("Player/Jump")->Disable(); },
         [](InputActionAsset& a) { a.FindAction("Player/Jump")->Enable(); }, true, true},
        {"map", [](InputActionAsset& a) { a.FindActionMap("Player")->Disable(); },
         [](InputActionAsset& a) { a.FindActionMap("Player")->Enable(); }, false, true},
        {"asset", [](InputActionAsset& a) { a.Disable(); }, [](InputActionAsset& a) { a.Enable(); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        devices.SetKey(KeyCode::Space, true);
        engine.Frame();
        // Frame numbers run on through the cases, so the expected lines are built from the current
        // count. Disabling runs no frame, and its Canceled must carry this same number.
        const std::string f = std::to_string(engine.GetTime().frameCount);
        EXPECT_EQ(TakePhases(), (std::vector<std::string>{f + " Started 1", f + " Performed 1"}));

        c.disable(*asset);
        EXPECT_EQ(TakePhases(), (std::vector<std::string>{f + " Canceled 0"})) << "canceled at once";
        EXPECT_FALSE(jump->IsEnabled());
        EXPECT_EQ(jump->Phase(), InputActionPhase::Disabled);
        EXPECT_EQ(jump->ReadValue<float>(), 0.0f);
        EXPECT_FALSE(jump->IsPressed());
        // The press happened in this very frame, yet a disabled action no longer reports it.
        EXPECT_FALSE(jump->WasPressedThisFrame());
        EXPECT_FALSE(jump->Triggered());
        EXPECT_EQ(move->IsEnabled(), c.moveStaysEnabled);
        EXPECT_EQ(back->IsEnabled(), c.backStaysEnabled);
        EXPECT_EQ(asset->FindActionMap("Player")->IsEnabled(), c.moveStaysEnabled);

        // A disabled action ignores its controls: releasing, pressing and moving send nothing.
        devices.SetKey(KeyCode::Space, false);
        engine.Frame();
        devices.SetKey(KeyCode::Space, true);
        // Moved only when Move is disabled too; an enabled Move would send its own phases and the
        // list below would not be empty.
        if (!c.moveStaysEnabled) devices.SetStick(GamepadStick::Left, {1.0f, 0.0f});
        engine.Frame();
        EXPECT_EQ(TakePhases(), std::vector<std::string>{});
        EXPECT_EQ(jump->ReadValue<float>(), 0.0f);
        c.disable(*asset);
        EXPECT_EQ(TakePhases(), std::vector<std::string>{}) << "disabling twice sends nothing";

        c.enable(*asset);
        engine.Frame();
        const std::string g = std::to_string(engine.GetTime().frameCount);
        std::vector<std::string> expected{g + " Started 1", g + " Performed 1"};
        // Here the stick is held as well as the key, so Jump and Move both start again with value
        // 1, which gives two identical pairs.
        if (!c.moveStaysEnabled) expected.insert(expected.end(), {g + " Started 1", g + " Performed 1"});
        EXPECT_EQ(TakePhases(), expected) << "re-enabled, what is held starts again";

        // Lets go of everything and drops the Canceled lines, so the next level starts at rest
        // with all actions enabled.
        devices.SetKey(KeyCode::Space, false);
        devices.SetStick(GamepadStick::Left, {0.0f, 0.0f});
        engine.Frame();
        asset->Enable();
        TakePhases();
    }
}

// No frame runs between the first one and Disable(), so Canceled still bears frame 1, and its
// value is 0, not the last -0.5.
TEST_F(EnableTest, DisablingAValueActionUnderWayCancelsIt) {
    devices.SetStick(GamepadStick::Left, {-0.5f, 0.0f});
    engine.Frame();
    TakePhases();
    move->Disable();
    EXPECT_EQ(TakePhases(), (std::vector<std::string>{"1 Canceled 0"}));
    back->Disable(); // not under way: nothing to cancel
    EXPECT_EQ(TakePhases(), std::vector<std::string>{});
}

} // namespace
} // namespace engine::test
