// The result panel: met objectives, gold credited once, stars stored, the campaign slider, the statistics record
// shared with other owners, and the rewarded-advertisement callbacks.

#include "tests/level/ObjectiveFixture.h"

#include "level/FrontendLinks.h"
#include "level/Objectives/ObjectiveText.h"

#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"
#include "gamedata/settings/GameLinks.h"
#include "platform/core/Transform.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Image.h"

namespace Quorvane::test {
namespace {

using enum LevelObjectiveCategories;

// Takes the place of the level flow behind GameLinks and counts the skip requests, so a test can
// tell a callback that reached the link from a control that did not.
class RecordingSkip : public ILevelSkip {
public:
    int skips = 0;
    void LevelSkip() override { ++skips; }
};

// Banners report success and interstitials report that none is loaded. Only HideBanner is counted,
// because that is the call the panel is expected to make when it is switched off.
class RecordingAds : public ILevelAds {
public:
    int hides = 0;
    void HideBanner() override { ++hides; }
    bool ShowAdmobBanner(BannerAdType, std::int32_t) override { return true; }
    bool IsInterstitialAdLoaded() override { return false; }
    bool ShowInterstitialAd() override { return false; }
    bool ShowBannerAd(std::int32_t) override { return true; }
};

class ObjectiveTextTest : public ObjectiveTest {
protected:
    /// A 30-level table; level index 5 (number 6) is played, levels 1 to 5 are already completed.
    ObjectiveTextTest() {
        // The rows are identical, so the expected texts and rewards don't depend on which level is
        // played. Each objective is given as category, required count and gold: 3 kills pay 50, 2
        // head shots pay 40, 2 barrel kills pay 30.
        for (int i = 0; i < 30; ++i)
            table.Levels.push_back(
                MakeRow(3, {MakeObjective(Kill_All_Enemies, 3, 50), MakeObjective(Kill_With_HeadShot, 2, 40),
                            MakeObjective(Kill_With_Barrel, 2, 30)}));
        progress = engine::GameObject::Create("Level data")->AddComponent<LevelDataManager>();
        // Five stored levels make number 6 the next new entry. A test can therefore tell whether
        // the panel stored a result by whether the list grew from 5 to 6.
        for (int number = 1; number <= 5; ++number)
            progress->SetAssaultLevelData(number, 3);
        MakeBriefing();
        manager = &MakeManager();
        // The argument is a zero-based index, while the stored data and the panel's texts use the
        // level number: index 5 is level 6.
        manager->InitializeObjectiveManager(5);
        // The kill-all and head-shot objectives are met, the barrel objective is not.
        LevelCounterValues counters;
        // The first two counters equal their required counts exactly, 3 of 3 and 2 of 2, which
        // pins the comparison as "at least" rather than "more than". The barrel counter stops at 1
        // of 2.
        counters.enemiesKilled = 3;
        counters.headShots = 2;
        counters.killWithBarrel = 1;
        level.counters = counters;
        engine.RunFrames(1);
    }

    // Each widget sits on its own named object, and the returned handle does not own it; the
    // object lives in the engine's scene.
    engine::Handle<engine::Text> NewText(const std::string& name) {
        return engine::Handle<engine::Text>(engine::GameObject::Create(name)->AddComponent<engine::Text>());
    }
    engine::Handle<engine::Image> NewImage(const std::string& name) {
        return engine::Handle<engine::Image>(engine::GameObject::Create(name)->AddComponent<engine::Image>());
    }

