// The menu's weapon inventory screen, the gold store and its buy buttons, the gold counter and the profile screens,
// over a small catalogue of three weapons: 0 unlocked (rifle), 1 locked (shotgun), 2 on try (sniper).

#include "frontend/FrontendTypes.h"
#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Store/GoldData.h"
#include "frontend/Store/InventoryDataController.h"
#include "frontend/Store/JsnoReadWriteSystem.h"
#include "frontend/Store/PlayerProfile.h"
#include "frontend/Store/PlayerProfileController.h"
#include "frontend/Store/PurchaseItem.h"
#include "frontend/Store/StoreController.h"
#include "frontend/Store/StorePanelManager.h"

#include "gamedata/managers/InventoryListManager.h"

#include "tests/gamedata/GameDataFixture.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/events/PointerEventData.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorvane::test {
namespace {

using engine::GameObject;

/// An EquippableItem with the five stats, as the shipped weapon items write them.
std::string Item(const std::string& id, const std::string& name, const std::string& type, int damage) {
    // Keys and values are parallel lists, so their order must stay in step. Only Damage varies
    // between weapons; the other four stats are fixed at 30, 50, 12 and 80. The arguments go into
    // the JSON unescaped, so they must not hold quotes or backslashes.
    return R"({"type": "EquippableItem", "assetId": ")" + id + R"(", "fields": {"itemName": ")" + name +
           R"(", "itemType": ")" + type + R"(", "customDatas": {"keys": ["Damage", "Dispersion", "Distance", "Ammo",
           "FireRate"], "values": [{"valueType": "Integer", "numberValue": )" +
           std::to_string(damage) + R"(}, {"valueType": "Integer", "numberValue": 30},
           {"valueType": "Integer", "numberValue": 50}, {"valueType": "Integer", "numberValue": 12},
           {"valueType": "Integer", "numberValue": 80}]}}})";
}

std::string WeaponEntry(const std::string& id, const std::string& item, int state, int model) {
    // The entry points at its item by asset id, so `item` must equal the id given to Item(). The
    // state is written as a number: 0 locked, 1 unlocked, 2 on try. The model number is an index
    // into the list that MakeModels fills.
    return R"({"type": "Weapon", "assetId": ")" + id + R"(", "fields": {"WeaponItem": {"$asset": ")" + item +
           R"("}, "WeaponState": )" + std::to_string(state) + R"(, "MenuModelNumber": )" + std::to_string(model) + "}}";
}

