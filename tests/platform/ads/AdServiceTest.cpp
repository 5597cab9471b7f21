/*
 * Drives the ad service without an ad network: a load policy or the test itself decides how a load
 * ends, and the test then steps an engine and compares the notifications that arrived with an
 * exact list. Show and Close change the ad's state at once, but their notifications wait for an
 * engine frame, so a test has to step before it looks at `events`. The tests keep their own
 * `frame` counter, which stamps entries with the frame that delivered them. A second fixture
 * selects the window back end and checks the drawn ads, the reward countdown and the Close button
 * through recorded GUI output.
 */
#include "platform/ads/AdService.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "tests/platform/gui/GuiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

/// A headless engine and its ad service, with a listener that writes each notification into `events`.
class AdServiceTest : public ::testing::Test {
protected:
    // The handlers read `frame` when they run, not when the listener is built, so the stamp is the
    // delivery frame. They capture `this`, so the listener must not be called after the fixture is
    // gone. Entries for a reward and for a failed show carry no frame number.
    AdListener Recording(const std::string& name) {
        AdListener l;
        l.onLoaded = [this, name] { events.push_back(name + " loaded@" + Frame()); };
        l.onFailedToLoad = [this, name](const std::string& m) { events.push_back(name + " failed(" + m + ")@" + Frame()); };
        l.onOpening = [this, name] { events.push_back(name + " opening@" + Frame()); };
        l.onClosed = [this, name] { events.push_back(name + " closed@" + Frame()); };
        l.onFailedToShow = [this, name](const std::string& m) { events.push_back(name + " show failed(" + m + ")"); };
        l.onEarnedReward = [this, name](const AdReward& r) {
            events.push_back(name + " earned " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
        return l;
    }
    std::string Frame() const { return std::to_string(frame); }
    // The counter goes up before the engine runs, so what the first step delivers is stamped 1,
    // not 0.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            engine.Frame();
        }
    }

    // Must stay declared above `ads`: members are initialised in declaration order, and `ads` is a
    // reference obtained from this engine.
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    AdService& ads = engine.GetService<AdService>();
    std::vector<std::string> events;
    int frame = 0;
};

