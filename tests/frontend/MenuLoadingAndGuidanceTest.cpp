// The loading screen's progress and the first game's guidance: arrow, steps, completion, and a menu without a
// guidance manager.

#include "MenuFixture.h"

#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Menu/OnBoardingButton.h"
#include "frontend/Menu/OnBoardingManager.h"
#include "frontend/Menu/SceneFlowController.h"
#include "frontend/Menu/UIManager.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Scene.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <utility>

namespace Quorvane::test {
namespace {

using engine::GameObject;

/// A scene whose preparation reports the given fractions, one per frame, and then ends.
class SteppedSource final : public engine::SceneSource {
public:
    explicit SteppedSource(std::vector<float> steps) : steps_(std::move(steps)) {}
    // Returning false means the preparation is still going on. With the steps 0 and 0.5, two calls
    // report a fraction and the third returns true without touching the progress.
    bool Prepare(float& progress) override {
        if (next_ >= steps_.size()) return true;
        progress = steps_[next_++];
        return false;
    }
    void Build(engine::Scene&) override { GameObject::Create("Gameplay root"); }

private:
    std::vector<float> steps_;
    std::size_t next_ = 0;
};

class LoadingScreenTest : public MenuTest {};

TEST_F(LoadingScreenTest, TheBarAndTextFollowTheLoadUntilTheSceneReplacesTheMenu) {
    auto& scenes = engine.GetSceneManager();
    scenes.AddScene("Menu", std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
    scenes.AddScene("Gameplay", std::make_shared<SteppedSource>(std::vector<float>{0.0f, 0.5f}));
    // The menu becomes the active scene before the loading screen is built, so the screen belongs
    // to it and disappears when the gameplay scene takes over.
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));

    auto* bar = MakeUiObject("Bar")->AddComponent<engine::Image>();
    auto* text = MakeUiObject("Percent")->AddComponent<engine::Text>();
    GameObject* screen = GameObject::Create("Loading");
    // Kept off until the scene name, the bar and the text are set, so the component does not start
    // with unset fields.
    screen->SetActive(false);
    auto* loader = screen->AddComponent<SceneFlowController>();
    loader->sceneName = "Gameplay";
    loader->LoadingBar = bar;
    loader->loadingPercentageTxt = text;
    screen->SetActive(true);

    // What the screen shows each frame while the menu lives, read when the frame is drawn (the scene changes at
    // the frame's end): (fill, text).
    const engine::Handle<SceneFlowController> live(loader);
    // The hook may still run after the menu's objects are destroyed, so it reaches them through
    // handles and not through the raw pointers.
    const engine::Handle<engine::Image> liveBar(bar);
    const engine::Handle<engine::Text> liveText(text);
    std::vector<std::pair<float, std::string>> shown;
    const engine::Engine::HookId watch = engine.AddHook(engine::FrameStage::Render, [&] {
        // Skips the frames before the load has begun and those after the screen is gone.
        if (!live.Get() || !live->asyncOpration || !liveText.Get()) return;
        // A new entry is stored only when the text changes, so several frames at the same
        // percentage count once and the result doesn't depend on how long each stage lasts.
        if (shown.empty() || shown.back().second != liveText->GetText())
            shown.emplace_back(liveBar->GetFillAmount(), liveText->GetText());
    });
    // The limit of 40 frames makes a load that never finishes fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 40 && live.Get(); ++frame)
        engine.RunFrames(1);
    // The hook holds references to local variables, so it has to go before they do.
    engine.RemoveHook(watch);
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Gameplay");
    EXPECT_NE(GameObject::Find("Gameplay root"), nullptr);
    // Load progress 0, 0.45 (preparing half done) and 0.9 (prepared, waiting for activation).
    const std::vector<std::pair<float, std::string>> expected{{0.0f, "0%"}, {0.5f, "50%"}, {1.0f, "100%"}};
    // The screen divides the load progress by 0.9, so 0.45 shows as 0.5 and 0.9 as a full bar,
    // although the scene is not active yet at that point.
    EXPECT_EQ(shown, expected);
}

TEST_F(LoadingScreenTest, AnUnknownSceneIsReportedAndTheScreenStays) {
    GameObject* screen = GameObject::Create("Loading");
    // The object is already active when the name is set, so the load has to pick the name up
    // later, during the frames run below.
    screen->AddComponent<SceneFlowController>()->sceneName = "Nowhere";
    engine.RunFrames(10);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nowhere"));
    EXPECT_NE(GameObject::Find("Loading"), nullptr);
}

// ---------------------------------------------------------------- guidance

class GuidanceTest : public MenuTest {
protected:
    GuidanceTest() {
        // A step's position in this list is the number a button refers to, so the valid steps are
        // 0 to 3, and none is done yet.
        for (const char* name : {"Claim", "Play", "Mode", "Level"})
            steps.OnBoarding.push_back(PanelData{name, Panels::None, false});
    }