// Fixture for the store and inventory tests. SetUp writes the catalogue as JSON assets and brings
// up the two objects that the screens rely on, the inventory manager and the reward pop-up. The
// Make helpers then build a screen or button on an inactive object, fill its fields and leave
// activation as the moment when it first reads them. Gold, item amounts and lock states are read
// back through the shared managers, not through the screen under test.
class StoreTest : public GameDataTest {
protected:
    void SetUp() override {
        // Asset files name their types by string, so the types are registered before the first
        // Load.
        RegisterFrontendTypes();
        PutAsset("items/rifle.asset.json", Item("item.rifle", "Rifle", "Rifle", 40));
        PutAsset("items/shotgun.asset.json", Item("item.shotgun", "Shotgun", "Shotgun", 90));
        // The sniper's item carries no stats at all.
        PutAsset("items/sniper.asset.json",
                 R"({"type": "EquippableItem", "assetId": "item.sniper", "fields": {"itemName": "Sniper"}})");
        PutAsset("weapons/rifle.asset.json", WeaponEntry("weapon.rifle", "item.rifle", 1, 0));
        PutAsset("weapons/shotgun.asset.json", WeaponEntry("weapon.shotgun", "item.shotgun", 0, 1));
        // The sniper shares model number 1 with the shotgun, so two model templates are enough for
        // three weapons.
        PutAsset("weapons/sniper.asset.json", WeaponEntry("weapon.sniper", "item.sniper", 2, 1));
        // The order of this list gives each weapon its index: cards, lock states and buy buttons
        // all mean the same weapon by the same number.
        PutAsset("catalogue.asset.json", R"({"type": "InventoryList", "assetId": "catalogue", "fields": {
            "weapons": [{"$asset": "weapon.rifle"}, {"$asset": "weapon.shotgun"}, {"$asset": "weapon.sniper"}]}})");
        // No fields are given, so whatever a test finds equipped was put there by the screen.
        PutAsset("equipped.asset.json", R"({"type": "InventoryEquippedWeapon", "assetId": "equipped"})");

        GameObject* go = GameObject::Create("Inventory");
        // Inactive until the list is set, so the manager wakes with its catalogue in place.
        go->SetActive(false);
        catalogue = go->AddComponent<InventoryListManager>();
        catalogue->inventoryList = Assets()->Load<InventoryList>("catalogue");
        go->SetActive(true);

        // The reward pop-up, with the parts the store's purchases fill.
        GameObject* popupObject = GameObject::Create("Pop-up");
        popup = popupObject->AddComponent<AcknowledegementController>();
        popup->rewardAmountText = GameObject::Create("Amount")->AddComponent<engine::Text>();
        notEnough = GameObject::Create("Not enough");
        notEnough->SetActive(false);
        popup->NotEnoughPanel = notEnough;
        // Ties catalogue index 1 to the text that the pop-up shows when that weapon is bought.
        popup->weaponAcknowldgeData.push_back({1, "SHOTGUN", {}});
        // One frame lets the new components start before a test touches them.
        engine.RunFrames(1);
    }

    /// Model templates: one root object per menu model number.
    void MakeModels(InventoryDataController& screen) {
        models = std::make_shared<MenuModels>();
        // The order matters: the rifle's model must be at index 0 and the shotgun's at index 1 to
        // match the numbers in the weapon entries.
        for (const char* name : {"Rifle model", "Shotgun model"}) {
            GameObject* model = GameObject::Create(name);
            model->SetActive(false); // a template, not part of the scene's look
            models->menuModels.push_back({model});
        }
        // The reference is made from a raw pointer, so the fixture's `models` member keeps the
        // templates alive while the screen uses them.
        screen.menuModels = engine::AssetRef<MenuModels>(models.get());
    }

    /// The inventory screen, switched off, with every text, bar, button, card and spawn point it fills.
    InventoryDataController* MakeScreen() {
        GameObject* go = GameObject::Create("Inventory screen");
        // The caller activates the object; by then each field below is filled.
        go->SetActive(false);
        auto* screen = go->AddComponent<InventoryDataController>();
        screen->equippedWeapon = Assets()->Load<InventoryEquippedWeapon>("equipped");
        screen->InventoryList = Assets()->Load<InventoryList>("catalogue");
        // Each call makes a separate object, so no two stats can write to the same text or bar.
        auto text = [] { return GameObject::Create("Text")->AddComponent<engine::Text>(); };
        auto bar = [] { return GameObject::Create("Bar")->AddComponent<engine::Image>(); };
        screen->weaponNameText = text();
        screen->weaponCategoryText = text();
        screen->DamageText = text();
        screen->DispersionText = text();
        screen->DistanceText = text();
        screen->AmmoText = text();
        screen->FireRateText = text();
        screen->damageImage = bar();
        screen->dispersionImage = bar();
        screen->distanceImage = bar();
        screen->ammoImage = bar();
        screen->fireRateImage = bar();
        // Two different parents tell the two ways of showing a model apart: opening the screen
        // puts it under the spawn point, tapping a card puts it under the respawn point.
        screen->weaponSpawnPoint = GameObject::Create("Spawn point");
        screen->weaponReSpawnPoint = GameObject::Create("Respawn point");
        screen->weaponReSpawnPoint.Get()->GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
        screen->buyButton = GameObject::Create("Buy");
        screen->tryButton = GameObject::Create("Try");
        screen->battleButton = GameObject::Create("Battle");
        screen->weaponScale = 0.5f;
        // One card for each catalogue entry, so a card's number is also its weapon's index.
        for (int i = 0; i < 3; ++i) {
            GameObject* card = GameObject::Create("Card " + std::to_string(i));
            // The order of the children is part of the card's layout: the border has to be the
            // third, because it is found by index and not by name.
            for (const char* part : {"Picture", "Name", "Border"})
                GameObject::Create(part)->GetTransform().SetParent(&card->GetTransform());
            // Only the border gets an Image, as its colour is the one part of the card that the
            // tests read.
            card->GetTransform().GetChild(2)->GetGameObject().AddComponent<engine::Image>();
            screen->weaponPanels.push_back(card);
        }
        MakeModels(*screen);
        return screen;
    }

    // Reads the third child, the same position MakeScreen gives the border. The card index must
    // lie within weaponPanels, since nothing here checks it.
    static engine::Color BorderColour(const InventoryDataController& screen, int card) {
        return screen.weaponPanels[static_cast<std::size_t>(card)]
            .Get()
            ->GetTransform()
            .GetChild(2)
            ->GetGameObject()
            .GetComponent<engine::Image>()
            ->color;
    }

    /// Which of buy, try and battle is showing, as "buy", "try", "battle" (or "" for none).
    static std::string ShownButton(const InventoryDataController& screen) {
        // The names are joined, so two buttons showing at once give a text such as "buytry", which
        // equals none of the expected words. One comparison thus checks both which button shows
        // and that the others are hidden.
        std::string shown;
        if (screen.buyButton.Get()->GetActiveSelf()) shown += "buy";
        if (screen.tryButton.Get()->GetActiveSelf()) shown += "try";
        if (screen.battleButton.Get()->GetActiveSelf()) shown += "battle";
        return shown;
    }

    // Purchases of charges and of weapons write to this same text, so it tells what the latest
    // confirmed purchase was.
    std::string PopupText() const { return popup->rewardAmountText.Get()->GetText(); }

    /// A buy button for `info`, switched on the way a store page opens.
    PurchaseItem* MakeBuyButton(const PurchaseItem::ItemInfo& info) {
        // The Button is added before PurchaseItem and the item is set before activation, because
        // the component looks at its item as it is switched on. The returned object may be
        // inactive again: a button for a weapon already unlocked hides itself at that point.
        GameObject* go = GameObject::Create("Buy button");
        go->SetActive(false);
        go->AddComponent<engine::Button>();
        auto* buy = go->AddComponent<PurchaseItem>();
        buy->currentItem = info;
        go->SetActive(true);
        return buy;
    }

    // Calls the button's click handler directly, without going through the pointer's hit test, so
    // a test can also click a button whose object is switched off. `thisButton` is filled by
    // PurchaseItem itself, not by the helper.
    static void Click(PurchaseItem& buy) {
        engine::PointerEventData click;
        buy.thisButton.Get()->OnPointerClick(click);
    }

    // These three point at objects that the engine owns, so the fixture never deletes them.
    // `models` is the one member here that owns what it points to.
    InventoryListManager* catalogue = nullptr;
    AcknowledegementController* popup = nullptr;
    GameObject* notEnough = nullptr;
    std::shared_ptr<MenuModels> models;
};