TEST_F(AdServiceTest, LoadsFinishOnTheFrameTheirKindsPolicySays) {
    struct Case {
        AdLoadPolicy policy;
        std::vector<std::string> expected;
    };
    // The second value of a policy is the number of frames until the load ends, counted from the
    // Load call: 3 gives "loaded@3". The default policy succeeds on the first frame. A manual load
    // ignores the steps and stays open, so its list is empty.
    const std::vector<Case> cases = {
        {{}, {"ad loaded@1"}},
        {{AdLoadPolicy::Outcome::Succeed, 3, ""}, {"ad loaded@3"}},
        {{AdLoadPolicy::Outcome::Fail, 2, "No fill"}, {"ad failed(No fill)@2"}},
        {{AdLoadPolicy::Outcome::Manual, 1, ""}, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        // The engine keeps running across cases. Only the test's counter starts over, which makes
        // the expected frame numbers relative to this case's Load call.
        frame = 0;
        ads.SetLoadPolicy(AdFormat::Interstitial, c.policy);
        const AdId id = ads.CreateFullScreen(AdFormat::Interstitial, "unit", Recording("ad"));
        ASSERT_TRUE(ads.Load(id));
        EXPECT_TRUE(events.empty()) << "nothing arrives inside the load call";
        Step(5);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(ads.IsLoaded(id), c.policy.outcome == AdLoadPolicy::Outcome::Succeed);
        ads.Destroy(id);
    }
}

TEST_F(AdServiceTest, ManualLoadsFinishWhenTheTestSaysAndOnlyWhileRunning) {
    ads.SetLoadPolicy(AdFormat::Rewarded, {AdLoadPolicy::Outcome::Manual, 1, ""});
    const AdId id = ads.CreateFullScreen(AdFormat::Rewarded, "unit", Recording("r"));
    EXPECT_FALSE(ads.CompleteLoad(id)) << "no load runs yet";
    ads.Load(id);
    Step(3);
    EXPECT_TRUE(events.empty());
    // Frames 1 to 3 have passed by now, so the failure is delivered by the next step, as frame 4.
    // The load itself ends inside this call, which is why the CompleteLoad after it is refused.
    EXPECT_TRUE(ads.FailLoad(id, "timeout"));
    EXPECT_FALSE(ads.CompleteLoad(id)) << "the load already ended";
    Step();
    ads.Load(id);
    EXPECT_TRUE(ads.CompleteLoad(id));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r failed(timeout)@4", "r loaded@5"}));
    // Both Load calls count, the failed one as well as the one that succeeded.
    EXPECT_EQ(ads.Find(id)->loadCount, 2);
}

TEST_F(AdServiceTest, FullScreenAdsOpenOnlyWhenLoadedAndCloseOrFailOnce) {
    const AdId inter = ads.CreateFullScreen(AdFormat::Interstitial, "i", Recording("i"));
    const AdId rew = ads.CreateFullScreen(AdFormat::Rewarded, "r", Recording("r"));
    EXPECT_FALSE(ads.Show(inter)) << "not loaded";
    ads.Load(inter);
    ads.Load(rew);
    Step();
    // Drops the two load notifications of frame 1, so that the list compared below holds only what
    // showing the ads caused.
    events.clear();

    // Showing and closing both happen before the next step, so opening and closed arrive together
    // on frame 2, in the order in which they were caused. The refused Show of the rewarded ad
    // leaves no entry and does not use up its load, so it can still be shown afterwards without a
    // new one.
    EXPECT_TRUE(ads.Show(inter));
    EXPECT_FALSE(ads.Show(rew)) << "one full-screen ad at a time";
    EXPECT_EQ(ads.ShowingAd(), inter);
    EXPECT_FALSE(ads.EarnReward(inter)) << "an interstitial earns nothing";
    EXPECT_TRUE(ads.Close(inter));
    EXPECT_FALSE(ads.Close(inter));
    EXPECT_FALSE(ads.IsLoaded(inter)) << "shown once; the next one needs a load";
    Step();

    EXPECT_TRUE(ads.Show(rew));
    EXPECT_TRUE(ads.EarnReward(rew, {"gold", 5}));
    EXPECT_FALSE(ads.EarnReward(rew)) << "once per showing";
    EXPECT_TRUE(ads.Close(rew));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"i opening@2", "i closed@2", "r opening@3", "r earned gold 5",
                                                "r closed@3"}));

    // The rewarded ad was used up by its showing, so it is loaded again here: loaded on frame 4,
    // then opening on frame 5. FailShow ends the showing in place of Close, and no ad is left on
    // screen.
    events.clear();
    ads.Load(rew);
    Step();
    ads.Show(rew);
    EXPECT_TRUE(ads.FailShow(rew, "no activity"));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r loaded@4", "r opening@5", "r show failed(no activity)"}))
        << "a failed show does not also close";
    EXPECT_FALSE(ads.ShowingAd());
}

// Only "loaded" was delivered before the ad was destroyed. Afterwards the old id stays harmless to
// use: lookups give null and calls give false. A banner format passed to CreateFullScreen yields
// an id that tests false.
TEST_F(AdServiceTest, DestroyedAndStaleAdsDeliverAndAnswerNothing) {
    const AdId id = ads.CreateFullScreen(AdFormat::Interstitial, "i", Recording("i"));
    ads.Load(id);
    Step();
    ads.Show(id);
    ads.Close(id);
    ads.Destroy(id); // the queued opening and close are dropped with it
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"i loaded@1"}));
    EXPECT_EQ(ads.Find(id), nullptr);
    EXPECT_FALSE(ads.Load(id));
    EXPECT_FALSE(ads.Show(id));
    EXPECT_FALSE(ads.IsLoaded(id));
    const AdId next = ads.CreateBanner("b", AdSize::Banner(), AdPosition::Top, {});
    EXPECT_NE(next, id) << "ids are never reused";
    EXPECT_FALSE(ads.CreateFullScreen(AdFormat::Banner, "b", {}));
}

