// The video-reward and free-gold buttons: steps counted per shown ad, grants per reward type, the label, weapon
// buttons that hide themselves, and the gold paid when a rewarded video earns it.

#include "AdsFixture.h"

#include "frontend/FrontendTypes.h"
#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Rewards/FreeGold.h"
#include "frontend/Rewards/VideoADButton.h"
#include "frontend/Rewards/VideoADRewardDataManager.h"

#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/storage/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

// Drives the reward buttons against test ads, from the press to the goods. A button finds its
// record by reward type and id, counts a step there for each success, and at the record's limit
// pays out and sends a text to the pop-up. The count lives in the shared data, so a new button for
// the same reward carries on from it. Some tests go through ShowAD and a closed ad, while others
// call OnSuccess directly to test the counting alone. FreeGold skips the counting and pays once
// the video has earned its reward.
class RewardVideoButtonTest : public AdsTest {
protected:
    RewardVideoButtonTest() {
        RegisterFrontendTypes();
        // Members are built before this body runs, so temp already has its path, and the data
        // folder is in place before SetUp creates any object.
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
    }

    void SetUp() override {
        ads = &MakeAds();
        data = std::make_unique<VideoADRewardData>();
        // Each record gives type, id, amount, steps needed and steps counted. The grenade one pays
        // 3 after 3 steps, the gold one 500 after a single step. Tests address records by
        // position, 0 for grenades and 3 for the weapon, so new ones belong at the end.
        data->VideoADRewards = {{RewardItemType::Grenade, 1, 3, 3, 0},
                                {RewardItemType::Adernaline, 1, 2, 2, 0},
                                {RewardItemType::Gold, 1, 500, 1, 0},
                                {RewardItemType::Weapon, 1, 0, 2, 0}};
        engine::GameObject* owner = engine::GameObject::Create("VideoRewards");
        owner->SetActive(false);
        // The manager refers to the very object that data owns, which lets a test preset a counter
        // or read it back through data.
        owner->AddComponent<VideoADRewardDataManager>()->VideoADRewardData =
            engine::AssetRef<VideoADRewardData>(data.get());
        owner->SetActive(true);

        engine::GameObject* popupObject = engine::GameObject::Create("Popup");
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<AcknowledegementController>();
        // Only the text and one weapon entry are filled, because these tests read the pop-up's
        // text and type, not its panels or images.
        popup->rewardAmountText = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
        popup->weaponAcknowldgeData = {{1, "SHOTGUN", {}}};
        popupObject->SetActive(true);
    }

    /// A catalogue of two weapons in the given states, with its manager.
    void MakeCatalogue(WeaponState second) {
        // The first weapon is always unlocked. The second, at index 1, is the one that a button
        // with the default id 1 stands for.
        for (const WeaponState state : {WeaponState::Unlock, second}) {
            weapons.push_back(std::make_unique<Weapon>());
            weapons.back()->WeaponState = state;
        }
        catalogue = std::make_unique<InventoryList>();
        // The catalogue points at weapons owned by the fixture, so an unlock made through the
        // manager shows up in weapons.
        for (const auto& w : weapons)
            catalogue->weapons.emplace_back(w.get());
        engine::GameObject* go = engine::GameObject::Create("Inventory");
        go->SetActive(false);
        go->AddComponent<InventoryListManager>()->inventoryList = engine::AssetRef<InventoryList>(catalogue.get());
        go->SetActive(true);
    }

    // Fills the fields while the object is inactive, then runs a frame so that the button has
    // started on return. A weapon button may already have hidden itself by then. It needs the data
    // manager from SetUp, and MakeCatalogue first if weapons matter.
    VideoADButton* MakeButton(RewardItemType type, std::int32_t id = 1) {
        engine::GameObject* go = engine::GameObject::Create("VideoButton");
        go->SetActive(false);
        auto* button = go->AddComponent<VideoADButton>();
        button->RewardID = id;
        button->rewardItemType = type;
        button->videoCounterText = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        go->SetActive(true);
        engine.Frame(); // Start
        return button;
    }
    std::string Label(const VideoADButton* button) const { return button->videoCounterText.Get()->GetText(); }
    std::string PopupText() const { return popup->rewardAmountText.Get()->GetText(); }

