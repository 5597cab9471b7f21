// The ads manager and its network controller: what each show call answers and requests, banners, the callbacks of
// one show, the reward's delay, requests after a close, the start-up loading order and the links to the layers below.
#include "AdsFixture.h"

#include "gamedata/PreferenceKeys.h"

#include <functional>
#include <string>

namespace Quorvane::test {
namespace {

namespace Keys = PreferenceKeys;
using engine::AdId;

// Goes through both full-screen kinds in three states. A show call with no ad object requests one
// and still answers false, so loadsAfter is 1 even where nothing was requested beforehand.
TEST_F(AdsTest, FullScreenShowsAnswerTrueOnlyWhenTheNetworkWasAskedToShow) {
    enum class Before { None, NotLoaded, Loaded };
    struct Case {
        AdType kind;
        Before before;
        bool shown;
        int loadsAfter; ///< loads of the kind's ad object after the call (0: still none)
    };
    const Case cases[] = {
        {AdType::INTERSTITIAL, Before::None, false, 1},      // requests one itself
        {AdType::INTERSTITIAL, Before::NotLoaded, false, 1}, // no second request
        {AdType::INTERSTITIAL, Before::Loaded, true, 1},     {AdType::REWARDED, Before::None, false, 1},
        {AdType::REWARDED, Before::NotLoaded, false, 1},     {AdType::REWARDED, Before::Loaded, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " / " + std::to_string(static_cast<int>(c.before)));
        AdsController& ads = MakeAds();
        AdmobController& network = Network(ads);
        const bool interstitial = c.kind == AdType::INTERSTITIAL;
        // Reads the id again at each use, because a show call may create the ad object it refers
        // to.
        const auto current = [&] { return interstitial ? network.interstitialAd : network.rewardedAd; };
        if (c.before != Before::None) {
            if (interstitial)
                network.RequestInterstitialAd();
            else
                network.RequestRewardedAd();
        }
        if (c.before == Before::Loaded) FinishLoad(current());
        // Empty in the None cases, which is why the comparison further down is skipped for them.
        const AdId before = current();

        EXPECT_EQ(ads.ShowAd(AdNetwork::ADMOB, c.kind, 0), c.shown);
        ASSERT_NE(service.Find(current()), nullptr);
        EXPECT_EQ(service.Find(current())->loadCount, c.loadsAfter);
        if (c.before != Before::None) {
            EXPECT_EQ(current(), before) << "the existing ad object is kept";
        }
        // Compares two truths: the ad on screen is the current one exactly when the call answered
        // true.
        EXPECT_EQ(service.ShowingAd() == current(), c.shown);

        // Closes the ad and removes the manager before the next case. A manager left alive would
        // make the next one a duplicate that destroys itself.
        if (c.shown) CloseShowing();
        engine::Object::Destroy(&ads.GetGameObject());
        engine.Frame();
    }
}

TEST_F(AdsTest, AnotherNetworkOrNoNetworkControllerShowsNothing) {
    AdsController& ads = MakeAds();
    // An interstitial is ready to show, so the refusals below come from the network or kind asked
    // for and not from a missing ad.
    LoadedInterstitial(ads);
    EXPECT_FALSE(ads.ShowAd(static_cast<AdNetwork>(1), AdType::INTERSTITIAL, 0));
    EXPECT_FALSE(ads.IsAdLoaded(static_cast<AdNetwork>(1), AdType::INTERSTITIAL));
    EXPECT_FALSE(ads.AdmobShowAd(static_cast<AdType>(7), 0));
    EXPECT_FALSE(service.ShowingAd());
    // Without a network controller the calls have to answer false, not read through the empty
    // handle.
    ads.admobController = {};
    EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, AdType::INTERSTITIAL, 0));
    EXPECT_FALSE(ads.ShowInterstitialAd());
    ads.HideBanner(); // nothing to hide, nothing happens
}

// For the three kinds, the first check answers false and requests the ad, the second finds the ad
// still loading and leaves it alone, and after the load the answer turns true.
TEST_F(AdsTest, LoadedChecksRequestAMissingAdAndAnswerItsState) {
    AdsController& ads = MakeAds();
    AdmobController& network = Network(ads);
    for (const AdType kind : {AdType::BANNER, AdType::INTERSTITIAL, AdType::REWARDED}) {
        EXPECT_FALSE(ads.IsAdLoaded(AdNetwork::ADMOB, kind));
        const AdId id = kind == AdType::BANNER         ? network.bannerViewAd
                        : kind == AdType::INTERSTITIAL ? network.interstitialAd
                                                       : network.rewardedAd;
        ASSERT_NE(service.Find(id), nullptr) << "a missing ad object is requested";
        EXPECT_FALSE(ads.IsAdmobAdLoaded(kind));
        EXPECT_EQ(service.Find(id)->loadCount, 1) << "an existing one is not requested again";
        FinishLoad(id);
        EXPECT_TRUE(ads.IsAdmobAdLoaded(kind));
    }
}

