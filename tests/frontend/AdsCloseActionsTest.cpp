// What an ad's close carries out: the action the game left pending in "AdIntertialShown", by scene.
#include "AdsFixture.h"

#include "gamedata/PreferenceKeys.h"
#include "level/Flow/GameManager.h"
#include "level/Objectives/ModeAllLevels.h"

#include "platform/core/Application.h"

#include <string>

namespace Quorvane::test {
namespace {

namespace Keys = PreferenceKeys;
using engine::Preferences;

// Provides a level table, starting preferences and a record of the loads a close sets off, so that
// a test can compare what the game was told to do without playing through a level.
class AdsCloseActionsTest : public AdsTest {
protected:
    AdsCloseActionsTest() {
        // Three levels leave room to move on from level 0, so a pending 1 has a next level to
        // load.
        table.Levels.resize(3);
        Preferences::SetInt(Keys::FirstTime, 1);
        Preferences::SetInt(Keys::CurrentLevel, 0);
    }
    /// Loads the scene; in the gameplay scene a game manager with a three-level table whose loads are recorded.
    void Enter(const std::string& scene) {
        engine.GetSceneManager().LoadSceneNow(scene);
        // Other scenes get no game manager, which is the difference the Menu cases depend on.
        if (scene != "Gameplay") return;
        GameManager* game = engine::GameObject::Create("Game")->AddComponent<GameManager>();
        game->modeAllLevels = engine::AssetRef<ModeAllLevels>(&table);
        // Tells the two kinds of load apart by their loading time: 0 is recorded as the next
        // level, a different time as the menu. Other state changes are ignored.
        game->CurrentGameStateDelegate.Add([this](LevelSwitchData data) {
            if (data.StateId == GameState::Loading) loads.push_back(data.LoadingTime == 0.0f ? "next level" : "menu");
        });
        engine.Frame(); // the manager starts
        // Forgets what the manager's own start may have recorded, so that loads holds just the
        // results of later closes.
        loads.clear();
    }
    /// Shows a loaded interstitial as the level does, leaves `pending` and closes it.
    void CloseInterstitialWith(AdsController& ads, int pending) {
        LoadedInterstitial(ads);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(ads.ShowInterstitialAd());
        // Written between show and close, because the value is read as the ad closes.
        Preferences::SetInt(Keys::AdIntertialShown, pending);
        CloseShowing();
    }

    ModeAllLevels table;
    std::vector<std::string> loads;
};

/// One case in its own engine: quitting and scene loads belong to the engine.
class CloseActionRun : public AdsCloseActionsTest {
public:
    // Test classes need a TestBody before they can be constructed by hand. The framework does not
    // run such an object, so the set-up has to come from the constructors. The using lines below
    // open up protected members to the plain TEST.
    void TestBody() override {}
    using AdsCloseActionsTest::CloseInterstitialWith;
    using AdsCloseActionsTest::Enter;
    using AdsCloseActionsTest::loads;
    using AdsCloseActionsTest::MakeAds;
};

// A plain TEST, so that the engine in the loop is the one belonging to the current case. Pending 3
// quits in both scenes, while 1 and 2 load something only in Gameplay; in Menu they are used up
// without effect.
TEST(AdsCloseActions, ThePendingActionRunsByScene) {
    struct Case {
        std::string scene;
        int pending;
        std::vector<std::string> loads;
        bool quits;
        int currentLevel;
    };
    const Case cases[] = {
        {"Gameplay", 0, {}, false, 0},
        {"Gameplay", 1, {"next level"}, false, 1},
        {"Gameplay", 2, {"menu"}, false, 0},
        {"Gameplay", 3, {}, true, 0},
        {"Menu", 1, {}, false, 0},
        {"Menu", 2, {}, false, 0},
        {"Menu", 3, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + std::to_string(c.pending));
        // Built and destroyed once per case, so a quit or a raised level number does not leak into
        // the next one.
        CloseActionRun run;
        AdsController& ads = run.MakeAds();
        run.Enter(c.scene);
        run.CloseInterstitialWith(ads, c.pending);
        EXPECT_EQ(run.loads, c.loads);
        EXPECT_EQ(engine::Application::IsQuitting(), c.quits);
        EXPECT_EQ(Preferences::GetInt(Keys::AdIntertialShown), 0) << "consumed by the close";
        EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), c.currentLevel);
    }
}

TEST_F(AdsCloseActionsTest, TheNextLevelLoadsOnceAndALaterCloseLoadsNothing) {
    AdsController& ads = MakeAds();
    Enter("Gameplay");
    CloseInterstitialWith(ads, 1);
    EXPECT_EQ(loads, std::vector<std::string>{"next level"});
    // The second ad is of another kind and has nothing pending: the first close has set the
    // preference back to 0, so the level stays at 1.
    LoadedRewarded(ads);
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, 0));
    CloseShowing();
    EXPECT_EQ(loads, std::vector<std::string>{"next level"});
    EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), 1);
}

TEST_F(AdsCloseActionsTest, AValueTheCloseCallbackWritesIsActedOnInTheSameClose) {
    AdsController& ads = MakeAds();
    Enter("Menu");
    LoadedRewarded(ads);
    // The close callback leaves 3 behind, and the application quits in the same close. The pending
    // action must therefore be read after the callback has run; reading it earlier would miss the
    // 3.
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, [] { Preferences::SetInt(Keys::AdIntertialShown, 3); }));
    CloseShowing();
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(Preferences::GetInt(Keys::AdIntertialShown), 0);
}

} // namespace
} // namespace Quorvane::test
