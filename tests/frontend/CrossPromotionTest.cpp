// The in-house cross-promotion banners: which app shows when, which store page a tap opens, and addresses that are
// refused.

#include "RewardFixture.h"

#include "frontend/CrossPromotion/InHouseAds.h"
#include "frontend/Menu/GameAnalytics.h"

#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

// Runs banners in engine time and reads back the image's sprite and the addresses the headless
// device was asked to open. Make does the setup and the first frame, and ShownAt samples the
// pictures at given times. A banner's tap opens this page, the package name and the banner's own
// suffix, joined in that order.
const std::string kPage = "https://apps.example.com/store/details?id=";
const std::string kReferral = "&referrer=utm_source=quill_verge";

class CrossPromotionTest : public RewardTest {
protected:
    // The object stays off while it is filled, so the banner is enabled with its apps, pictures
    // and mode in place. Package and picture of an app share its number, which lets a test match
    // one to the other.
    template <class Banner = InHouseAds>
    Banner* Make(int apps, InHouseAds::AdSwitchingType mode = InHouseAds::AdSwitchingType::continuousDelay) {
        engine::GameObject* go = engine::GameObject::Create("Banner");
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* banner = go->AddComponent<Banner>();
        for (int i = 0; i < apps; ++i) {
            banner->pakageNames.push_back("com.maker.game" + std::to_string(i));
            banner->adSprites.push_back({"promo" + std::to_string(i), {}});
        }
        banner->switchType = mode;
        banner->adsTag = "InHouseTap";
        go->SetActive(true);
        engine.RunFrames(1); // Start
        return banner;
    }
    static std::string Picture(const InHouseAds* banner) {
        return banner->GetComponent<engine::Image>()->GetSprite().texture;
    }
    /// The pictures shown at each of `times` (seconds since the banner was enabled).
    std::vector<int> ShownAt(const InHouseAds* banner, const std::vector<float>& times) {
        std::vector<int> shown;
        // Make has already run one frame, so the clock begins at 1/60 s. Each step runs only the
        // difference, such as 2.1 - 1.9 = 0.2 s, so the times must ascend and the banner must come
        // fresh from Make.
        float now = 1.0f / 60.0f;
        for (const float t : times) {
            RunSeconds(t - now);
            now = t;
            const std::string picture = Picture(banner);
            // An image not yet given a picture has an empty texture name and counts as -1;
            // otherwise the number follows the five letters, so "promo2" gives 2.
            shown.push_back(picture.empty() ? -1 : std::stoi(picture.substr(5)));
        }
        return shown;
    }
};

TEST_F(CrossPromotionTest, OneAppDoesNotCycleAndATapOpensItsPageWithTheReferral) {
    InHouseAds* banner = Make(1);
    EXPECT_TRUE(banner->CyclingRoutine().IsNone());
    RunSeconds(5.0f);
    EXPECT_EQ(Picture(banner), "") << "the designer's picture stays";
    EXPECT_EQ(banner->apkVersion, kReferral) << "no analytics relay lives";
    EXPECT_TRUE(banner->BannerAd());
    EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{kPage + "com.maker.game0" + kReferral});
}

TEST_F(CrossPromotionTest, TheContinuousModeShowsEveryPictureForTheDelay) {
    InHouseAds* banner = Make(3);
    // The first turn sets no picture. At 2 s app 1 appears, at 4 s app 2, at 6 s app 0 and at 8 s
    // app 1 again. Samples keep 0.1 s away from each change so that frame rounding cannot tip
    // them.
    EXPECT_EQ(ShownAt(banner, {1.9f, 2.1f, 3.9f, 4.1f, 6.1f, 8.1f}), (std::vector<int>{-1, 1, 1, 2, 0, 1}));
    RunSeconds(2.0f); // 10.1 s: the third picture
    ASSERT_EQ(Picture(banner), "promo2");
    EXPECT_EQ(banner->currentAdNumber, -1) << "the last app shows as -1";
    // The tap has to resolve that -1 to index 2, since it is no valid index into the packages.
    banner->BannerAd();
    EXPECT_EQ(device->OpenedUrls().back(), kPage + "com.maker.game2" + kReferral);
}