    /// The guidance manager with its arrow template.
    OnBoardingManager* MakeManager(const std::string& name = "Guidance") {
        GameObject* go = GameObject::Create(name);
        // The object stays off while its arrow and step list are set, because the manager uses
        // both as soon as it wakes.
        go->SetActive(false);
        auto* manager = go->AddComponent<OnBoardingManager>();
        // Each manager gets a template of its own, so after a second call this field no longer
        // points to the first one's template.
        arrowTemplate = MakeUiObject("Arrow");
        arrowTemplate->SetActive(false);
        manager->arrow = &arrowTemplate->GetTransform();
        // The reference points at the fixture's own object, so what the manager and the buttons
        // change can be read straight from it.
        manager->menuOnBoarding = engine::AssetRef<MenuOnBoarding>(&steps);
        go->SetActive(true);
        return manager;
    }
    /// A guided button for `step`.
    OnBoardingButton* MakeButton(std::int32_t step, bool last = false) {
        auto* button = MakeUiObject("Button " + std::to_string(step))->AddComponent<OnBoardingButton>();
        // Set after the component was added to an active object. This is early enough because the
        // button waits 0.1 s before it acts.
        button->onBoardingID = step;
        // Gives each step a different offset: 10 for step 0, 20 for step 1 and 30 for step 2, so
        // the arrow's position tells which button placed it.
        button->XOffset = 10.0f * static_cast<float>(step + 1);
        button->YOffset = -5.0f;
        button->lastObject = last;
        return button;
    }
    /// Runs past the buttons' 0.1 s.
    void Settle() { engine.RunFrames(10); }

    // The parent alone is not enough, as an arrow can hang under a button and be hidden, so its
    // own active flag is checked as well.
    static bool ArrowOn(const OnBoardingManager& m, const OnBoardingButton& b) {
        const engine::Transform* arrow = m.arrow.Get();
        return arrow && arrow->GetParent() == &b.GetTransform() && arrow->GetGameObject().GetActiveSelf();
    }
    // Collects the done flags in step order, so one comparison covers the whole list.
    static std::vector<bool> Done(const MenuOnBoarding& s) {
        std::vector<bool> done;
        for (const PanelData& p : s.OnBoarding)
            done.push_back(p.isClicked);
        return done;
    }

    MenuOnBoarding steps;
    GameObject* arrowTemplate = nullptr; ///< the last manager's
};

TEST_F(GuidanceTest, TheArrowMovesFromButtonToButtonUntilTheLastOneEndsTheGuidance) {
    // Set beforehand to show that a starting manager clears it, which is checked before any frame
    // has run.
    steps.IsScreenFlowCompleted = true;
    OnBoardingManager* manager = MakeManager();
    EXPECT_FALSE(steps.IsScreenFlowCompleted);
    const engine::Handle<GameObject> managerObject(&manager->GetGameObject());
    auto* relay = GameObject::Create("Analytics")->AddComponent<GameAnalytics>();
    // Differs from the type expected after the press, so the change can be seen.
    relay->currentEventType = EventSendType::Both;
    OnBoardingButton* play = MakeButton(0);
    Settle();

    // The template was replaced by a live copy, now on the first button at its offsets.
    ASSERT_TRUE(ArrowOn(*manager, *play));
    EXPECT_NE(manager->arrow.Get(), &arrowTemplate->GetTransform());
    const auto* rect = manager->arrow->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->GetAnchoredPosition(), (engine::Vector2{10.0f, -5.0f}));

    // Completing the step hides the arrow, returns it to the manager and moves the counter from 0
    // to 1.
    play->ShiftOnBoarding();
    EXPECT_FALSE(manager->arrow->GetGameObject().GetActiveSelf());
    EXPECT_EQ(manager->arrow->GetParent(), &manager->GetTransform());
    EXPECT_EQ(steps.ProgressCounter, 1);
    EXPECT_EQ(relay->currentEventType, EventSendType::EngineAnalytics); // reported with send type 0
    play->ShiftOnBoarding();                                            // its step is done: nothing
    EXPECT_EQ(steps.ProgressCounter, 1);

    OnBoardingButton* mode = MakeButton(1);
    OnBoardingButton* level = MakeButton(2, true);
    // Both buttons start within the same wait and each takes the arrow, so the later one ends up
    // with it.
    Settle();
    EXPECT_TRUE(ArrowOn(*manager, *level)); // the last button to start holds the arrow
    // This press counts although the arrow is on the other button: what matters is whether the
    // button's own step is done, not where the arrow points.
    mode->ShiftOnBoarding();
    level->ShiftOnBoarding();
    // The destruction started by the last button takes effect within this frame.
    engine.RunFrames(1);

    // The last step destroyed the manager; steps 0 and 1 stay done, later steps are cleared for the next run.
    EXPECT_EQ(managerObject.Get(), nullptr);
    EXPECT_TRUE(steps.IsTutorialCompleted);
    // Three presses counted, one for each of the steps 0, 1 and 2; the repeated press on the first
    // button did not.
    EXPECT_EQ(steps.ProgressCounter, 3);
    EXPECT_EQ(Done(steps), (std::vector<bool>{true, true, false, false}));