// Opens the screen twice with another weapon equipped in between. The second opening therefore has
// something to undo, and the checks can't pass merely because the rifle was there from the first.
TEST_F(StoreTest, OpeningTheInventoryScreenEquipsWeaponZeroWithItsBorderStatsAndModel) {
    InventoryDataController* screen = MakeScreen();
    screen->GetGameObject().SetActive(true);
    engine.RunFrames(1);
    // An earlier visit chose the shotgun... (locked: the buy button) and then the rifle again is the default.
    catalogue->SetWeaponLockState(1, WeaponState::Unlock);
    screen->SetWeaponData(1);
    // Loading "equipped" gives the same object that the screen holds, so the pointer shows later
    // changes without another Load.
    auto* equipped = Assets()->Load<InventoryEquippedWeapon>("equipped").Get();
    ASSERT_EQ(equipped->GetEquippableWeapon(), Assets()->Load<engine::DataAsset>("item.shotgun").Get());

    // Destruction takes effect with the frame, after which the handle to the model reads as null.
    screen->GetGameObject().SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(screen->currentWeapon.Get(), nullptr) << "the model goes with the screen";
    // Reopening has to replace the shotgun in three places: the equipped asset, the borders and
    // the model.
    screen->GetGameObject().SetActive(true);
    engine.RunFrames(1);

    EXPECT_EQ(equipped->GetEquippableWeapon(), Assets()->Load<engine::DataAsset>("item.rifle").Get());
    EXPECT_EQ(BorderColour(*screen, 0), engine::Color::Yellow());
    EXPECT_EQ(BorderColour(*screen, 1), engine::Color::White()) << "the shotgun's border is let go";
    EXPECT_EQ(ShownButton(*screen), "battle");
    EXPECT_EQ(screen->weaponNameText.Get()->GetText(), "Rifle");
    EXPECT_EQ(screen->weaponCategoryText.Get()->GetText(), "Rifle");
    EXPECT_EQ(screen->DamageText.Get()->GetText(), "40");
    // Bars fill from 0 to 1 over a stat of 100, so 40 damage gives 0.4.
    EXPECT_FLOAT_EQ(screen->damageImage.Get()->GetFillAmount(), 0.4f);
    EXPECT_EQ(screen->FireRateText.Get()->GetText(), "80");
    GameObject* model = screen->currentWeapon.Get();
    ASSERT_NE(model, nullptr);
    // The name shows that the model is a copy of template 0 and not the template itself, which
    // stays inactive for the next use.
    EXPECT_EQ(model->GetName(), "Rifle model (Clone)");
    EXPECT_EQ(model->GetTransform().GetParent(), &screen->weaponSpawnPoint.Get()->GetTransform());
    EXPECT_FLOAT_EQ(model->GetTransform().GetLocalScale().x, 0.5f);
    EXPECT_TRUE(screen->rotateWeapon);
}