TEST_F(CrossPromotionTest, TheVariableModeGivesLaterAppsThreeSeconds) {
    InHouseAds* banner = Make(6, InHouseAds::AdSwitchingType::variableDelay);
    // The first three apps hold for 2 s and the other three for 3 s, so changes fall at 2, 4, 6,
    // 9, 12 and 15 s, where the round restarts. Here app 0's picture is set at once, unlike in the
    // continuous mode.
    EXPECT_EQ(ShownAt(banner, {0.1f, 2.1f, 4.1f, 5.9f, 6.1f, 8.9f, 9.1f, 12.1f, 14.9f, 15.1f}),
              (std::vector<int>{0, 1, 2, 2, 3, 3, 4, 5, 5, 0}));
    EXPECT_EQ(banner->switchType, InHouseAds::AdSwitchingType::variableDelay);

    InHouseAds* four = Make(4, InHouseAds::AdSwitchingType::variableDelay);
    EXPECT_EQ(four->switchType, InHouseAds::AdSwitchingType::continuousDelay) << "four apps cycle continuously";
    EXPECT_EQ(ShownAt(four, {1.9f, 2.1f}), (std::vector<int>{-1, 1}));
}

TEST_F(CrossPromotionTest, TheMenuBannerNamesTheAppAndRestartsFromTheFirstWhenEnabledAgain) {
    auto* banner = Make<InHouseMenu>(3);
    banner->adText = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    banner->gamesName = {"First", "Second", "Third"};
    RunSeconds(2.1f);
    EXPECT_EQ(banner->adText.Get()->GetText(), "Second");
    banner->GetGameObject().SetActive(false);
    // Left on, the banner would have moved past promo1 within these five seconds.
    RunSeconds(5.0f);
    EXPECT_EQ(Picture(banner), "promo1") << "switched off, it stops";
    banner->GetGameObject().SetActive(true);
    EXPECT_EQ(banner->currentAdNumber, 0);
    RunSeconds(2.05f);
    EXPECT_EQ(banner->adText.Get()->GetText(), "Second");
}

TEST_F(CrossPromotionTest, WithAnAnalyticsRelayTheDesignersSuffixStaysAndTheTapIsReported) {
    engine::GameObject* relayObject = engine::GameObject::Create("Analytics");
    auto* relay = relayObject->AddComponent<GameAnalytics>();
    // The relay must exist before the banner starts, because the suffix is settled by the end of
    // the first frame. Starting from Both makes the change after the tap visible.
    relay->currentEventType = EventSendType::Both;
    engine::GameObject* go = engine::GameObject::Create("Banner");
    go->SetActive(false);
    auto* banner = go->AddComponent<InHouseAds>();
    banner->pakageNames = {"com.maker.one"};
    banner->apkVersion = "&referrer=designer";
    go->SetActive(true);
    engine.RunFrames(1);
    EXPECT_TRUE(banner->BannerAd());
    EXPECT_EQ(device->OpenedUrls().back(), kPage + "com.maker.one&referrer=designer");
    EXPECT_EQ(relay->currentEventType, EventSendType::EngineAnalytics) << "the tap's event stored send type 0";
}

TEST_F(CrossPromotionTest, AddressesThatAreNoPlainWebAddressesAreRefused) {
    struct Case {
        const char* name;
        std::string storePage;
        std::string package;
    };
    const Case cases[] = {
        {"a space in the package", kPage, "com.maker game"},
        {"a line break in the package", kPage, "com.maker\ngame"},
        {"another scheme", "javascript:alert(1)//", "com.maker.game"},
        {"a file address", "file:///etc/", "passwd"},
        {"no host", "https://", "/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::LogCapture capture;
        InHouseAds* banner = Make(1);
        banner->storePageAddress = c.storePage;
        banner->pakageNames = {c.package};
        EXPECT_FALSE(banner->BannerAd());
        EXPECT_TRUE(capture.Contains(engine::LogType::Error, "was not opened"));

        auto* list = banner->GetGameObject().AddComponent<InHouseUTM>();
        list->storePageAddress = c.storePage;
        list->pakageNames = {c.package};
        EXPECT_FALSE(list->BannerAd(0));
    }
    EXPECT_TRUE(device->OpenedUrls().empty());

    const engine::LogCapture capture;
    auto* list = engine::GameObject::Create("Links")->AddComponent<InHouseUTM>();
    list->pakageNames = {"com.maker.a", "com.maker.b"};
    // Indices count from 0, so with two packages 2 is one past the end.
    EXPECT_FALSE(list->BannerAd(2));
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "no app 2"));
    EXPECT_TRUE(list->BannerAd(1));
    EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{kPage + "com.maker.b"}) << "the list adds no suffix";

    InHouseAds* empty = Make(0);
    EXPECT_FALSE(empty->BannerAd()) << "a banner without apps opens nothing";
    InHouseAds* noPictures = Make(2);
    // Two packages now have no sprites, so the turn to app 1 at 2 s must warn instead of indexing
    // an empty list.
    noPictures->adSprites.clear();
    RunSeconds(2.1f);
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "no picture for app 1"));
}

} // namespace
} // namespace Quorvane::test