    engine::test::TempFolder temp{"tess_video_rewards"};
    AdsController* ads = nullptr;
    std::unique_ptr<VideoADRewardData> data;
    AcknowledegementController* popup = nullptr;
    std::vector<std::unique_ptr<Weapon>> weapons;
    std::unique_ptr<InventoryList> catalogue;
};

TEST_F(RewardVideoButtonTest, ThreeShownAdsPayTheGrenadesAndStartTheCountAgain) {
    struct Case {
        const char* name;
        std::int32_t tier;
        bool interstitial;
    };
    for (const Case c : {Case{"tier 0 shows interstitials", 0, true}, Case{"other tiers rewarded ads", 2, false}}) {
        SCOPED_TRACE(c.name);
        PlayerDataManager::QualityLevel.Get() = c.tier;
        // Makes each round start from zero, whatever the round before left in the shared record.
        data->VideoADRewards[0].Counter = 0;
        VideoADButton* button = MakeButton(RewardItemType::Grenade);
        EXPECT_EQ(Label(button), "Get It For 0/3 ");
        // Read anew in each round, since the first round has already added its 3 grenades.
        const std::int32_t grenades = GamePlayDataManager::GetItemAmount(ItemType::Grenade);
        for (int press = 1; press <= 3; ++press) {
            // Loads an ad of the kind this tier shows before each press; with the other kind
            // loaded, the press would not test the choice.
            c.interstitial ? LoadedInterstitial(*ads) : LoadedRewarded(*ads);
            button->ShowAD();
            EXPECT_NE(service.ShowingAd(), engine::AdId{}) << "press " << press << " shows an ad";
            CloseShowing();
            // The third press is left out because the payout has by then set the count back: it
            // goes 1, 2, then 0 instead of 3.
            if (press < 3) {
                EXPECT_EQ(Label(button), "Get It For " + std::to_string(press) + "/3 ");
            }
        }
        EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), grenades + 3);
        EXPECT_EQ(data->VideoADRewards[0].Counter, 0);
        EXPECT_EQ(Label(button), "Get It For 0/3 ");
        EXPECT_EQ(PopupText(), "3 GRENADE");
    }
}

TEST_F(RewardVideoButtonTest, NoLoadedAdCountsNothing) {
    // Picks the rewarded-ad path, which is why the request is looked for in rewardedAd below.
    PlayerDataManager::QualityLevel.Get() = 2;
    VideoADButton* button = MakeButton(RewardItemType::Grenade);
    button->ShowAD();
    EXPECT_EQ(data->VideoADRewards[0].Counter, 0);
    EXPECT_EQ(service.ShowingAd(), engine::AdId{});
    EXPECT_NE(Network(*ads).rewardedAd, engine::AdId{}) << "the loaded check asked for one";

    auto* orphan = MakeButton(RewardItemType::Gold, 7);
    EXPECT_EQ(orphan->OnSuccess(1), 1) << "a button without a record counts nothing";
    // Two successes would reach this weapon's limit of 2 if they counted, but no catalogue was
    // made in this test.
    MakeButton(RewardItemType::Weapon)->OnSuccess(1);
    MakeButton(RewardItemType::Weapon)->OnSuccess(1);
    EXPECT_EQ(data->VideoADRewards[3].Counter, 0) << "without a weapon catalogue no weapon step counts";
}