// Goes through the three lock states. The rifle is equipped on opening and has to stay so while
// the locked weapon and the one on try are only looked at.
TEST_F(StoreTest, TappingACardShowsTheButtonOfItsLockStateAndEquipsOnlyAnUnlockedWeapon) {
    InventoryDataController* screen = MakeScreen();
    screen->GetGameObject().SetActive(true);
    engine.RunFrames(1);
    auto* equipped = Assets()->Load<InventoryEquippedWeapon>("equipped").Get();
    const engine::DataAsset* rifle = Assets()->Load<engine::DataAsset>("item.rifle").Get();

    // `equips` only chooses the failure message. The equipped weapon is expected to be the rifle
    // in each case, either because the card changes nothing or because the card is the rifle's
    // own.
    struct Case {
        int card;
        const char* button;
        const char* damage;
        bool equips;
    };
    // The rifle comes last, so its case starts from the sniper's view and shows that the battle
    // button and the stats come back.
    for (const Case& c : {Case{1, "buy", "90", false}, Case{2, "try", "0", false}, Case{0, "battle", "40", true}}) {
        SCOPED_TRACE(c.card);
        // A copy of the handle, taken before the tap replaces the screen's own, so the old model
        // can still be asked for afterwards.
        const engine::Handle<GameObject> before = screen->currentWeapon;
        screen->SetWeaponData(c.card);
        EXPECT_EQ(ShownButton(*screen), c.button);
        EXPECT_EQ(screen->DamageText.Get()->GetText(), c.damage);
        EXPECT_EQ(equipped->GetEquippableWeapon(), rifle) << (c.equips ? "the rifle again" : "unchanged");
        EXPECT_EQ(BorderColour(*screen, c.card), engine::Color::Yellow());
        // The old model is destroyed at the end of a frame; before this, its handle could still
        // give an object.
        engine.RunFrames(1);
        EXPECT_EQ(before.Get(), nullptr) << "the earlier model is gone";
        ASSERT_NE(screen->currentWeapon.Get(), nullptr);
        EXPECT_EQ(screen->currentWeapon.Get()->GetTransform().GetParent(),
                  &screen->weaponReSpawnPoint.Get()->GetTransform());
    }
    // The sniper carries no stats: 0 and empty bars.
    screen->SetWeaponData(2);
    EXPECT_EQ(screen->AmmoText.Get()->GetText(), "0");
    EXPECT_FLOAT_EQ(screen->ammoImage.Get()->GetFillAmount(), 0.0f);
    // A card outside the catalogue (designer data out of step) shows no button and does not fail.
    screen->SetWeaponData(7);
    EXPECT_EQ(ShownButton(*screen), "");
}

