// The stand-alone ad components beside the advertising layer: the ads manager with six ad kinds and the rewarded-ad
// test component.
#include "AdsFixture.h"

#include "frontend/Ads/ADsManager.h"
#include "frontend/Ads/VideoAdController.h"
#include "frontend/Ads/adcontroller.h"
#include "frontend/FrontendTypes.h"
#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Rewards/VideoADRewardDataManager.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "platform/storage/DataFolder.h"

#include "tests/support/TempFolder.h"

#include "platform/ui/graphics/Text.h"

#include <memory>

namespace Quorvane::test {
namespace {

class ADsManagerTest : public AdsTest {
protected:
    // Fills in the fields while the object is inactive and activates it last, so the manager has
    // its ids and its mode before it becomes active. Start runs in the first frame the test asks
    // for, which lets a test also look at the state before it.
    ADsManager& Make(bool testMode) {
        engine::GameObject* go = engine::GameObject::Create("ADs");
        go->SetActive(false);
        ADsManager* manager = go->AddComponent<ADsManager>();
        manager->testMode = testMode;
        // The ids are distinct per ad kind, and the test set differs by a leading t, so a unit id
        // found in the service tells both which kind was requested and which set was chosen.
        manager->productionIds = {"b", "rect", "static", "floored", "rewarded", "rewinter"};
        manager->testIds = {"tb", "trect", "tstatic", "tfloored", "trewarded", "trewinter"};
        go->SetActive(true);
        return *manager;
    }
    // Looks the ad up in the service. A missing ad records a failure and yields an empty state, so
    // the caller's next check fails as well instead of reading through a null pointer.
    const engine::AdState& State(engine::AdId id) {
        const engine::AdState* state = service.Find(id);
        EXPECT_NE(state, nullptr);
        // Static because the function returns a reference, which must stay valid after the call.
        static const engine::AdState none;
        return state ? *state : none;
    }
};

TEST_F(ADsManagerTest, StartsWithTheChosenIdsAndRequestsFiveKindsOnceTheNetworkIsReady) {
    device->SetSystemMemoryMb(1024);
    ADsManager& manager = Make(true);
    // Holds before the first frame, so multi-touch is switched off on activation and not in the
    // later start.
    EXPECT_FALSE(device->MultiTouchEnabled());
    engine.Frame(); // starts; the network is ready a frame later
    EXPECT_EQ(service.TestDeviceIds().size(), 1u);
    // The device reports 1024 MB, yet the manager stores 1500, and that stored value is the one
    // the quality message refers to.
    EXPECT_EQ(manager.deviceMem, 1500);
    EXPECT_EQ(device->QualityLevel(), 0) << "a device of 1500 MB or less drops to quality 0";
    // Frames are 1/60 s long, so 62 of them are about 1.03 s. Together with the next 62 they pass
    // the two moments at which ads are requested.
    engine.RunFrames(62); // past 1 s
    EXPECT_EQ(State(manager._bannerAD).unitId, "tb");
    EXPECT_EQ(State(manager._largeBannerView).size, engine::AdSize::MediumRectangle());
    EXPECT_EQ(State(manager._rewardedAd).unitId, "trewarded");
    // The floored interstitial belongs to the second moment, so its id is still empty after the
    // first.
    EXPECT_FALSE(manager._interstitialFlooredAd);
    engine.RunFrames(62); // past 2 s
    EXPECT_EQ(State(manager._interstitialFlooredAd).unitId, "tfloored");
    EXPECT_FALSE(manager._rewardedInterstitialAd) << "handed over only by a successful load";
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Floored Interstitial Initialized"));

    manager.ShowLargeBannerAds();
    FinishLoad(manager._largeBannerView);
    EXPECT_FALSE(State(manager._largeBannerView).visible) << "a loaded medium rectangle waits hidden";
    // The first show call came before the load and is not remembered. A second one after the load
    // is needed to make the rectangle visible.
    manager.ShowLargeBannerAds();
    EXPECT_TRUE(State(manager._largeBannerView).visible);
}

TEST_F(ADsManagerTest, ShowsBeforeInitialisationOnlyInitialise) {
    ADsManager& manager = Make(false);
    // No frame has run yet, so the banner is requested before start has chosen between the two id
    // sets. That is why its unit id is empty further down.
    manager.RequestBanner();
    ASSERT_FALSE(manager.isAdInitialized);
    // The first show call uses itself up on initialising and leaves the banner hidden; the second
    // one finds the manager initialised and shows it.
    manager.ShowBanner();
    EXPECT_TRUE(manager.isAdInitialized);
    EXPECT_FALSE(State(manager._bannerAD).visible);
    EXPECT_EQ(State(manager._bannerAD).unitId, "") << "ids are chosen at start";
    manager.ShowBanner();
    EXPECT_TRUE(State(manager._bannerAD).visible);
}

TEST_F(ADsManagerTest, RewardedShowsPreferTheRewardedInterstitialAndOnlyLogTheReward) {
    ADsManager& manager = Make(false);
    engine.Frame();
    manager.RequestRewarded();
    // The ad has been requested but not loaded, so the call must leave the stored amount at 0.
    manager.ShowRewarded(AdRewards::Gem, 5);
    EXPECT_EQ(manager.amount, 0) << "nothing loaded: nothing stored";

    FinishLoad(manager._rewardedAd);
    // Remembers the id before the show, because showing makes the manager request a replacement
    // and overwrite _rewardedAd.
    const engine::AdId shown = manager._rewardedAd;
    manager.ShowRewarded(AdRewards::DoubleCoins, 40, 3);
    EXPECT_EQ(service.ShowingAd(), shown);
    EXPECT_EQ(manager.adReward, AdRewards::DoubleCoins);
    EXPECT_EQ(manager.amount2, 3);
    EXPECT_NE(manager._rewardedAd, shown) << "a new one is requested";
    service.EarnReward(shown);
    engine.Frame();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Admob Rewarded AD Rewarded"));
    // The reward event is logged on delivery, while the reward's own line follows after a wait of
    // half a second.
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Free Coins"));
    engine.RunFrames(31); // 0.5 s
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Free Coins"));
    service.Close(shown);
    engine.Frame();

    // No rewarded interstitial has been loaded so far, so this call logs an error and starts a
    // load instead of showing something.
    manager.ShowRewardedInterstitialAd();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "It was null"));
    // The manager's field stays empty until the load succeeds, so the new ad can be reached only
    // as the latest entry in the service.
    FinishLoad(service.Ads().back());
    ASSERT_TRUE(manager._rewardedInterstitialAd);
    const engine::AdId rewardedInterstitial = manager._rewardedInterstitialAd;
    // Loads the plain rewarded ad too, so that both kinds are ready and the next show call has a
    // real choice.
    FinishLoad(manager._rewardedAd);
    manager.ShowRewarded(AdRewards::FreeCoins, 7);
    EXPECT_EQ(service.ShowingAd(), rewardedInterstitial);
    EXPECT_EQ(manager.amount, 7);
    engine.Frame();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Rewarded interstitial ad has presented."));
}

