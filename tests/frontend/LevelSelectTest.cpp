// The level select: buttons drawn from the level-progress file, the progress label, and choosing a level.

#include "MenuFixture.h"

#include "frontend/LevelSelect/ProgressTracker.h"
#include "frontend/LevelSelect/SelectedLevelAnimator.h"
#include "frontend/LevelSelect/UIHandler.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/LevelDataManager.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Quorvane::test {
namespace {

using engine::Color;
using engine::GameObject;

// Draws a level select over recorded progress and reads its state back from the buttons. A test
// first records completed levels, then MakeScreen builds the buttons and starts the handler and
// tracker, which draw from those records; later choices go through the tracker. A choice is
// checked in stores that count differently: the preference is zero-based, so level 3 is stored as
// 2, while the settings manager and the player data hold 3. The four sprites differ by name so
// that Look can tell a button's state.
const engine::Sprite kSelected{"selected", {}};
const engine::Sprite kCompleted{"completed", {}};
const engine::Sprite kLocked{"locked", {}};
const engine::Sprite kDesigner{"designer", {}};
const Color kGold{1.0f, 0.8f, 0.0f, 1.0f};
const Color kGrey{0.3f, 0.3f, 0.3f, 1.0f};

/// One level button as the screen addresses it.
struct LevelButton {
    GameObject* root = nullptr;
    engine::Image* background = nullptr;
    GameObject* icons = nullptr;
    std::vector<engine::Image*> stars; ///< three
    GameObject* iconMarker = nullptr;
    engine::Text* text = nullptr;
    engine::Image* frame = nullptr;
    GameObject* marker = nullptr;

    std::string Look() const {
        if (background->GetSprite() == kSelected) return "selected";
        if (background->GetSprite() == kCompleted) return "completed";
        if (background->GetSprite() == kLocked) return "locked";
        return "designer";
    }
    /// How many star images show the gold colour.
    int GoldStars() const {
        // Goes by colour and ignores whether a star is active, so 0 can mean grey stars in view as
        // well as hidden ones.
        int n = 0;
        for (const engine::Image* s : stars)
            n += s->color == kGold ? 1 : 0;
        return n;
    }
};

class LevelSelectTest : public MenuTest {
protected:
    LevelSelectTest() {
        MakeSettingsManager();
        GameObject::Create("Levels")->AddComponent<LevelDataManager>();
    }

    // Call this before MakeScreen, since the buttons are drawn when the screen starts. Levels are
    // stored from 1 upwards, so entry order and level order agree. A failed ASSERT_TRUE leaves
    // just this helper, and the test runs on.
    void Complete(std::int32_t levels, std::int32_t stars = 2) {
        for (std::int32_t n = 1; n <= levels; ++n)
            ASSERT_TRUE(LevelDataManager::Instance.Get()->SetAssaultLevelData(n, stars));
    }

    /// `count` buttons in their designer look (hidden icons and marker, grey stars, "LEVEL" text), the handler and
    /// the tracker; started on return.
    void MakeScreen(int count) {
        GameObject* screen = GameObject::Create("Level select");
        // Stays off until the handler and tracker have their buttons, sprites and labels;
        // activation and one frame at the end then start both with everything in place.
        screen->SetActive(false);
        handler = screen->AddComponent<UIHandler>();
        handler->selectedColor = kGold;
        handler->selectedLevelSprite = kSelected;
        handler->completedLevelSprite = kCompleted;
        handler->lockedLevelSprite = kLocked;
        for (int i = 0; i < count; ++i) {
            LevelButton b;
            // The handler is given only this root and has to find the other parts beneath it, so
            // the children's names and order belong to the setup. Under Icons the stars are
            // children 0 to 2 and the icon marker is child 3.
            b.root = MakeUiObject("Level " + std::to_string(i + 1), screen);
            b.background = b.root->AddComponent<engine::Image>();
            b.background->SetSprite(kDesigner);
            b.icons = MakeUiObject("Icons", b.root);
            for (int s = 0; s < 3; ++s) {
                b.stars.push_back(MakeUiObject("Star", b.icons)->AddComponent<engine::Image>());
                b.stars.back()->color = kGrey;
                b.stars.back()->GetGameObject().SetActive(false);
            }
            b.iconMarker = MakeUiObject("Icon marker", b.icons);
            b.iconMarker->SetActive(false);
            b.text = MakeUiObject("Text", b.root)->AddComponent<engine::Text>();
            b.text->SetText("LEVEL");
            b.frame = MakeUiObject("Frame", b.root)->AddComponent<engine::Image>();
            b.frame->color = kGrey;
            b.marker = MakeUiObject("Marker", b.root);
            b.marker->SetActive(false);
            handler->assaultLevelPanels.emplace_back(b.root);
            buttons.push_back(b);
        }
        tracker = screen->AddComponent<ProgressTracker>();
        tracker->uIHandler = handler;
        bar = MakeUiObject("Bar", screen)->AddComponent<engine::Image>();
        label = MakeUiObject("Label", screen)->AddComponent<engine::Text>();
        tracker->assaultProgressBar = bar;
        tracker->assaultProgressText = label;
        screen->SetActive(true);
        engine.RunFrames(1);
    }