// Covers goods that are counted in charges. Each price here equals the gold at hand, so the test
// also fixes that an exact amount is enough.
TEST_F(StoreTest, BuyingWithGoldGrantsChargesAndConfirmsOrSaysTheGoldIsNotEnough) {
    PlayerDataManager::AddGoldPoints(100);
    // The fields run item type, catalogue index, price, quantity. The index has no part in a
    // purchase of charges.
    PurchaseItem* grenades = MakeBuyButton({ItemType::Grenade, 0, 100, 5});
    Click(*grenades);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Grenade), 5);
    EXPECT_EQ(PopupText(), "5 GRENADE");

    // The total is now 0 against a price of 100, so the second click opens the panel and the 5
    // grenades stay 5.
    Click(*grenades);
    EXPECT_TRUE(notEnough->GetActiveSelf()) << "0 gold buys nothing";
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Grenade), 5);

    PlayerDataManager::AddGoldPoints(30);
    // The expected pop-up text spells the item as the enum does; the quantity and the name in
    // capitals make up the message.
    PurchaseItem* adrenaline = MakeBuyButton({ItemType::Adernaline, 0, 30, 2});
    Click(*adrenaline);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Adernaline), 2);
    EXPECT_EQ(PopupText(), "2 ADERNALINE");

    // A switched-off button no longer buys.
    PlayerDataManager::AddGoldPoints(30);
    // The click still reaches the Button, but the purchase no longer follows. The 30 gold would
    // cover the price of 30, so a lack of gold can't be the reason that nothing is bought.
    adrenaline->GetGameObject().SetActive(false);
    Click(*adrenaline);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 30);
}

// Takes the price of 500 from one below to exactly enough, so the comparison is checked on both
// sides of its edge.
TEST_F(StoreTest, AWeaponIsBoughtOnlyWithEnoughGoldAndItsButtonHidesOnceItIsUnlocked) {
    PlayerDataManager::AddGoldPoints(499);
    PurchaseItem* shotgun = MakeBuyButton({ItemType::Weapon, 1, 500, 0});
    Click(*shotgun);
    EXPECT_TRUE(notEnough->GetActiveSelf());
    EXPECT_EQ(catalogue->GetWeaponLockState(1), WeaponState::Lock);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 499);

    // 499 + 1 = 500. The same button is clicked again, which shows that the earlier refusal left
    // it working.
    PlayerDataManager::AddGoldPoints(1);
    Click(*shotgun);
    EXPECT_EQ(catalogue->GetWeaponLockState(1), WeaponState::Unlock);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    EXPECT_EQ(PopupText(), "SHOTGUN");
    // The purchase itself hides the button, without the store being opened again.
    EXPECT_FALSE(shotgun->GetGameObject().GetActiveSelf());

    // A button that sells a weapon already unlocked hides itself when it is switched on; a weapon on try or a
    // catalogue index outside the catalogue sells nothing.
    EXPECT_FALSE(MakeBuyButton({ItemType::Weapon, 0, 10, 0})->GetGameObject().GetActiveSelf());
    PlayerDataManager::AddGoldPoints(50);
    // Index 2 is the sniper on try, index 9 is past the end of the list. With 50 gold against a
    // price of 10, gold is not what stops the sale; the total must stay at 50 both times.
    for (int id : {2, 9}) {
        PurchaseItem* other = MakeBuyButton({ItemType::Weapon, id, 10, 0});
        ASSERT_TRUE(other->GetGameObject().GetActiveSelf());
        Click(*other);
        EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 50) << id;
    }
    // The click neither unlocks the weapon nor sends it back to locked.
    EXPECT_EQ(catalogue->GetWeaponLockState(2), WeaponState::Try);
}