// Checks both branches of the combined show call: the floored ad as the fallback while the static
// one is not loaded, then the static one when both are ready.
TEST_F(ADsManagerTest, TheStaticInterstitialComesFirstThenTheFlooredOne) {
    ADsManager& manager = Make(false);
    engine.Frame();
    manager.RequestInterstitialStatic();
    manager.RequestInterstitial();
    FinishLoad(manager._interstitialFlooredAd);
    EXPECT_TRUE(manager.FloorInterstitialAdAvailable());
    EXPECT_FALSE(manager.StaticInterstitialInitialized());
    manager.ShowInterstitialStaticFloor();
    EXPECT_EQ(service.ShowingAd(), manager._interstitialFlooredAd);
    CloseShowing();
    // The floored ad has been shown and closed, so it has to be loaded again before it can compete
    // with the static one.
    manager.InitializeInterstitialFloor(); // loads the existing object again
    FinishLoad(manager._interstitialStaticAd);
    FinishLoad(manager._interstitialFlooredAd);
    manager.ShowInterstitialStaticFloor();
    EXPECT_EQ(service.ShowingAd(), manager._interstitialStaticAd);
}

TEST_F(AdsTest, TheRewardedTestComponentReportsItsAdInItsStatusText) {
    engine::GameObject* go = engine::GameObject::Create("Test ad");
    engine::Text* status = go->AddComponent<engine::Text>();
    adcontroller* component = go->AddComponent<adcontroller>();
    // The component writes its progress into this text, which is how the test follows it from step
    // to step.
    component->load = status;
    component->rewardedUnitId = "rewarded-unit";
    engine.Frame();
    ASSERT_TRUE(component->rewardedAd);
    // Start has requested the ad but the load has not finished, so this call changes the status
    // text and shows nothing.
    component->UserChoseToWatchAd();
    EXPECT_EQ(status->GetText(), "not loaded");
    // The second argument false makes the load fail. The component does not retry here; the test
    // requests the next ad itself.
    FinishLoad(component->rewardedAd, false);
    EXPECT_EQ(status->GetText(), "No fill");
    component->RequestRewardVideo();
    FinishLoad(component->rewardedAd);
    EXPECT_EQ(status->GetText(), " Ad is loaded");
    component->UserChoseToWatchAd();
    EXPECT_EQ(service.ShowingAd(), component->rewardedAd);
    service.EarnReward(component->rewardedAd, {"coins", 10});
    CloseShowing();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "HandleRewardedAdClosed event received"));
}

} // namespace
} // namespace Quorvane::test

namespace Quorvane::test {
namespace {

class VideoAdControllerTest : public AdsTest {
protected:
    VideoAdControllerTest() {
        RegisterFrontendTypes();
        // Points game data at this test's own folder, so item amounts do not carry over from
        // elsewhere. The member temp is declared further down but already exists, as members are
        // built before the constructor body runs.
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
    }