    // From now on guided buttons remove their guidance.
    OnBoardingButton* later = MakeButton(3);
    // The handle watches the component and not its object, because it is the guidance on the
    // button that gets removed.
    const engine::Handle<OnBoardingButton> laterHandle(later);
    Settle();
    EXPECT_EQ(laterHandle.Get(), nullptr);
}

TEST_F(GuidanceTest, AButtonWhoseStepIsDoneShowsNoArrowAndIgnoresPresses) {
    // Marked before the manager and the button exist, as it would be when an earlier run had
    // already done this step.
    steps.OnBoarding[0].isClicked = true;
    OnBoardingManager* manager = MakeManager();
    OnBoardingButton* done = MakeButton(0);
    Settle();
    // The manager still made its live copy, but the button did not claim it, so it stays hidden.
    EXPECT_FALSE(manager->arrow->GetGameObject().GetActiveSelf());
    done->ShiftOnBoarding();
    EXPECT_EQ(steps.ProgressCounter, 0);
    EXPECT_EQ(Done(steps), (std::vector<bool>{true, false, false, false}));
}

TEST_F(GuidanceTest, ASecondManagerGoesWithoutEndingTheGuidance) {
    OnBoardingManager* first = MakeManager();
    // Both managers share the same step list, so anything the second one did to the list on its
    // way out would show in the first one's guidance.
    OnBoardingManager* second = MakeManager("Guidance 2");
    const engine::Handle<GameObject> secondObject(&second->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(OnBoardingManager::instance.Get().Get(), first);
    EXPECT_EQ(secondObject.Get(), nullptr);
    EXPECT_FALSE(steps.IsTutorialCompleted); // the duplicate's going does not end the guidance
}

TEST_F(GuidanceTest, ACompletedGuidanceMakesNoArrowAndItsButtonsDropTheirGuidance) {
    // Has to be set before the manager wakes, since that is when it decides whether to make the
    // live arrow.
    steps.IsTutorialCompleted = true;
    OnBoardingManager* manager = MakeManager();
    const engine::Handle<OnBoardingButton> button(MakeButton(0));
    Settle();
    EXPECT_EQ(manager->arrow.Get(), &arrowTemplate->GetTransform()); // no live copy was made
    EXPECT_EQ(button.Get(), nullptr);
    EXPECT_FALSE(arrowTemplate->GetActiveSelf());
}

TEST_F(GuidanceTest, WithoutAManagerButtonsDropTheirGuidanceAndTheMenuStillOpens) {
    engine::Preferences::SetInt(PreferenceKeys::FirstGame, 0);
    const engine::Handle<OnBoardingButton> button(MakeButton(0));
    GameObject* main = MakeUiObject("Main Menu Canvas");
    // Starts hidden so that finding it shown at the end proves the menu opened it.
    main->SetActive(false);
    GameObject* reward = MakeUiObject("Daily reward");
    GameObject* arrow = MakeUiObject("Tutorial arrow");
    arrow->SetActive(false);
    auto* ui = GameObject::Create("UI")->AddComponent<UIManager>();
    ui->isMenuPanel = true;
    ui->defaultPanel = main;
    ui->DailyRewardPanel = reward;
    ui->TutorialArrow = arrow;
    // One frame is enough for the choice between daily reward and arrow, but not for the default
    // panel, which opens after a short delay and is therefore still hidden here.
    engine.RunFrames(1);
    EXPECT_FALSE(reward->GetActiveSelf()); // the first game hides the daily reward and shows the arrow
    EXPECT_TRUE(arrow->GetActiveSelf());
    EXPECT_FALSE(main->GetActiveSelf());
    // Runs past the delay of both the button and the default panel.
    Settle();
    EXPECT_EQ(button.Get(), nullptr);
    EXPECT_TRUE(main->GetActiveSelf());
}

TEST_F(GuidanceTest, TheDefaultPanelWaitsForTheGuidanceAndStaysHiddenBehindTheDailyReward) {
    engine::Preferences::SetInt(PreferenceKeys::FirstGame, 1);
    OnBoardingManager* manager = MakeManager();
    GameObject* main = MakeUiObject("Main Menu Canvas");
    // Starts shown, unlike in the test above, so being hidden at the end is a real change.
    main->SetActive(true);
    GameObject* reward = MakeUiObject("Daily reward");
    GameObject* rewardChild = MakeUiObject("Daily reward child", reward);
    // Left active so that the later game has to switch it off.
    GameObject* arrow = MakeUiObject("Tutorial arrow");
    auto* ui = GameObject::Create("UI")->AddComponent<UIManager>();
    ui->isMenuPanel = true;
    ui->defaultPanel = main;
    ui->DailyRewardPanel = reward;
    ui->DailyRewardChildPanel = rewardChild;
    ui->TutorialArrow = arrow;
    Settle();
    // The guidance manager is handed the default panel, which a menu without a manager has to do
    // without.
    EXPECT_EQ(manager->MainMenuPanel.Get(), main);
    EXPECT_FALSE(arrow->GetActiveSelf());
    EXPECT_TRUE(reward->GetActiveSelf());
    EXPECT_FALSE(main->GetActiveSelf()); // the daily reward is showing
}

} // namespace
} // namespace Quorvane::test