    /// The panel, made switched off so the test can prepare what it reads before it is shown.
    ObjectiveText& MakePanel() {
        engine::GameObject* go = engine::GameObject::Create("Result");
        go->SetActive(false);
        auto* panel = go->AddComponent<ObjectiveText>();
        panel->modeAllLevels = engine::AssetRef<ModeAllLevels>(&table);
        panel->firstObjectiveText = NewText("First");
        panel->secondObjectiveText = NewText("Second");
        panel->thirdObjectiveText = NewText("Third");
        panel->skipLevelText = NewText("Skip");
        panel->missionNumberText = NewText("Mission");
        panel->progressSlider =
            engine::Handle<engine::Slider>(engine::GameObject::Create("Progress")->AddComponent<engine::Slider>());
        panel->firstObjectiveCompletionMarker = NewImage("Marker 1");
        panel->secondObjectiveCompletionMarker = NewImage("Marker 2");
        panel->thirdObjectiveCompletionMarker = NewImage("Marker 3");
        panel->firstObjectiveReward = NewText("Reward 1");
        panel->secondObjectiveReward = NewText("Reward 2");
        panel->thirdObjectiveReward = NewText("Reward 3");
        panel->totalObjectivesReward = NewText("Total");
        panel->uiObjectiveText1 = NewText("Typed 1");
        panel->uiObjectiveText2 = NewText("Typed 2");
        panel->uiObjectiveText3 = NewText("Typed 3");
        // Kept short so that the third definition is fully typed before the next button appears,
        // which the progress test relies on.
        panel->animatinosDurationPerObj = 0.2f;
        engine::GameObject* next = engine::GameObject::Create("Next");
        // Starts at zero scale so that the scale-in can be observed; with the default scale of
        // one, the final check on the button would pass even if nothing animated.
        next->GetTransform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        panel->nextButton = engine::Handle<engine::Transform>(&next->GetTransform());
        return *panel;
    }

    void Show(ObjectiveText& panel) {
        // Activation alone is not enough: the panel does its work in Start, which needs the
        // following frame. Prepare saved data, links and counters before calling this.
        panel.GetGameObject().SetActive(true);
        engine.RunFrames(1); // Start
    }

    LevelDataManager* progress = nullptr;
    ObjectiveManager* manager = nullptr;
};

// Follows the reward from the objective manager to the panel and on to the player's gold: 50 + 40
// = 90 for the two met objectives, with the unmet 30 left out of both the sum and its label.
TEST_F(ObjectiveTextTest, ShowsTheMetObjectivesAndCreditsTheirGoldOnce) {
    ObjectiveText& panel = MakePanel();
    ASSERT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    Show(panel);

    EXPECT_EQ(panel.totalStarCount, 2);
    EXPECT_EQ(panel.totalReward, 90); // the unmet third objective pays nothing
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 90);
    EXPECT_EQ(panel.totalObjectivesReward->GetText(), "90");
    EXPECT_EQ(panel.firstObjectiveReward->GetText(), "50");
    EXPECT_EQ(panel.secondObjectiveReward->GetText(), "40");
    EXPECT_EQ(panel.thirdObjectiveReward->GetText(), "");
    EXPECT_EQ(panel.firstObjectiveCompletionMarker->color, panel.completeColor);
    EXPECT_EQ(panel.secondObjectiveCompletionMarker->color, panel.completeColor);
    EXPECT_NE(panel.thirdObjectiveCompletionMarker->color, panel.completeColor);
    EXPECT_EQ(panel.firstObjectiveText->GetText(), "Kill 3 enemies");
    EXPECT_EQ(panel.thirdObjectiveText->GetText(), "Category 2 needs 2");
    EXPECT_EQ(panel.missionNumberText->GetText(), " MISSION 6");
    // Both numbers derive from index 5: the level played is 5 + 1 = 6 and the one after it is 7.
    EXPECT_EQ(panel.skipLevelText->GetText(), "SKIP LEVEL 6 TO LEVEL 7");

    // Shown again (and the frames run on): the gold is not paid a second time.
    panel.GetGameObject().SetActive(false);
    // The same panel instance is switched on again, so a payment tied to enabling would raise the
    // gold to 180. The ten further frames would expose one made on each update.
    Show(panel);
    engine.RunFrames(10);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 90);
}

TEST_F(ObjectiveTextTest, StoresTheStarsAndShowsTheCampaignProgress) {
    ObjectiveText& panel = MakePanel();
    Show(panel);
    const std::vector<LevelData> stored = progress->GetAssaultLevelData();
    // This must be an ASSERT, since back() on an empty vector is undefined. Six entries are the
    // five from the fixture plus the level just finished.
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored.back().LevelNumber, 6);
    // One star for each met objective, so two here; the fixture's earlier levels hold three, which
    // keeps the new entry distinguishable.
    EXPECT_EQ(stored.back().Stars, 2);
    EXPECT_FLOAT_EQ(panel.progressSlider->GetValue(), 0.2f); // 6 of 30

    // The next button scales in after 3 s, over 0.5 s; the definitions are typed meanwhile.
    engine::Transform& next = *panel.nextButton;
    // Show already ran one frame, so this reaches frame 171, or 2.85 s at 60 frames a second, just
    // short of the 3 s delay.
    engine.RunFrames(170);
    EXPECT_EQ(next.GetLocalScale().x, 0.0f);
    EXPECT_EQ(panel.uiObjectiveText3->GetText(), panel.thirdObjectiveText->GetText());
    // Frame 211 is about 3.52 s, just past the 3.5 s at which the scaling ends, so the scale must
    // have arrived at exactly one.
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(next.GetLocalScale().y, 1.0f);
}