    void SetUp() override {
        data = std::make_unique<VideoADRewardData>();
        // With this entry, the second earned video for reward 1 grants 3 grenades. The button in
        // Make asks for the same id and item type.
        data->VideoADRewards = {{RewardItemType::Grenade, 1, 3, 2, 0}};
        engine::GameObject* owner = engine::GameObject::Create("VideoRewards");
        owner->SetActive(false);
        // The fixture keeps ownership of the table; the manager gets a reference built from the
        // raw pointer, set before the object is activated.
        owner->AddComponent<VideoADRewardDataManager>()->VideoADRewardData =
            engine::AssetRef<VideoADRewardData>(data.get());
        owner->SetActive(true);
        popup = engine::GameObject::Create("Popup")->AddComponent<AcknowledegementController>();
        popup->rewardAmountText = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
    }

    VideoAdController& Make() {
        engine::GameObject* go = engine::GameObject::Create("Video button");
        auto* button = go->AddComponent<VideoAdController>();
        button->rewardedAd_ID = "rewarded-test-unit";
        button->RewardID = 1;
        button->rewardItemType = RewardItemType::Grenade;
        button->VideoUnavailable = engine::GameObject::Create("Unavailable");
        // Hidden at first, so that a test can see the button switch the notice on.
        button->VideoUnavailable.Get()->SetActive(false);
        // Start finds the reward table and requests the first video, so callers can rely on
        // rewardedAd being set.
        engine.Frame(); // Start
        return *button;
    }

    /// Shows the button's loaded video, earns its reward and delivers it; returns the video shown.
    engine::AdId WatchOne(VideoAdController& button) {
        FinishLoad(button.rewardedAd);
        // Taken before the reward is earned, because earning it replaces button.rewardedAd with a
        // new request.
        const engine::AdId shown = button.rewardedAd;
        button.ShowRewardedVideo();
        EXPECT_EQ(service.ShowingAd(), shown);
        EXPECT_TRUE(service.EarnReward(shown));
        // The reward is delivered to the button in the next frame, not inside EarnReward.
        engine.Frame();
        return shown;
    }

    engine::test::TempFolder temp{"tess_video_ad"};
    std::unique_ptr<VideoADRewardData> data;
    AcknowledegementController* popup = nullptr;
};

// Reward 1 needs two videos. The first raises the counter to 1 and grants nothing; the second
// grants 3 grenades and puts the counter back to 0.
TEST_F(VideoAdControllerTest, EachEarnedVideoCountsAStepAndTheLastOneGrantsTheReward) {
    VideoAdController& button = Make();
    ASSERT_NE(button.videoADRewardData, nullptr);
    EXPECT_EQ(service.Find(button.rewardedAd)->unitId, "rewarded-test-unit");

    const engine::AdId first = WatchOne(button);
    EXPECT_EQ(button.currentVideoCounter, 1);
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 0);
    EXPECT_NE(button.rewardedAd, first) << "a new video is requested once the reward is earned";
    EXPECT_EQ(service.ShowingAd(), first) << "the watched video stays until the player closes it";
    // The watched ad leaves the service here, while the replacement requested earlier goes on
    // loading.
    CloseShowing();
    EXPECT_EQ(service.Find(first), nullptr);
    const engine::AdId next = button.rewardedAd;
    EXPECT_TRUE(service.Find(next)->loading) << "closing the watched video does not replace the new one";

    WatchOne(button);
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 3);
    EXPECT_EQ(button.currentVideoCounter, 0) << "the counter starts again after the grant";
    EXPECT_EQ(popup->rewardAmountText.Get()->GetText(), "3 GRENADE");
}

TEST_F(VideoAdControllerTest, WithNoVideoReadyTheUnavailableNoticeShowsAndANewVideoIsAskedFor) {
    VideoAdController& button = Make();
    // This video is still loading, so the show call counts it as not ready, drops it from the
    // service and requests another.
    const engine::AdId loading = button.rewardedAd;
    button.ShowRewardedVideo();
    EXPECT_TRUE(button.VideoUnavailable.Get()->GetActiveSelf());
    EXPECT_NE(button.rewardedAd, loading);
    EXPECT_EQ(service.Find(loading), nullptr);

    // A video that closes unwatched, or fails to show, is replaced.
    FinishLoad(button.rewardedAd);
    const engine::AdId unwatched = button.rewardedAd;
    button.ShowRewardedVideo();
    CloseShowing();
    EXPECT_NE(button.rewardedAd, unwatched);
    // Closing without a reward does not count as a step towards the grant.
    EXPECT_EQ(button.currentVideoCounter, 0);
    FinishLoad(button.rewardedAd);
    const engine::AdId failing = button.rewardedAd;
    button.ShowRewardedVideo();
    ASSERT_TRUE(service.FailShow(failing));
    // The failure reaches the button in this frame, and the replacement is requested then.
    engine.Frame();
    EXPECT_NE(button.rewardedAd, failing);
}

} // namespace
} // namespace Quorvane::test