// Leaves the store on another page and tab, closes it and opens it again. The final checks fail if
// anything from the first visit survives.
TEST_F(StoreTest, EveryStoreOpeningStartsOnTheDefaultPanelAndTabZero) {
    GameObject* go = GameObject::Create("Store");
    go->SetActive(false);
    auto* store = go->AddComponent<StoreController>();
    store->defaultPanel = GameObject::Create("Offers page");
    // Pages, selectors and tabs are parallel lists, so one number picks the matching entry in
    // each.
    for (int i = 0; i < 3; ++i) {
        store->storePanels.push_back(GameObject::Create("Page " + std::to_string(i)));
        GameObject* selector = GameObject::Create("Selector");
        selector->AddComponent<engine::Image>();
        store->buttonSelectors.push_back(selector);
        GameObject* tab = GameObject::Create("Tab");
        tab->AddComponent<engine::Image>();
        store->buttons.push_back(tab);
    }
    store->buttonSelectedColor = engine::Color::Green();
    store->buttonDeselectedColor = engine::Color::Gray();
    // Reads the Image on the object itself, so both selectors and tabs need one; they get it in
    // the loop above.
    auto colour = [](const engine::Handle<GameObject>& o) { return o.Get()->GetComponent<engine::Image>()->color; };

    // The checks follow without running a frame, so the default page and the colours are set by
    // the activation itself.
    go->SetActive(true);
    EXPECT_TRUE(store->defaultPanel.Get()->GetActiveSelf());
    EXPECT_EQ(colour(store->buttonSelectors[0]), engine::Color::Green());
    EXPECT_EQ(colour(store->buttons[0]), engine::Color::Green());

    // A tap on a tab is made of these three calls: one for the page, one for the selector and one
    // for the tab's own colour.
    store->switchPanel(2);
    store->SetButtonSelector(2);
    store->SetButtonColor(2);
    EXPECT_TRUE(store->storePanels[2].Get()->GetActiveSelf());
    // Choosing selector 2 also has to give selector 0 its plain colour back, or two would look
    // chosen.
    EXPECT_EQ(colour(store->buttonSelectors[0]), engine::Color::Gray());
    EXPECT_EQ(colour(store->buttons[2]), engine::Color::Green());
    // Page 2 was open, so opening page 1 must close it.
    store->switchPanel(1);
    EXPECT_FALSE(store->storePanels[2].Get()->GetActiveSelf());

    // The second opening starts with page 1 showing and selector 2 chosen.
    go->SetActive(false);
    go->SetActive(true);
    for (const auto& page : store->storePanels)
        EXPECT_FALSE(page.Get()->GetActiveSelf());
    // The default page lies outside storePanels, so all pages in that list are closed while
    // currentPanel points at the default one.
    EXPECT_EQ(store->currentPanel.Get(), store->defaultPanel.Get());
    EXPECT_EQ(colour(store->buttonSelectors[0]), engine::Color::Green());
    EXPECT_EQ(colour(store->buttonSelectors[2]), engine::Color::Gray());

    // Both amounts start from none, so what is given here is the whole count.
    store->SetGenerade(3);
    store->SetAndernaline(4);
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Grenade), 3);
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Adernaline), 4);
    PlayerDataManager::AddGoldPoints(10);
    // 30 is more than the 10 at hand, so nothing is taken, not even a part. The 4 that follow are
    // covered and leave 6.
    store->DeductGold(30);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 10) << "too little gold leaves the total";
    store->DeductGold(4);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 6);
}

// Checks two separate duties of the same manager: showing one page, and choosing the reward list
// that a tab stands for.
TEST_F(StoreTest, StorePagesOpenOneAtATimeAndATabChoosesTheLastListOfItsKind) {
    auto* pages = GameObject::Create("Pages")->AddComponent<StorePanelManager>();
    for (int i = 0; i < 2; ++i)
        pages->panel.push_back(GameObject::Create("Page"));
    // Both pages start active, so page 0 is hidden only if opening page 1 closes it.
    pages->OpenPanel(0);
    pages->OpenPanel(1);
    EXPECT_FALSE(pages->panel[0].Get()->GetActiveSelf());
    EXPECT_TRUE(pages->panel[1].Get()->GetActiveSelf());

    // The manager gets references made from raw pointers, so the shared pointers below have to
    // live as long as it uses the lists.
    auto list = [](RewardType type) {
        auto l = std::make_shared<RewardList>();
        l->RewardType = type;
        return l;
    };
    // Two gold lists with another kind between them: a search that stopped at the first match
    // would give gold1 and fail.
    const auto gold1 = list(RewardType::Gold), weapons = list(RewardType::Weapons), gold2 = list(RewardType::Gold);
    for (const auto& l : {gold1, weapons, gold2})
        pages->rewardLists.emplace_back(l.get());
    // The tab's number stands for a kind of reward, not for a position: 4 leads to gold and 1 to
    // weapons, though there are only three lists.
    pages->SetDataOnPanel(4);
    EXPECT_EQ(pages->tempRewardList.Get(), gold2.get());
    pages->SetDataOnPanel(1);
    EXPECT_EQ(pages->tempRewardList.Get(), weapons.get());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Weapons"));
    // With no packs list present, the search ends without a match and the weapons list chosen
    // before stays.
    pages->CheckRewardListType(RewardType::Packs);
    EXPECT_EQ(pages->tempRewardList.Get(), weapons.get()) << "no list of that kind leaves the choice";
    // A number with no kind behind it. No check follows; the call only has to return.
    pages->SetDataOnPanel(99);
}