// The record is shared, so the panel has to load it, change its own counters and save it back.
// Writing a fresh record would clear the two flags set here by other owners.
TEST_F(ObjectiveTextTest, TheStatisticsRecordGetsTheCountersAndKeepsTheOtherOwnersFields) {
    JsonDataSaverObject stored;
    // Differs from the running total of 12 on purpose: the expected result is 12, which shows that
    // the counter replaces the stored value instead of being added to it, which would give 13.
    stored.totalKills = 1;
    stored.IsWelcomeRewardShown = true;
    stored.iSAutoFireEnabled = true;
    ASSERT_TRUE(SaveManager::Save(stored));
    GamePlayDataManager::totalKills.Get() = 12;
    GamePlayDataManager::totalWins.Get() = 4;
    GamePlayDataManager::totalDeaths.Get() = 3;
    GamePlayDataManager::totalHeadShots.Get() = 7;

    Show(MakePanel());
    const JsonDataSaverObject saved = SaveManager::Load();
    EXPECT_EQ(saved.totalKills, 12);
    EXPECT_EQ(saved.totalWins, 4);
    EXPECT_EQ(saved.totalDeaths, 3);
    EXPECT_EQ(saved.totalHeadShots, 7);
    EXPECT_TRUE(saved.IsWelcomeRewardShown);
    EXPECT_TRUE(saved.iSAutoFireEnabled);
}

TEST_F(ObjectiveTextTest, RewardedAdCallbacksDoubleTheGoldSkipTheLevelOrLogTheFailure) {
    RecordingSkip skip;
    RecordingAds ads;
    // The links refer to these two local objects, so they are registered before the panel is shown
    // and unregistered before the test returns.
    GameLinks::Register<ILevelSkip>(skip);
    GameLinks::Register<ILevelAds>(ads);
    ObjectiveText& panel = MakePanel();
    Show(panel);

    panel.DoubleReward(); // the controls themselves do nothing
    panel.SkipLevel();
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 90);
    EXPECT_EQ(skip.skips, 0);

    // The callback doubles totalReward from 90 to 180 and credits that amount on top of the 90
    // paid when the panel was shown: 90 + 180 = 270.
    panel.DoubleRewardSuccessCallBack(0);
    EXPECT_EQ(panel.totalReward, 180);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 270);
    panel.SkipLevelSuccessCallBack(0);
    EXPECT_EQ(skip.skips, 1);
    panel.RewardedAdFailedCallBack();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "The rewarded Video Ads has been failed to deliver the desired Reward"));

    // Switching the panel off is what hides the banner. The count of exactly one also shows that
    // none of the earlier callbacks hid it. The links must still be registered at this point.
    panel.GetGameObject().SetActive(false);
    EXPECT_EQ(ads.hides, 1);
    GameLinks::Unregister<ILevelSkip>(skip);
    GameLinks::Unregister<ILevelAds>(ads);
}

// With no manager to ask, the panel must still start without failing, and must leave the gold and
// the stored levels as they were: five entries, with no zero-star entry for level 6.
TEST_F(ObjectiveTextTest, WithoutAnObjectiveManagerNothingIsPaid) {
    engine::Object::Destroy(&manager->GetGameObject());
    // Destruction is only requested by Destroy, so a frame has to pass before the manager is
    // really gone and the panel can be made.
    engine.RunFrames(1);
    ObjectiveText& panel = MakePanel();
    Show(panel);
    EXPECT_EQ(panel.totalStarCount, 0);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    EXPECT_EQ(progress->GetAssaultLevelData().size(), 5u);
}

} // namespace
} // namespace Quorvane::test