TEST_F(AdsTest, ABannerIsReCreatedAtANewPositionOrSizeAndOnlyReShownAtTheSame) {
    AdsController& ads = MakeAds();
    AdmobController& network = Network(ads);
    // The number passed to a banner show is an index into this list: 0 gives Top and 1 gives
    // Bottom.
    network.bannerAdPosition = {engine::AdPosition::Top, engine::AdPosition::Bottom};
    network.banneryAdType = BannerAdType::SMART_BANNER;

    // A banner show answers true although its load has not finished, unlike the full-screen kinds.
    EXPECT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::BANNER, 0));
    const AdId first = network.bannerViewAd;
    ASSERT_NE(service.Find(first), nullptr);
    EXPECT_EQ(service.Find(first)->position, engine::AdPosition::Top);
    EXPECT_EQ(service.Find(first)->size, engine::AdSize::SmartBanner());
    ads.HideBanner();
    EXPECT_FALSE(service.Find(first)->visible) << "hidden, not destroyed";

    EXPECT_TRUE(ads.ShowBannerAd(0));
    EXPECT_EQ(network.bannerViewAd, first) << "same position: the existing view is shown again";
    EXPECT_TRUE(service.Find(first)->visible);

    // Index 1 differs from the position of the live view, so the view is replaced and the new
    // index is remembered.
    EXPECT_TRUE(ads.ShowBannerAd(1));
    const AdId second = network.bannerViewAd;
    EXPECT_NE(second, first);
    EXPECT_EQ(service.Find(first), nullptr) << "the old view is destroyed";
    EXPECT_EQ(service.Find(second)->position, engine::AdPosition::Bottom);
    EXPECT_TRUE(service.Find(second)->visible);
    EXPECT_EQ(network.selectedAdPosition_Banner, 1);

    // The position is still 1, so the new view is due to the explicit size alone.
    EXPECT_TRUE(ads.ShowAdmobBanner(BannerAdType::MEDIUM_RECTANGE, 1));
    const AdId third = network.bannerViewAd;
    EXPECT_NE(third, second) << "an explicit size always re-creates";
    EXPECT_EQ(service.Find(third)->size, engine::AdSize::MediumRectangle());
    EXPECT_EQ(service.Find(third)->unitId, "banner-unit");
    EXPECT_TRUE(service.Find(third)->visible);

    // Two rules meet here: 9 is no known size, so the medium rectangle stays, while position 0 is
    // applied and moves the banner back to the top.
    EXPECT_TRUE(ads.AdmobShowAd(static_cast<BannerAdType>(9), 0));
    EXPECT_EQ(service.Find(network.bannerViewAd)->size, engine::AdSize::MediumRectangle())
        << "an unknown size keeps the last one";
    EXPECT_EQ(service.Find(network.bannerViewAd)->position, engine::AdPosition::Top);
    EXPECT_EQ(service.Ads().size(), 1u) << "one live banner view";
}

TEST_F(AdsTest, TestModeOrAnEmptyIdUsesTheTestUnitIdsAndRegistersTheDeviceForRewards) {
    AdsController& ads = MakeAds();
    AdmobController& network = Network(ads);
    // Only the interstitial id is emptied. The banner keeps its own id, which shows that the
    // fallback is decided per ad kind.
    network.interstitialID.clear();
    network.RequestInterstitialAd();
    network.RequestBannerAd();
    EXPECT_EQ(service.Find(network.interstitialAd)->unitId, "interstitial-test-unit");
    EXPECT_EQ(service.Find(network.bannerViewAd)->unitId, "banner-unit");
    // Falling back to a test id does not by itself register the device; that needs test mode.
    EXPECT_TRUE(service.TestDeviceIds().empty());

    ads.testMode = true;
    network.RequestBannerAd();
    network.RequestRewardedAd();
    EXPECT_EQ(service.Find(network.bannerViewAd)->unitId, "banner-test-unit");
    // The test id overwrites the configured one in the field, so switching test mode off again
    // would not bring the first id back.
    EXPECT_EQ(network.bannerID, "banner-test-unit") << "kept for the rest of the run";
    EXPECT_EQ(service.Find(network.rewardedAd)->unitId, "rewarded-test-unit");
    std::string upper = device->DeviceId();
    // The device is registered under its upper-case id. The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(service.TestDeviceIds(), std::vector<std::string>{upper});
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Device ID is : " + upper));
    // The unit ids checked in this test contain "-unit", so one search over the log covers both
    // the configured and the test ids.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.message.find("-unit"), std::string::npos) << "ad unit ids are never logged: " << entry.message;
}