// The counter follows the shared gold total, not the amount passed to its own method.
TEST_F(StoreTest, TheGoldCounterShowsTheTotalWheneverItChanges) {
    auto* counter = GameObject::Create("Gold")->AddComponent<GoldData>();
    counter->goldText = GameObject::Create("Text")->AddComponent<engine::Text>();
    // The text is read after a frame has run, both for the starting total and after the change.
    engine.RunFrames(1);
    EXPECT_EQ(counter->goldText.Get()->GetText(), "0");
    counter->SetGoldPoints(5);
    engine.RunFrames(1);
    EXPECT_EQ(counter->goldText.Get()->GetText(), "200") << "the test button adds 200 whatever it is given";
}

// Adds a name panel to the store fixture. The profile tests share the fixture's temporary data
// folder, through which one panel's saved profile reaches the next.
class ProfileTest : public StoreTest {
protected:
    JsnoReadWriteSystem* MakeNamePanel() {
        // This object is active from the start, unlike the inventory screen's. The fields must
        // therefore be filled before a frame runs, because a fresh panel shows the stored profile
        // with its first frame.
        auto* panel = GameObject::Create("Name panel")->AddComponent<JsnoReadWriteSystem>();
        panel->PlayerNameIp = GameObject::Create("Name input")->AddComponent<engine::InputField>();
        panel->NameUI = GameObject::Create("Name")->AddComponent<engine::Text>();
        // Each texture is named after its index, so the texture on another image tells which
        // avatar was copied there.
        for (const char* picture : {"avatar0", "avatar1", "avatar2"}) {
            auto* image = GameObject::Create(picture)->AddComponent<engine::Image>();
            image->SetSprite(engine::Sprite{picture, {}});
            panel->avatars.push_back(image);
        }
        panel->finalizedAvatar = GameObject::Create("Chosen")->AddComponent<engine::Image>();
        panel->MainAvatar = GameObject::Create("Main")->AddComponent<engine::Image>();
        // Not chosen by any input in these tests; the value turns up as PlayerGun in the saved
        // file.
        panel->PlayerGunIndex = 1;
        return panel;
    }
};

// Two different guest names are at work: Guest_1234 is shown when there is no profile, while
// GUEST_123 is stored when the player confirms an empty name.
TEST_F(ProfileTest, TheNamePanelStoresTheNameAndAvatarAndAnEmptyNameAsTheGuestName) {
    JsnoReadWriteSystem* panel = MakeNamePanel();
    // Called directly, before any frame, while no file exists yet.
    panel->LoadFrom();
    EXPECT_EQ(panel->PlayerNameIp.Get()->GetText(), "Guest_1234") << "no profile yet";

    panel->PlayerNameIp.Get()->SetText("");
    panel->AvartarSelected(2);
    panel->SaveToJson();
    // The whole file is compared, so key order, indentation and the final line break count too. A
    // missing file gives an empty text and a failed check rather than an exception.
    EXPECT_EQ(Raw("/PlayerProfileName.json").value_or(""),
              "{\n  \"PlayerName\": \"GUEST_123\",\n  \"PlayerAvatar\": 2,\n  \"PlayerGun\": 1\n}\n");
    EXPECT_EQ(panel->PlayerNameIp.Get()->GetText(), "GUEST_123");
    EXPECT_EQ(panel->NameUI.Get()->GetText(), "GUEST_123");
    // Saving also brings the chosen picture to the main avatar.
    EXPECT_EQ(panel->MainAvatar.Get()->GetSprite().texture, "avatar2");
    // The file read above as "/PlayerProfileName.json" lies in the data folder of the test's
    // temporary directory.
    EXPECT_EQ(JsnoReadWriteSystem::SavePath(), (temp.Path() / "data" / "PlayerProfileName.json").string());

    // A later process: a fresh panel shows what is stored.
    JsnoReadWriteSystem* again = MakeNamePanel();
    engine.RunFrames(1);
    EXPECT_EQ(again->PlayerNameIp.Get()->GetText(), "GUEST_123");
    EXPECT_EQ(again->PlayerAvatar, 2);
    EXPECT_EQ(again->finalizedAvatar.Get()->GetSprite().texture, "avatar2");
}