TEST_F(AdServiceTest, NotificationsCausedByAHandlerArriveOnALaterFrame) {
    // Declared before the handler because the handler captures it by reference. It gets its value
    // before Load is called, so the handler sees the real id when it runs.
    AdId id;
    AdListener l = Recording("i");
    l.onLoaded = [&] {
        events.push_back("loaded@" + Frame());
        ads.Show(id);
    };
    id = ads.CreateFullScreen(AdFormat::Interstitial, "i", l);
    // The ready callback goes through the same delivery as the ad notifications: it waits for
    // frame 1 and comes ahead of "loaded", which was requested after it. The Show inside the
    // loaded handler queues its opening while frame 1 is delivering, so that one arrives on frame
    // 2.
    ads.Initialize([&] { events.push_back("ready@" + Frame()); });
    EXPECT_FALSE(ads.IsInitialized());
    ads.Load(id);
    Step(2);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"ready@1", "loaded@1", "i opening@2"}));
}

TEST_F(AdServiceTest, BannersShowHideAndSitAtTheirScreenPosition) {
    const AdId id = ads.CreateBanner("b", AdSize::MediumRectangle(), AdPosition::Bottom, Recording("b"));
    EXPECT_FALSE(ads.ClickBanner(id)) << "not visible";
    // Show only marks the banner as wanted here. After Load and one step it can be clicked, and
    // the click is reported as an opening. Hiding the banner before the next step does not drop
    // that queued opening.
    EXPECT_TRUE(ads.Show(id)) << "a banner shows before it has loaded, and appears once it does";
    ads.Load(id);
    Step();
    EXPECT_TRUE(ads.ClickBanner(id));
    ads.Hide(id);
    EXPECT_FALSE(ads.Find(id)->visible);
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"b loaded@1", "b opening@2"}));

    struct Case {
        AdSize size;
        AdPosition position;
        float x, y, w, h;
    };
    // Expected rectangles for a screen of 1000 by 600 with the origin at the top left. A centred
    // banner starts at half the space left over: (1000 - 320) / 2 = 340. One at the right edge
    // starts at 1000 - 728 = 272, and one at the bottom at 600 - 250 = 350. The smart banner takes
    // the full width. All results are whole numbers, so comparing floats for equality works.
    const Case cases[] = {
        {AdSize::Banner(), AdPosition::Top, 340, 0, 320, 50},
        {AdSize::MediumRectangle(), AdPosition::Bottom, 350, 350, 300, 250},
        {AdSize::Leaderboard(), AdPosition::TopRight, 272, 0, 728, 90},
        {AdSize::FullBanner(), AdPosition::BottomLeft, 0, 540, 468, 60},
        {AdSize::SmartBanner(), AdPosition::Center, 0, 275, 1000, 50},
    };
    for (const Case& c : cases) {
        AdState banner;
        banner.size = c.size;
        banner.position = c.position;
        float x, y, w, h;
        AdService::BannerRect(banner, 1000, 600, x, y, w, h);
        EXPECT_EQ((std::vector<float>{x, y, w, h}), (std::vector<float>{c.x, c.y, c.w, c.h}))
            << static_cast<int>(c.position);
    }
}