TEST_F(AdsTest, TheRewardReachesTheSuccessCallback0_2sAfterItWasEarnedEvenAfterTheClose) {
    AdsController& ads = MakeAds();
    // Kept because the close below makes the controller request a new ad under another id.
    const AdId rewarded = LoadedRewarded(ads);
    std::vector<std::int32_t> paid;
    int failed = 0;
    ASSERT_TRUE(ads.ShowAd(
        AdNetwork::ADMOB, AdType::REWARDED, 25, [&](std::int32_t amount) { paid.push_back(amount); },
        [&] { ++failed; }));
    ASSERT_TRUE(service.EarnReward(rewarded));
    ASSERT_TRUE(service.Close(rewarded));
    // Delivers both events in one frame, and the delay starts counting here. The 11 frames that
    // follow make about 0.18 s, just short of 0.2 s; two more bring it to about 0.22 s, and the
    // amount 25 passed to the show call is paid.
    engine.Frame(); // earned and closed arrive together
    for (int frame = 0; frame < 11; ++frame)
        engine.Frame();
    EXPECT_TRUE(paid.empty()) << "0.2 s have not passed";
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(paid, std::vector<std::int32_t>{25});
    // Half a second more, to catch a second payment for the same ad.
    engine.RunFrames(30);
    EXPECT_EQ(paid, std::vector<std::int32_t>{25}) << "once per ad";
    // Closing the ad while the reward is still on its way must not count as a failure.
    EXPECT_EQ(failed, 0);
}

// Follows the stored callbacks through a refused show, a close without reward, a show of another
// kind, a failed show and a banner. A callback left over from an earlier ad would run at the wrong
// close and, for instance, pay or skip twice.
TEST_F(AdsTest, CallbacksBelongToTheOneAdTheirShowShowed) {
    AdsController& ads = MakeAds();
    AdmobController& network = Network(ads);
    int closedA = 0, closedB = 0, succeeded = 0, failed = 0;

    // Not shown: nothing is kept, so the next close (an interstitial the level shows directly) runs nothing.
    EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, [&] { ++closedA; }));
    EXPECT_FALSE(ads.onAdClosed);
    LoadedInterstitial(ads);
    ASSERT_TRUE(ads.ShowInterstitialAd());
    CloseShowing();
    EXPECT_EQ(closedA, 0);

    // Shown and closed without a reward: the close callback runs once, the success callback never.
    FinishLoad(network.rewardedAd);
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, 3, [&](std::int32_t) { ++succeeded; }));
    // Set after the show, because the show call replaces the stored callbacks and would drop one
    // set before it.
    ads.onAdClosed = [&] { ++closedB; };
    CloseShowing();
    // 20 frames are about 0.33 s, longer than the reward delay of 0.2 s, so a late success
    // callback would have run by now.
    engine.RunFrames(20);
    EXPECT_EQ(closedB, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(ads.onAdClosed) << "dropped as the ad closed";
    FinishLoad(network.interstitialAd); // requested again at the close
    ASSERT_TRUE(ads.ShowInterstitialAd());
    CloseShowing();
    // Still 1: the interstitial's close found no callback of the rewarded ad before it.
    EXPECT_EQ(closedB, 1);

    // A show of an interstitial drops the callbacks of the ad before it.
    ads.onAdSuccess = [&](std::int32_t) { ++succeeded; };
    FinishLoad(network.interstitialAd);
    // This call is given no callbacks, and it clears the stored ones instead of leaving the
    // success callback set just before in place.
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::INTERSTITIAL, 0));
    EXPECT_FALSE(ads.onAdSuccess);
    CloseShowing();

    // A rewarded ad that fails to show runs the failure callback of its show.
    FinishLoad(network.rewardedAd);
    ASSERT_TRUE(ads.ShowAd(
        AdNetwork::ADMOB, AdType::REWARDED, [&](std::int32_t) { ++succeeded; }, [&] { ++failed; }));
    // This form of the call takes no amount, so the 25 or 3 of another show must not linger; the
    // amount is 0.
    EXPECT_EQ(ads.rewardAmount, 0);
    ASSERT_TRUE(service.FailShow(network.rewardedAd));
    engine.Frame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);

    // A banner show leaves the stored callbacks alone (and resets the reward amount).
    ads.rewardAmount = 9;
    EXPECT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::BANNER, 0));
    // The failure callback is still the one from the rewarded show above, while the amount of 9 is
    // overwritten by the 0 of this call.
    EXPECT_TRUE(ads.onAdFaild);
    EXPECT_EQ(ads.rewardAmount, 0);
}

