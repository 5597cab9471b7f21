// The reward pop-up: what each form shows, its close a second after the show, and its link for the level.

#include "RewardFixture.h"

#include "frontend/Rewards/AcknowledegementController.h"

#include "platform/core/Time.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

// Wires a pop-up to freshly made panels, images and texts, then checks what its show and close
// calls do to them. A show enables the canvas, opens the outer panel and the one for its form, and
// leaves a routine running that closes the pop-up after a second of game time. The tests either
// close it by hand or run frames until the routine does. The panels start hidden, so a visible one
// is the work of a show.
class RewardPopupTest : public RewardTest {
public:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Acknowledgement");
        // Stays inactive until every field below is filled, so whatever the component does on
        // activation finds its references in place.
        root->SetActive(false);
        popup = root->AddComponent<AcknowledegementController>();
        popup->acknowledgeCanvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        // Starts disabled so that Open() is false before the first show.
        popup->acknowledgeCanvas.Get()->SetEnabled(false);
        popup->acknowledegementPannel = Hidden("Panel");
        popup->NotEnoughPanel = Hidden("NotEnough");
        popup->SingleRewardPanel = Hidden("Single");
        popup->rewardSprite = engine::GameObject::Create("ItemImage")->AddComponent<engine::Image>();
        popup->RewardWeaponImage = engine::GameObject::Create("WeaponImage")->AddComponent<engine::Image>();
        popup->rewardAmountText = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
        popup->itemImages = {{"grenade", {}}, {"adrenaline", {}}, {"gold", {}}};
        // Both entries carry id 4 on purpose: showing weapon 4 must give "SNIPER" with the
        // "sniper" texture, not "SECOND".
        popup->weaponAcknowldgeData = {{4, "SNIPER", {"sniper", {}}}, {4, "SECOND", {"other", {}}}};
        popup->doubleReward = Hidden("Dual");
        popup->dualRewardAmountText = engine::GameObject::Create("DualAmount")->AddComponent<engine::Text>();
        // The checks address these by position: 0 is the adrenaline pair, 1 the grenade pair.
        // Reordering them breaks the form test.
        popup->dualRewards = {{DualItemNames::ADERNALINE_GOLD, Hidden("AdrenalineGold")},
                              {DualItemNames::GRENADE_GOLD, Hidden("GrenadeGold")}};
        popup->bundleReward = Hidden("Bundle");
        popup->bundleRewardAmountText = engine::GameObject::Create("BundleAmount")->AddComponent<engine::Text>();
        // One bundle has two lines and the other a single line, so the joined text is tested at
        // both lengths.
        popup->bundleRewardData = {{BundleItemsId::MEGABUNDLE, {"5000 GOLD", "10 GRENADE"}, Hidden("Mega")},
                                   {BundleItemsId::PIONEERBUNDLE, {"1 RIFLE"}, Hidden("Pioneer")}};
        root->SetActive(true);
    }

    static engine::Handle<engine::GameObject> Hidden(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return engine::Handle<engine::GameObject>(go);
    }
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object.Get()->GetActiveSelf(); }
    // Asks about the object that carries the image, not the image component's own enabled flag.
    static bool Shown(const engine::Handle<engine::Image>& image) {
        return image.Get()->GetGameObject().GetActiveSelf();
    }
    // Needs both the canvas and the panel, so a false result may mean that only one of them is
    // off. The form test therefore checks the two separately after a close.
    bool Open() const { return popup->acknowledgeCanvas.Get()->GetEnabled() && Shown(popup->acknowledegementPannel); }

    // Not owned here: the component belongs to its game object, so the pointer must not be
    // followed once that object is destroyed.
    AcknowledegementController* popup = nullptr;
};