TEST_F(RewardVideoButtonTest, EachRewardTypePaysItsOwnGoods) {
    struct Case {
        RewardItemType type;
        int steps;
        ItemType item;
        std::int32_t amount;
        const char* text;
    };
    const Case cases[] = {
        {RewardItemType::Adernaline, 2, ItemType::Adernaline, 2, "2 ADERNALINE"},
        {RewardItemType::Gold, 1, ItemType::Gold, 500, "500 GOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VideoADButton* button = MakeButton(c.type);
        // Gold is kept by a different manager from the other items, so the balance has to be read
        // from the matching one.
        const auto amount = [&] {
            return c.item == ItemType::Gold ? PlayerDataManager::GetGoldPoints()
                                            : GamePlayDataManager::GetItemAmount(c.item);
        };
        const std::int32_t before = amount();
        // Stops one step short of the payout: adrenaline gets one unpaid step, while gold, with a
        // limit of 1, gets none and pays on its first success.
        for (int step = 1; step < c.steps; ++step)
            button->OnSuccess(1);
        EXPECT_EQ(amount(), before);
        EXPECT_EQ(button->OnSuccess(1), 1);
        EXPECT_EQ(amount(), before + c.amount);
        EXPECT_EQ(PopupText(), c.text);
        EXPECT_EQ(button->currentVideoCounter, 0);
    }
    VideoADButton* skip = MakeButton(RewardItemType::Skip_Level);
    // Unlike the button with id 7, this one has a matching record when OnSuccess runs, and its
    // counter must still stay at 0.
    data->VideoADRewards.push_back({RewardItemType::Skip_Level, 1, 1, 1, 0});
    skip->OnSuccess(1);
    EXPECT_EQ(data->VideoADRewards.back().Counter, 0) << "other types count nothing";
}

TEST_F(RewardVideoButtonTest, AWeaponUnlocksOnceAndItsButtonThenHides) {
    MakeCatalogue(WeaponState::Lock);
    VideoADButton* button = MakeButton(RewardItemType::Weapon);
    EXPECT_TRUE(button->GetGameObject().GetActiveSelf());
    button->OnSuccess(1);
    EXPECT_EQ(weapons[1]->WeaponState, WeaponState::Lock);
    EXPECT_EQ(Label(button), "Get It For 1/3 ");
    // The second success reaches the limit of 2, which unlocks the weapon, fills the pop-up and
    // hides the button together.
    button->OnSuccess(1);
    EXPECT_EQ(weapons[1]->WeaponState, WeaponState::Unlock);
    EXPECT_EQ(PopupText(), "SHOTGUN");
    EXPECT_FALSE(button->GetGameObject().GetActiveSelf());
    // The count stays full at 2 instead of returning to 0 as it does for grenades, since a weapon
    // is paid only once.
    button->OnSuccess(1);
    EXPECT_EQ(data->VideoADRewards[3].Counter, 2) << "an unlocked weapon counts no more";

    VideoADButton* later = MakeButton(RewardItemType::Weapon);
    EXPECT_FALSE(later->GetGameObject().GetActiveSelf()) << "all its videos watched: it hides when it starts";
    // An ad is ready on purpose, so that showing none is the button's decision and not a lack of
    // ads.
    LoadedRewarded(*ads);
    later->ShowAD();
    EXPECT_EQ(service.ShowingAd(), engine::AdId{}) << "nothing more to watch";
}

TEST_F(RewardVideoButtonTest, AWeaponBoughtInTheStoreHidesItsButton) {
    // The weapon is unlocked while its counter is still 0, so the weapon's state alone must hide
    // the button.
    MakeCatalogue(WeaponState::Unlock);
    VideoADButton* button = MakeButton(RewardItemType::Weapon);
    EXPECT_FALSE(button->GetGameObject().GetActiveSelf());
}

TEST_F(RewardVideoButtonTest, FreeGoldPaysWhenTheVideoEarnsItsReward) {
    auto* freeGold = engine::GameObject::Create("FreeGold")->AddComponent<FreeGold>();
    const std::int32_t gold = PlayerDataManager::GetGoldPoints();
    // The amount is stored even though no ad can be shown, but storing it pays nothing.
    freeGold->AddGoldCoins(50);
    EXPECT_EQ(freeGold->goldCoinRewardAmmount, 50);
    EXPECT_EQ(service.ShowingAd(), engine::AdId{}) << "nothing loaded: both attempts show nothing";
    // Waits twice as many frames as the paid case below, so a late payment would be noticed.
    engine.RunFrames(30);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), gold);

    const engine::AdId rewarded = LoadedRewarded(*ads);
    freeGold->AddGoldCoins(75);
    ASSERT_EQ(service.ShowingAd(), rewarded);
    // The reward is earned while the ad is still showing; closing comes afterwards.
    ASSERT_TRUE(service.EarnReward(rewarded));
    CloseShowing();
    // The payment need not land in the same frame as the close, so some frames run before the
    // balance is read.
    engine.RunFrames(15);
    // Only the 75 arrives: the 50 from the attempt without an ad was replaced, not added.
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), gold + 75);
    EXPECT_EQ(PopupText(), "75 GOLD");
    EXPECT_EQ(popup->currentAcknowledgeType, AcknowledegementType::Single);
}

} // namespace
} // namespace Quorvane::test