TEST_F(AdsTest, AClosedFullScreenAdIsRequestedAgainAtOnce) {
    for (const AdType kind : {AdType::INTERSTITIAL, AdType::REWARDED}) {
        AdsController& ads = MakeAds();
        AdmobController& network = Network(ads);
        // The id is kept to prove that the closed ad object is destroyed and replaced, not loaded
        // a second time.
        const AdId first = kind == AdType::INTERSTITIAL ? LoadedInterstitial(ads) : LoadedRewarded(ads);
        ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, kind, 0));
        CloseShowing();
        const AdId next = kind == AdType::INTERSTITIAL ? network.interstitialAd : network.rewardedAd;
        EXPECT_NE(next, first);
        ASSERT_NE(service.Find(next), nullptr);
        EXPECT_TRUE(service.Find(next)->loading);
        EXPECT_EQ(service.Find(first), nullptr);
        // Each kind gets a manager of its own, so the next pass does not start with the ads of
        // this one.
        engine::Object::Destroy(&ads.GetGameObject());
        engine.Frame();
    }
}

// ---------------------------------------------------------------- start-up

TEST_F(AdsTest, WithTheInternetUnreachableTheSequenceWaitsForACheckEvery5s) {
    device->SetInternetReachability(engine::NetworkReachability::NotReachable);
    AdsController& ads = MakeAds({AdsLoadingSequence::ADMOB_INTERSTITIAL});
    // No ad object exists after the failed check, so the sequence has not even begun.
    engine.RunFrames(6 * 60); // 6 s: the check at 5 s found no internet
    EXPECT_TRUE(service.Ads().empty());
    device->SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // 360 and 230 frames are 590, about 9.8 s. The internet has been back for almost 4 s, but the
    // next check is due at 10 s.
    engine.RunFrames(3 * 60 + 50); // 9.8 s
    EXPECT_TRUE(service.Ads().empty()) << "nothing until the next check";
    // 610 frames are about 10.2 s, so the second check has run and the first kind in the sequence
    // is requested.
    engine.RunFrames(20);
    EXPECT_TRUE(Network(ads).interstitialAd);
}

// Counts the results through loadingSequenceIndex: the rewarded ad's failure makes it 1, the
// interstitial's load 2 and the banner's load 3, which is the length of the list. Later results of
// a kind that has already reported must not move it, or the next kind would be requested too
// early.
TEST_F(AdsTest, TheSequenceMovesOnAtEachKindsFirstResultOnly) {
    AdsController& ads = MakeAds(
        {AdsLoadingSequence::ADMOB_REWARDED, AdsLoadingSequence::ADMOB_INTERSTITIAL, AdsLoadingSequence::ADMOB_BANNER});
    AdmobController& network = Network(ads);
    ASSERT_TRUE(network.rewardedAd);
    // Just the first kind is requested at the start; the others wait for the result before them.
    EXPECT_FALSE(network.interstitialAd);
    FinishLoad(network.rewardedAd, false);
    EXPECT_EQ(ads.loadingSequenceIndex, 1) << "a failed load moves on too";
    ASSERT_TRUE(network.interstitialAd);
    EXPECT_FALSE(network.bannerViewAd);

    // The rewarded ad is asked for again, loads, shows, closes and loads again: it has reported already.
    network.RequestRewardedAd();
    // A success after the earlier failure. If it counted again, the banner would be requested
    // before the interstitial had answered.
    FinishLoad(network.rewardedAd);
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, 0));
    CloseShowing();
    FinishLoad(network.rewardedAd);
    EXPECT_EQ(ads.loadingSequenceIndex, 1);
    EXPECT_FALSE(network.bannerViewAd);

    FinishLoad(network.interstitialAd);
    EXPECT_EQ(ads.loadingSequenceIndex, 2);
    ASSERT_TRUE(network.bannerViewAd);
    FinishLoad(network.bannerViewAd);
    EXPECT_EQ(ads.loadingSequenceIndex, 3);
    EXPECT_TRUE(network.isBannerAdLoaded);
}