    /// The texts of all buttons.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const LevelButton& b : buttons)
            texts.push_back(b.text->GetText());
        return texts;
    }
    static bool Highlighted(const LevelButton& b) {
        // The last two conditions belong together: a highlighted button shows its stars, the third
        // one included, but none of them in gold.
        return b.Look() == "selected" && b.frame->color == kGold && b.marker->GetActiveSelf() &&
               b.iconMarker->GetActiveSelf() && b.GoldStars() == 0 && b.stars[2]->GetGameObject().GetActiveSelf();
    }
    static std::int32_t CurrentLevelPreference() { return engine::Preferences::GetInt(PreferenceKeys::CurrentLevel); }
    std::int32_t SettingsLevel() const { return SettingsManager::Instance.Get()->GetCurrentLevel(); }

    UIHandler* handler = nullptr;
    ProgressTracker* tracker = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* label = nullptr;
    std::vector<LevelButton> buttons;
};

TEST_F(LevelSelectTest, WithNoCompletedLevelOnlyTheFirstButtonChanges) {
    MakeScreen(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"START", "LEVEL", "LEVEL", "LEVEL"}));
    EXPECT_TRUE(Highlighted(buttons[0]));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(buttons[i].Look(), "designer");
        EXPECT_FALSE(buttons[i].marker->GetActiveSelf());
    }
    // The total comes from the 30 levels, not from the four buttons built here.
    EXPECT_EQ(label->GetText(), "0/30");
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);
    EXPECT_EQ(PlayerDataManager::TotalLevels.Get(), 30);
    EXPECT_EQ(SettingsLevel(), 1);
    EXPECT_EQ(handler->temporarySelectedLevel, 0);
}

TEST_F(LevelSelectTest, WithEveryLevelCompletedTheLastButtonIsTheCurrentOne) {
    Complete(30, 3);
    MakeScreen(30);
    // With all 30 levels done there is no next button, so the highlight is held at index 29. That
    // button reads START although its level is completed, which leaves 29 reading COMPLETED.
    std::vector<std::string> expected(29, "COMPLETED");
    expected.push_back("START");
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(buttons[28].GoldStars(), 3);
    EXPECT_EQ(buttons[28].Look(), "completed");
    EXPECT_TRUE(Highlighted(buttons[29]));
    EXPECT_EQ(handler->levelCount, 29);
    EXPECT_EQ(label->GetText(), "30/30");
    EXPECT_EQ(bar->GetFillAmount(), 1.0f);
}

TEST_F(LevelSelectTest, CompletedButtonsShowTheirStarsInListOrder) {
    // Completed out of order: button i shows the i-th entry's stars.
    ASSERT_TRUE(LevelDataManager::Instance.Get()->SetAssaultLevelData(2, 1));
    // The entries are now level 2 with one star, then level 1 with three. Drawing sorted by level
    // number would swap the star counts expected below.
    ASSERT_TRUE(LevelDataManager::Instance.Get()->SetAssaultLevelData(1, 3));
    MakeScreen(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"COMPLETED", "COMPLETED", "START", "LEVEL"}));
    EXPECT_EQ(buttons[0].GoldStars(), 1);
    EXPECT_EQ(buttons[1].GoldStars(), 3);
    EXPECT_EQ(buttons[0].frame->color, Color::White());
    EXPECT_FALSE(buttons[0].marker->GetActiveSelf());
    EXPECT_EQ(label->GetText(), "2/30");
}

TEST_F(LevelSelectTest, ChoosingLevelsMovesTheHighlightAndLocksTheStartButton) {
    Complete(5);
    MakeScreen(8);
    // The tracker takes level numbers, so 3 lights index 2. Five completed levels had put the
    // highlight on index 5; moving it away locks that button, which then ignores clicks and loses
    // its marker and first star.
    tracker->SetSelectedLevel(3);
    EXPECT_TRUE(Highlighted(buttons[2]));
    EXPECT_EQ(buttons[5].Look(), "locked");
    EXPECT_FALSE(buttons[5].background->raycastTarget);
    EXPECT_FALSE(buttons[5].marker->GetActiveSelf() ||
                 buttons[5].icons->GetTransform().GetChild(0)->GetGameObject().GetActiveSelf());
    EXPECT_EQ(CurrentLevelPreference(), 2);
    EXPECT_EQ(SettingsLevel(), 3);

    // The button left behind is a completed one, so it returns to that look instead of being
    // locked. previouslySelectedLevel holds its index, 2 for level 3.
    tracker->SetSelectedLevel(5);
    EXPECT_TRUE(Highlighted(buttons[4]));
    EXPECT_EQ(buttons[2].Look(), "completed"); // redrawn with its stars
    EXPECT_EQ(buttons[2].GoldStars(), 2);
    EXPECT_FALSE(buttons[2].marker->GetActiveSelf());
    EXPECT_EQ(buttons[5].Look(), "locked");
    EXPECT_EQ(handler->previouslySelectedLevel, 2);
    EXPECT_EQ(CurrentLevelPreference(), 4);
    EXPECT_EQ(PlayerDataManager::CurrentLevelNumber.Get(), 5);

    // Old and new selection are now the same button; restoring the old one last would wipe out the
    // highlight.
    tracker->SetSelectedLevel(5); // the same button again: only its highlight is drawn again
    EXPECT_TRUE(Highlighted(buttons[4]));
    EXPECT_EQ(buttons[2].GoldStars(), 2);
}