// All forms run in turn on one pop-up, so anything a close leaves behind can spoil the next case.
// No frames run in between, which means the hiding comes from the explicit close and not from the
// timed one.
TEST_F(RewardPopupTest, EachFormShowsItsOwnContentAndTheCloseHidesIt) {
    struct Case {
        const char* name;
        std::function<void(AcknowledegementController&)> show;
        AcknowledegementType type;
        std::function<void(RewardPopupTest&)> check;
    };
    const std::vector<Case> cases = {
        {"single item", [](auto& p) { p.ShowAcknowledegementPanel(ItemType::Gold, "250 GOLD"); },
         AcknowledegementType::Single,
         [](RewardPopupTest& t) {
             EXPECT_TRUE(Shown(t.popup->SingleRewardPanel));
             EXPECT_TRUE(Shown(t.popup->rewardSprite));
             EXPECT_FALSE(Shown(t.popup->RewardWeaponImage));
             EXPECT_EQ(t.popup->rewardSprite.Get()->GetSprite().texture, "gold");
             EXPECT_EQ(t.popup->rewardAmountText.Get()->GetText(), "250 GOLD");
         }},
        {"weapon", [](auto& p) { p.ShowAcknowledegementPanel(4); }, AcknowledegementType::Single,
         [](RewardPopupTest& t) {
             EXPECT_TRUE(Shown(t.popup->SingleRewardPanel));
             EXPECT_FALSE(Shown(t.popup->rewardSprite));
             EXPECT_TRUE(Shown(t.popup->RewardWeaponImage));
             EXPECT_EQ(t.popup->RewardWeaponImage.Get()->GetSprite().texture, "sniper") << "the first entry wins";
             EXPECT_EQ(t.popup->rewardAmountText.Get()->GetText(), "SNIPER");
         }},
        {"two items", [](auto& p) { p.ShowAcknowledegementPanel(DualItemNames::GRENADE_GOLD, "5", "100"); },
         AcknowledegementType::Dual,
         [](RewardPopupTest& t) {
             EXPECT_TRUE(Shown(t.popup->doubleReward));
             EXPECT_TRUE(Shown(t.popup->dualRewards[1].Reward));
             EXPECT_FALSE(Shown(t.popup->dualRewards[0].Reward));
             EXPECT_EQ(t.popup->dualRewardAmountText.Get()->GetText(), "5 , 100");
         }},
        {"bundle", [](auto& p) { p.ShowAcknowledegementPanel(BundleItemsId::MEGABUNDLE); },
         AcknowledegementType::Bundle,
         [](RewardPopupTest& t) {
             EXPECT_TRUE(Shown(t.popup->bundleReward));
             EXPECT_TRUE(Shown(t.popup->bundleRewardData[0].Reward));
             EXPECT_FALSE(Shown(t.popup->bundleRewardData[1].Reward));
             // Every bundle line is followed by " , ", the last one included, whereas the two-item
             // form puts the separator only between its amounts ("5 , 100").
             EXPECT_EQ(t.popup->bundleRewardAmountText.Get()->GetText(), "5000 GOLD , 10 GRENADE , ");
         }},
        {"not enough", [](auto& p) { p.ShowNotEnough(); }, AcknowledegementType::NotEnough,
         [](RewardPopupTest& t) { EXPECT_TRUE(Shown(t.popup->NotEnoughPanel)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*popup);
        EXPECT_TRUE(Open());
        EXPECT_EQ(popup->currentAcknowledgeType, c.type);
        c.check(*this);
        popup->CloseAcknowledegementPanel();
        EXPECT_FALSE(popup->acknowledgeCanvas.Get()->GetEnabled());
        EXPECT_FALSE(Shown(popup->acknowledegementPannel));
        EXPECT_EQ(popup->currentAcknowledgeType, AcknowledegementType::None);
        // Gathers the panels that the five cases open, so each close is checked against all of
        // them and not just the form it ends.
        for (const auto& panel : {popup->NotEnoughPanel, popup->SingleRewardPanel, popup->doubleReward,
                                  popup->bundleReward, popup->dualRewards[1].Reward, popup->bundleRewardData[0].Reward})
            EXPECT_FALSE(Shown(panel)) << panel.Get()->GetName();
        EXPECT_FALSE(Shown(popup->RewardWeaponImage));
        // A close by hand must also end the timed routine; one left running could close a later
        // show too early.
        EXPECT_FALSE(popup->AutoCloseRoutine().IsRunning());
    }
}

// RunSeconds turns seconds into whole 60 Hz frames: 0.95 s is 57 frames, still open, and 0.1 s
// adds 6, which makes 63 frames or 1.05 s, just past the limit.
TEST_F(RewardPopupTest, ClosesItselfOneSecondAfterTheFirstOfOverlappingShows) {
    popup->ShowAcknowledegementPanel(ItemType::Grenade, "3 GRENADE");
    RunSeconds(0.95f);
    EXPECT_TRUE(Open());
    RunSeconds(0.1f);
    EXPECT_FALSE(Open()) << "closed after 1 s";

    popup->ShowAcknowledegementPanel(ItemType::Grenade, "3 GRENADE");
    RunSeconds(0.5f);
    // Comes 30 frames into the first show. It swaps the content to the bundle form but does not
    // restart the second.
    popup->ShowAcknowledegementPanel(BundleItemsId::PIONEERBUNDLE);
    EXPECT_EQ(popup->bundleRewardAmountText.Get()->GetText(), "1 RIFLE , ");
    EXPECT_EQ(popup->currentAcknowledgeType, AcknowledegementType::Bundle);
    // Adds 33 frames: 63 since the first show, but only 33 since the second, so a restarted timer
    // would still leave the pop-up open here.
    RunSeconds(0.55f);
    EXPECT_FALSE(Open()) << "the first show's routine still closes it 1 s after the first show";
    EXPECT_FALSE(Shown(popup->bundleReward));
}

TEST_F(RewardPopupTest, StandsStillWhileGameTimeDoes) {
    popup->ShowNotEnough();
    engine::Time::SetTimeScale(0.0f);
    // Runs 180 frames, three times the wait, but at scale 0 they add no game time to the routine.
    RunSeconds(3.0f);
    EXPECT_TRUE(Open());
    engine::Time::SetTimeScale(1.0f);
    // The whole second is still to come, as no game time passed before; 63 frames cover it with 3
    // to spare.
    RunSeconds(1.05f);
    EXPECT_FALSE(Open());
}

TEST_F(RewardPopupTest, IsTheInstanceAndTheLevelsLinkWhileEnabled) {
    EXPECT_EQ(AcknowledegementController::Instance.Get().Get(), popup);
    EXPECT_EQ(GameLinks::Find<IRewardPopup>(), popup);
    GameLinks::Find<IRewardPopup>()->ShowAcknowledegementPanel(ItemType::Adernaline, "2 ADERNALINE");
    EXPECT_EQ(popup->rewardSprite.Get()->GetSprite().texture, "adrenaline");

    auto* second = engine::GameObject::Create("Later")->AddComponent<AcknowledegementController>();
    EXPECT_EQ(AcknowledegementController::Instance.Get().Get(), popup) << "the first pop-up keeps the place";
    // Both pop-ups have to be disabled before the lookup below, or the later one could still
    // answer it.
    second->SetEnabled(false);
    popup->SetEnabled(false);
    EXPECT_EQ(GameLinks::Find<IRewardPopup>(), nullptr);

    engine::Object::Destroy(&popup->GetGameObject());
    // Gives the engine a frame to carry out the destruction before the instance is read.
    engine.RunFrames(1);
    // The second pop-up still exists, though disabled, and does not inherit the empty place; the
    // next one created takes it.
    EXPECT_EQ(AcknowledegementController::Instance.Get().Get(), nullptr);
    auto* next = engine::GameObject::Create("Next scene")->AddComponent<AcknowledegementController>();
    EXPECT_EQ(AcknowledegementController::Instance.Get().Get(), next);
}

} // namespace
} // namespace Quorvane::test