TEST_F(AdsTest, TheNetworkControllerRequestsEachKindOnceTheNetworkIsReady) {
    // The empty sequence asks for nothing, so the ads that appear below come from the network
    // controller's own start.
    AdsController& ads = MakeAds({}, true);
    AdmobController& network = Network(ads);
    EXPECT_EQ(device->SleepTimeout(), engine::DeviceServices::neverSleep);
    // 50 frames are about 0.8 s: the network is already initialised, but the first requests are
    // still to come.
    engine.RunFrames(50);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_TRUE(service.Ads().empty());
    // 65 frames in total, about 1.1 s. Banner and interstitial come first and the rewarded ad
    // about a second later, after 125 frames.
    engine.RunFrames(15); // past 1 s
    EXPECT_TRUE(network.bannerViewAd);
    EXPECT_TRUE(network.interstitialAd);
    EXPECT_FALSE(network.rewardedAd);
    engine.RunFrames(60); // past 2 s
    EXPECT_TRUE(network.rewardedAd);
}

// ---------------------------------------------------------------- the one manager and its links

TEST_F(AdsTest, TheFirstManagerRegistersTheLinksAndALaterOneDestroysItself) {
    // Looked up before a manager exists, so that the later finds are known to come from MakeAds.
    EXPECT_EQ(GameLinks::Find<ILevelAds>(), nullptr) << "no ads manager: callers skip their ad step";
    EXPECT_EQ(GameLinks::Find<IRewardedAds>(), nullptr);
    // A value left over from an earlier run. The new manager clears it, so an old pending action
    // is not carried out at the first close.
    engine::Preferences::SetInt(Keys::AdIntertialShown, 2);
    AdsController& first = MakeAds();
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AdIntertialShown), 0);
    EXPECT_EQ(AdsController::instance.Get().Get(), &first);
    EXPECT_EQ(GameLinks::Find<ILevelAds>(), &first);
    EXPECT_EQ(GameLinks::Find<IRewardedAds>(), &first);
    EXPECT_EQ(first.admobController.Get(), first.GetGameObject().GetComponent<AdmobController>());

    engine.GetSceneManager().LoadSceneNow("Menu");
    ASSERT_TRUE(AdsController::instance.Get()) << "kept across scene loads";
    engine::Preferences::SetInt(Keys::AdIntertialShown, 1);
    // The duplicate clears the pending action as well, before it goes away.
    AdsController& second = MakeAds();
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AdIntertialShown), 0);
    // A handle turns false once its object is destroyed, whereas the reference second must not be
    // used after the next frame.
    const engine::Handle<AdsController> secondHandle(&second);
    engine.Frame();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(AdsController::instance.Get().Get(), &first);
    // The duplicate's destruction must not take the first manager's registration with it.
    EXPECT_EQ(GameLinks::Find<ILevelAds>(), &first);

    // Disabling is enough to withdraw both links; the object itself still exists.
    first.SetEnabled(false);
    EXPECT_EQ(GameLinks::Find<ILevelAds>(), nullptr);
    EXPECT_EQ(GameLinks::Find<IRewardedAds>(), nullptr);
}

TEST_F(AdsTest, TheSkipLevelAdRunsItsCloseOnceAndAnUnshownOneLeavesNothingBehind) {
    AdsController& ads = MakeAds();
    // Uses the link as the level code would, without knowing the manager's type. This call returns
    // no result, so the tests can tell a refused show only by the callback not running.
    IRewardedAds* rewarded = GameLinks::Find<IRewardedAds>();
    ASSERT_NE(rewarded, nullptr);
    int skips = 0;
    rewarded->ShowRewardedAd([&] { ++skips; }); // none loaded yet: not shown
    LoadedInterstitial(ads);
    ASSERT_TRUE(ads.ShowInterstitialAd());
    CloseShowing();
    EXPECT_EQ(skips, 0);

    // This is the ad that the refused call requested.
    FinishLoad(Network(ads).rewardedAd);
    rewarded->ShowRewardedAd([&] { ++skips; });
    CloseShowing(); // closed without the reward: the level is skipped all the same
    EXPECT_EQ(skips, 1);
    FinishLoad(Network(ads).interstitialAd);
    ASSERT_TRUE(ads.ShowInterstitialAd());
    CloseShowing();
    // The interstitial's close leaves the count at 1; a skip callback that survived its own ad
    // would have skipped a second level here.
    EXPECT_EQ(skips, 1);
}

} // namespace
} // namespace Quorvane::test
