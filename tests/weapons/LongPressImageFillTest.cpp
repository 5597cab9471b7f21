// The hold-to-interact fill: it fills over the hold's duration, drains as long as it filled when released early,
// and a new hold during the drain resumes from what is left.

#include "HudTestSupport.h"

#include "weapons/Hud/LongPressImageFill.h"

#include "weapons/Pickups/AidKit.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/canvas/RectTransform.h"
#include "tests/support/InputAssets.h"

namespace weapons_test {
namespace {

using VeloranFPSRuntime::UIModules::LongPressImageFill;

class LongPressImageFillTest : public HudTest {
protected:
    LongPressImageFillTest() {
        engine::GameObject* go = engine::GameObject::Create("Prompt");
        go->AddComponent<engine::RectTransform>();
        image = go->AddComponent<engine::Image>();
        image->type = engine::ImageType::Filled;
        fill = go->AddComponent<LongPressImageFill>();
    }
    void Press(float holdDuration) {
        engine::InputAction::CallbackContext c;
        c.phase = engine::InputActionPhase::Started;
        c.interaction = engine::InputInteractionKind::Hold;
        c.holdDuration = holdDuration;
        fill->HandleHold(c);
    }
    void Release() {
        engine::InputAction::CallbackContext c;
        c.phase = engine::InputActionPhase::Canceled;
        c.interaction = engine::InputInteractionKind::Hold;
        fill->HandleHold(c);
    }
    /// Frames until the fill or drain ends (at most `limit`).
    int FramesUntilDone(int limit = 500) {
        int frames = 0;
        while (fill->IsFilling() && frames < limit) {
            engine.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    engine::Image* image = nullptr;
    LongPressImageFill* fill = nullptr;
};

TEST_F(LongPressImageFillTest, AWholeHoldFillsOverItsDurationAndStopsJustShortOfFull) {
    image->SetFillAmount(0.7f);
    fill->SetEnabled(false);
    fill->SetEnabled(true);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f); // enabling empties it
    Press(1.0f);
    const int frames = FramesUntilDone();
    EXPECT_NEAR(frames, 50, 2); // one second of 0.02 s frames
    EXPECT_GT(image->GetFillAmount(), 0.97f);
    EXPECT_LT(image->GetFillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(fill->storedTime, 0.0f);
}

TEST_F(LongPressImageFillTest, AnEarlyReleaseDrainsAsLongAsItFilledAndANewHoldResumesFromWhatIsLeft) {
    constexpr float kStep = HudTest::kFrame;
    Press(1.0f);
    engine.RunFrames(25); // half the hold
    const float held = fill->elapsedTime;
    EXPECT_NEAR(held, 0.5f, kStep);
    const float filled = image->GetFillAmount();
    Release();
    EXPECT_FLOAT_EQ(image->GetFillAmount(), filled); // the drain starts from what is shown
    engine.RunFrames(12);                            // about half of the drain
    EXPECT_NEAR(fill->storedTime, 0.25f, 2 * kStep);
    EXPECT_NEAR(image->GetFillAmount(), 0.25f, 2 * kStep);
    Press(1.0f);
    EXPECT_NEAR(image->GetFillAmount(), 0.25f, 2 * kStep); // the fill resumes from a quarter
    EXPECT_TRUE(fill->IsFilling());
    engine.RunFrames(5);
    const float resumed = fill->elapsedTime; // the quarter resumed from and the 0.1 s held since
    EXPECT_NEAR(resumed, 0.35f, 2 * kStep);
    Release();
    EXPECT_NEAR(FramesUntilDone(), resumed / kStep, 1.0f); // drains as long as the fill it undoes
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f);
    EXPECT_GE(fill->storedTime, 0.0f);
}

TEST_F(LongPressImageFillTest, PressesAndOtherPhasesStartNothing) {
    engine::InputAction::CallbackContext press;
    press.phase = engine::InputActionPhase::Started;
    fill->HandleHold(press);
    press.phase = engine::InputActionPhase::Performed;
    press.interaction = engine::InputInteractionKind::Hold;
    fill->HandleHold(press);
    EXPECT_FALSE(fill->IsFilling());
    Press(0.0f); // a zero duration ends at once
    EXPECT_FALSE(fill->IsFilling());
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f);
}

TEST_F(LongPressImageFillTest, ThePromptFollowsTheGlobalInteractHoldAndEmptiesWhenItsObjectGoesInactive) {
    // The receiver's actions, with "Interact" held for 0.5 s.
    auto asset = std::make_unique<engine::InputActionAsset>("Test");
    auto map = std::make_unique<engine::InputActionMap>("Player");
    for (const std::string& name : engine::test::ReceiverActionNames())
        map->AddAction(name == "Interact" ? std::make_unique<engine::InputAction>(
                                                name, engine::InputActionType::Button, engine::InputValueKind::Axis,
                                                engine::InputInteraction{engine::InputInteractionKind::Hold, 0.5f},
                                                std::vector<engine::InputBinding>{})
                                          : engine::test::UnboundButton(name));
    asset->AddMap(std::move(map));
    engine.GetService<engine::InputSystem>().AddAsset(std::move(asset));
    auto* receiver =
        engine::GameObject::Create("Input")->AddComponent<VeloranFPSRuntime::SystemModules::InputReceiver>();
    auto* kit = engine::GameObject::Create("Aid kit")->AddComponent<VeloranFPSRuntime::WeaponModules::AidKit>();
    fill->SetEnabled(false);
    fill->interactiveObject = kit;
    fill->SetEnabled(true);

    engine::InputAction& interact = receiver->GetInteractAction();
    interact.SetSimulatedValue(1.0f);
    engine.RunFrames(10);
    EXPECT_TRUE(fill->IsFilling());
    EXPECT_GT(image->GetFillAmount(), 0.2f);
    interact.ClearSimulatedValue();
    engine.RunFrames(1);
    const float draining = image->GetFillAmount();
    engine.RunFrames(2);
    EXPECT_LT(image->GetFillAmount(), draining); // released early: it drains

    kit->Activate(receiver->GetTransform());
    kit->Diactivate();
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f);

    // Switched off, the prompt no longer follows the input.
    engine.RunFrames(20);
    fill->SetEnabled(false);
    interact.SetSimulatedValue(1.0f);
    engine.RunFrames(5);
    EXPECT_FALSE(fill->IsFilling());
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f);
}

} // namespace
} // namespace weapons_test