TEST_F(AdServiceTest, TheSameScriptGivesTheSameNotificationsEveryRun) {
    // Every run builds its own engine and service, so nothing carries over from the first run to
    // the second. One listener serves both ads, and its handlers read the loop's `frame` through a
    // reference.
    const auto run = [](std::vector<std::string>& log) {
        Engine e{EngineConfig{true, 1.0f / 60.0f, 7}};
        AdService& s = e.GetService<AdService>();
        s.SetLoadPolicy(AdFormat::Banner, {AdLoadPolicy::Outcome::Fail, 2, "no fill"});
        s.SetLoadPolicy(AdFormat::Rewarded, {AdLoadPolicy::Outcome::Succeed, 4, ""});
        AdListener l;
        int frame = 0;
        l.onLoaded = [&] { log.push_back("loaded " + std::to_string(frame)); };
        l.onFailedToLoad = [&](const std::string& m) { log.push_back(m + " " + std::to_string(frame)); };
        l.onClosed = [&] { log.push_back("closed " + std::to_string(frame)); };
        l.onEarnedReward = [&](const AdReward& r) { log.push_back(r.type + " " + std::to_string(frame)); };
        const AdId b = s.CreateBanner("b", AdSize::Banner(), AdPosition::Top, l);
        const AdId r = s.CreateFullScreen(AdFormat::Rewarded, "r", l);
        s.Load(b);
        s.Load(r);
        for (frame = 1; frame <= 10; ++frame) {
            // Each call is made just before the engine frame of the same number, so its
            // notification carries that number: the reward on 6 and the close on 7. The opening on
            // 5 leaves no entry because the listener has no handler for it. "coins" is the type of
            // the default reward.
            if (frame == 5) s.Show(r);
            if (frame == 6) s.EarnReward(r);
            if (frame == 7) s.Close(r);
            e.Frame();
        }
    };
    std::vector<std::string> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
    // Two equal logs could both be empty or wrong in the same way, so the content is checked as
    // well.
    EXPECT_EQ(first, (std::vector<std::string>{"no fill 2", "loaded 4", "coins 6", "closed 7"}));
}

/// The window back end draws the test ads over the game in the GUI pass.
class WindowAdsTest : public test::GuiTest {
protected:
    WindowAdsTest() : ads(MakeWindowService(engine)) {
        ads.SetLoadPolicy(AdFormat::Rewarded, {});
        ads.SetLoadPolicy(AdFormat::Banner, {});
    }
    // Runs from the constructor's initialiser list, where the reference `ads` has to be bound.
    // That way the back end and the countdown length are set before the service is first
    // requested.
    static AdService& MakeWindowService(Engine& e) {
        AdService::backend.Get() = AdBackend::Window;
        AdService::rewardedCountdownSeconds.Get() = 0.5f;
        return e.GetService<AdService>();
    }
    AdService& ads;
};

TEST_F(WindowAdsTest, DrawsTheBannerAndARewardedAdThatCountsDownBeforeItCanClose) {
    const int width = Screen::Width(), height = Screen::Height();
    const AdId banner = ads.CreateBanner("b", AdSize::MediumRectangle(), AdPosition::Bottom, {});
    ads.Show(banner);
    ads.Load(banner);
    bool earned = false, closed = false;
    AdListener l;
    l.onEarnedReward = [&](const AdReward&) { earned = true; };
    l.onClosed = [&] { closed = true; };
    const AdId rewarded = ads.CreateFullScreen(AdFormat::Rewarded, "r", l);
    ads.Load(rewarded);
    engine.Frame();
    engine.Frame();
    // The window name ends in the ad's id, which tells one banner's window from another's.
    const GuiWindowRecord* bannerWindow = Last().FindWindow("##test-banner-" + std::to_string(banner.value));
    ASSERT_NE(bannerWindow, nullptr);
    EXPECT_EQ(bannerWindow->rect, Rect((width - 300) / 2.0f, height - 250.0f, 300, 250));
    EXPECT_NE(Last().FindText("Test ad - no ad network connected"), nullptr);

    ASSERT_TRUE(ads.Show(rewarded));
    engine.Frame();
    // The countdown lasts half a second but is shown in whole seconds, rounded up, so it reads 1.
    EXPECT_NE(Last().FindText("Reward in 1 s"), nullptr);
    EXPECT_EQ(Last().FindText("Close"), nullptr) << "no close before the countdown ends";
    // Enough frames to get past the countdown. Its end earns the reward and brings up the Close
    // button, but the ad stays open until the button is clicked.
    for (int i = 0; i < 40; ++i) engine.Frame();
    EXPECT_TRUE(earned);
    const GuiTextRecord* close = Last().FindText("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(closed);
    Click({close->rect.x + close->rect.width / 2, close->rect.y + close->rect.height / 2});
    engine.Frame();
    EXPECT_TRUE(closed);
    EXPECT_EQ(Last().FindWindow("##test-fullscreen-ad"), nullptr);
}

} // namespace
} // namespace engine