TEST_F(LevelSelectTest, EveryChoiceWritesTheLevelToPlayButOnlyOpenLevelsBecomeCurrent) {
    Complete(3);
    MakeScreen(8);
    struct Case {
        std::int32_t levelNo;
        std::int32_t settingsLevel; // afterwards; 4 is what the screen set when shown
        bool highlighted;
    };
    // Completed levels and the next one are open; a level beyond is still written as the one to play.
    for (const Case c : {Case{1, 1, true}, Case{4, 4, true}, Case{7, 4, false}}) {
        // Reset for each case so that an untouched setting reads 4. Level 7 still writes 6 to the
        // preference and 7 to the player data, but with three levels completed the open ones end
        // at 4.
        SettingsManager::Instance.Get()->SetCurrentLevel(4);
        tracker->SetSelectedLevel(c.levelNo);
        EXPECT_EQ(CurrentLevelPreference(), c.levelNo - 1) << c.levelNo;
        EXPECT_EQ(PlayerDataManager::CurrentLevelNumber.Get(), c.levelNo) << c.levelNo;
        EXPECT_EQ(SettingsLevel(), c.settingsLevel) << c.levelNo;
        EXPECT_EQ(Highlighted(buttons[static_cast<std::size_t>(c.levelNo - 1)]), c.highlighted) << c.levelNo;
    }

    // The panel's level buttons write the same, without a highlight.
    auto* panel = GameObject::Create("Panel")->AddComponent<UIPanelController>();
    for (const Case c : {Case{2, 2, false}, Case{6, 4, false}}) {
        // Without this reset the second case would find the 2 left by the first.
        SettingsManager::Instance.Get()->SetCurrentLevel(4);
        panel->SetSelectedLevel(c.levelNo);
        EXPECT_EQ(CurrentLevelPreference(), c.levelNo - 1) << c.levelNo;
        EXPECT_EQ(SettingsLevel(), c.settingsLevel) << c.levelNo;
    }
    EXPECT_FALSE(Highlighted(buttons[1]));
}

TEST_F(LevelSelectTest, TheHighlightRocksTheFigureAndPulsesTheGlow) {
    GameObject* go = GameObject::Create("Highlight");
    go->SetActive(false);
    auto* animator = go->AddComponent<SelectedLevelAnimator>();
    auto* glow = MakeUiObject("Glow")->AddComponent<engine::Image>();
    GameObject* figure = MakeUiObject("Figure");
    animator->outerGlow = glow;
    animator->paratruper = &figure->GetTransform();
    animator->animationDuration = 0.6f;
    animator->animationRestartDelay = 0.3f;
    go->SetActive(true);

    const auto roll = [&] {
        // Angles can come back between 0 and 360, so a tilt of -20 degrees reads as 340, and 340 -
        // 360 gives -20 again.
        float z = figure->GetTransform().GetLocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    float lowest = 0.0f, highest = 0.0f, largest = 0.0f;
    // The extremes are gathered over the whole round, so the test does not depend on the frame in
    // which a peak falls.
    for (int frame = 0; frame < 36; ++frame) { // 0.6 s at 60 frames per second
        engine.RunFrames(1);
        lowest = std::min(lowest, roll());
        highest = std::max(highest, roll());
        largest = std::max(largest, glow->GetGameObject().GetTransform().GetLocalScale().x);
    }
    EXPECT_NEAR(lowest, -20.0f, 0.5f);
    EXPECT_NEAR(highest, 20.0f, 0.5f);
    EXPECT_NEAR(largest, 2.0f, 0.05f);
    // 38 frames are about 0.63 s, so the 0.6 s round is over and the 0.3 s pause is running: the
    // figure is upright and the glow is back at its small, faint state.
    engine.RunFrames(2);
    EXPECT_NEAR(roll(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(glow->GetGameObject().GetTransform().GetLocalScale().x, 0.9f);
    EXPECT_NEAR(glow->color.a, 0.3f, 0.01f);
    // 58 frames are about 0.97 s, past the 0.9 s where round and pause end, so the next round is
    // under way.
    engine.RunFrames(20); // the restart delay: alpha 1, and the glow grows again
    EXPECT_GT(glow->GetGameObject().GetTransform().GetLocalScale().x, 0.9f);
    EXPECT_GT(glow->color.a, 0.3f);
}

} // namespace
} // namespace Quorvane::test