// The text is cut off inside a string, so it can't be parsed. Neither the panel's start nor a load
// called by hand may fail on it.
TEST_F(ProfileTest, ADamagedProfileFileReadsAsNoProfileAndTheNextConfirmReplacesIt) {
    PutRaw("/PlayerProfileName.json", "{\"PlayerName\": \"Ann");
    JsnoReadWriteSystem* panel = MakeNamePanel();
    engine.RunFrames(1);
    panel->LoadFrom();
    EXPECT_EQ(panel->PlayerNameIp.Get()->GetText(), "Guest_1234");
    // Confirming writes a whole new file, so nothing of the damaged text is needed to recover.
    panel->PlayerNameIp.Get()->SetText("Ann");
    panel->SaveToJson();
    // Checked first because the next line dereferences the result, which is empty when the file
    // can't be read.
    ASSERT_TRUE(::PlayerProfile::Load().has_value());
    EXPECT_EQ(::PlayerProfile::Load()->PlayerName, "Ann");
}

TEST_F(ProfileTest, TheProfileScreenShowsTheLifetimeCountsAndMarksTheStoredAvatar) {
    ::PlayerProfile::Save({"Ann", 1, 0});
    // The counts are set before the screen is activated, as that is when it reads them.
    GamePlayDataManager::totalKills.Get() = 12;
    GamePlayDataManager::totalDeaths.Get() = 3;
    GamePlayDataManager::totalWins.Get() = 4;
    GamePlayDataManager::totalHeadShots.Get() = 5;

    GameObject* go = GameObject::Create("Profile");
    go->SetActive(false);
    auto* screen = go->AddComponent<PlayerProfileController>();
    auto text = [] { return GameObject::Create("Text")->AddComponent<engine::Text>(); };
    screen->totalKills = text();
    screen->killsOverDeathRatio = text();
    screen->totalWins = text();
    screen->totalHeadShots = text();
    // Four parallel lists, one entry in each for an avatar. The background and bottom box images
    // have to exist for the screen, though no check below reads them.
    for (int i = 0; i < 3; ++i) {
        auto image = [&] { return GameObject::Create("Image")->AddComponent<engine::Image>(); };
        engine::Image* avatar = image();
        avatar->SetSprite(engine::Sprite{"avatar" + std::to_string(i), {}});
        screen->avatars.push_back(avatar);
        screen->avatarsBackground.push_back(image());
        screen->avatarsBottomBox.push_back(image());
        screen->avatarsBorder.push_back(image());
    }
    screen->finalizedAvatar = GameObject::Create("Chosen")->AddComponent<engine::Image>();
    screen->selectedAvatarColor = engine::Color::Green();
    screen->nonSelectedAvatarColor = engine::Color::Gray();
    screen->AvatarSelectedBorderColor = engine::Color::Yellow();
    screen->AvatarNonSelectedBorderColor = engine::Color::Black();
    // No frame runs after this, so all texts and colours have to be in place once activation
    // returns.
    go->SetActive(true);

    EXPECT_EQ(screen->totalKills.Get()->GetText(), "12");
    // The ratio is shown as the two counts with a slash and is not divided, so 12 and 3 do not
    // become 4.
    EXPECT_EQ(screen->killsOverDeathRatio.Get()->GetText(), "12/3");
    EXPECT_EQ(screen->totalWins.Get()->GetText(), "4");
    EXPECT_EQ(screen->totalHeadShots.Get()->GetText(), "5");
    // The index comes from the profile saved above, whose fields run name, avatar, gun.
    EXPECT_EQ(screen->selectedAvatar, 1);
    EXPECT_EQ(screen->finalizedAvatar.Get()->GetSprite().texture, "avatar1");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The other two avatars must carry the plain colours, so one that is wrongly marked fails
        // as well.
        const bool chosen = i == 1;
        EXPECT_EQ(screen->avatars[i].Get()->color, chosen ? engine::Color::Green() : engine::Color::Gray());
        EXPECT_EQ(screen->avatarsBorder[i].Get()->color, chosen ? engine::Color::Yellow() : engine::Color::Black());
    }
}

} // namespace
} // namespace Quorvane::test
