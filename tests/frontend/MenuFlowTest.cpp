// The menu's back stack, panel moves, back key, first game, top bar and quit prompt.

#include "MenuFixture.h"

#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Menu/MenuManager.h"
#include "frontend/Menu/SocialNetworks.h"
#include "frontend/Menu/TopCanvasScript.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/LevelDataManager.h"

#include "platform/core/Application.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/device/NativePlugins.h"
#include "platform/input/TouchControls.h"

namespace Quorvane::test {
namespace {

namespace Keys = PreferenceKeys;
using engine::GameObject;

// Drives the menu's panels, back stack, top bar, banner and analytics relay through the objects a
// player's clicks would reach, then checks what is visible, how many panels are stacked and which
// ad, analytics or device calls were recorded. A panel switch hides or keeps the current panel and
// pushes it on the history; going back pops an entry, hides the listed panels and shows the popped
// one. With nothing left to pop, a panel opens its quit prompt, while the top bar quits the game.
// The panels, the top bar and the history meet through static instances, so a test sets up its
// history before it moves between panels.
class MenuFlowTest : public MenuTest {
protected:
    /// Presses the device's back key for one frame.
    void PressBack() {
        // The key is held for one frame and released for another, so two calls in a row count as
        // two separate presses and not as one long one.
        auto& touch = engine.GetService<engine::TouchControls>();
        touch.SetKey(engine::KeyCode::Escape, true);
        engine.RunFrames(1);
        touch.SetKey(engine::KeyCode::Escape, false);
        engine.RunFrames(1);
    }
};

TEST_F(MenuFlowTest, TheStackPopsInReverseOrderSkippingDestroyedPanelsAndReopensOverHiddenPanels) {
    GameObject* a = MakeUiObject("A");
    GameObject* b = MakeUiObject("B");
    GameObject* c = MakeUiObject("C");
    // The list given to the history is the set of panels it hides before it shows a popped one.
    UIHistoryManager* history = MakeHistory({a, b, c});
    EXPECT_EQ(history->GetPreviousPanel(), nullptr);
    EXPECT_EQ(UIHistoryManager::CurrentPanelsCount(), 0);

    // Pushed from bottom to top as A, B, C, so C would be the first to come back.
    history->SetPreviousPanel(*a);
    history->SetPreviousPanel(*b);
    history->SetPreviousPanel(*c);
    // The frame that follows lets the destruction take effect before the stack is read.
    engine::Object::Destroy(c);
    engine.RunFrames(1);
    // A destroyed panel still counts until a pop passes over it, so the count is 3 although two
    // panels are left alive.
    EXPECT_EQ(history->GetPanelsCount(), 3);
    EXPECT_EQ(history->GetPreviousPanel(), b); // the destroyed C is dropped

    // Re-opening hides every panel first, then shows the popped one.
    a->SetActive(false);
    b->SetActive(true);
    // The call above popped B as well as dropping C, so A is the one entry left. Opening it hides
    // B and leaves the count at 0.
    history->OpenBackPanel();
    EXPECT_EQ(Shown({a, b}), std::vector<std::string>{"A"});
    EXPECT_EQ(history->GetPanelsCount(), 0);
    history->OpenBackPanel(); // empty: nothing changes
    EXPECT_EQ(Shown({a, b}), std::vector<std::string>{"A"});
}

TEST_F(MenuFlowTest, ASecondManagerInTheSceneGoesAndASwitchedOffManagerTakesItsObjectWithIt) {
    UIHistoryManager* first = MakeHistory({});
    UIHistoryManager* second = MakeHistory({});
    // A handle turns null once its object is destroyed, whereas the raw pointer would dangle, so
    // the object is watched through the handle.
    engine::Handle<GameObject> secondObject(&second->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(UIHistoryManager::Instance.Get().Get(), first);
    EXPECT_EQ(secondObject.Get(), nullptr);

    engine::Handle<GameObject> firstObject(&first->GetGameObject());
    // Switching off the component alone is enough to remove the whole object and to clear the
    // static instance.
    first->SetEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(firstObject.Get(), nullptr);
    EXPECT_EQ(UIHistoryManager::Instance.Get().Get(), nullptr);
    // The static count can be asked without a manager and then answers 0.
    EXPECT_EQ(UIHistoryManager::CurrentPanelsCount(), 0);
}

/// Main panel -> A -> B -> C through the switch buttons, with a quit prompt as entry 5 of each.
struct Chain {
    UIPanelController *main, *a, *b, *c;
    GameObject* quit;
    UIHistoryManager* history;
    // Main, A, B, C and then the quit prompt. The same list serves as the history's panels and as
    // the list the tests check for visibility.
    std::vector<GameObject*> all;
};

class MenuChainTest : public MenuFlowTest {
protected:
    MenuChainTest() {
        // With this left at 0, entry 0 of the main panel would lead to the first game path instead
        // of to panel A.
        engine::Preferences::SetInt(Keys::FirstGame, 1); // not the first game
        chain.quit = MakeUiObject("Quit Canvas");
        chain.quit->SetActive(false);
        // Built from the end of the chain backwards, because each panel needs the next one to
        // exist for its entry 0.
        chain.c = MakePanel("C");
        chain.b = MakePanel("B", {&chain.c->GetGameObject()});
        chain.a = MakePanel("A", {&chain.b->GetGameObject()});
        chain.main = MakePanel(std::string(UIPanelController::kMainMenu), {&chain.a->GetGameObject()});
        for (UIPanelController* p : {chain.main, chain.a, chain.b, chain.c}) {
            // Growing to six keeps entry 0 and leaves 1 to 4 null. Panel C has no next panel, so
            // its entry 0 is null too.
            p->nextPanels.resize(6);
            p->nextPanels[5] = chain.quit;
            chain.all.push_back(&p->GetGameObject());
        }
        chain.all.push_back(chain.quit);
        chain.history = MakeHistory(chain.all);
        // Shown after the history exists. Showing the main panel empties the stack, so the tests
        // begin with the main panel visible and a count of 0.
        chain.main->GetGameObject().SetActive(true);
    }
    Chain chain;
};

TEST_F(MenuChainTest, BackReturnsThroughTheChainAndTheEmptyStackOpensTheQuitPrompt) {
    // Each switch hides its own panel and pushes it. After three of them the stack holds main, A
    // and B, while C is visible but not stacked.
    chain.main->ChangePanelAndDisableCurrentPanelSwitch(0);
    chain.a->ChangePanelAndDisableCurrentPanelSwitch(0);
    chain.b->ChangePanelAndDisableCurrentPanelSwitch(0);
    EXPECT_EQ(Shown(chain.all), std::vector<std::string>{"C"});
    EXPECT_EQ(chain.history->GetPanelsCount(), 3);

    // A panel shown over the others: each back hides every panel first.
    chain.quit->SetActive(true);
    chain.c->OpenBackPanel();
    EXPECT_EQ(Shown(chain.all), std::vector<std::string>{"B"});
    chain.b->OpenBackPanel();
    EXPECT_EQ(Shown(chain.all), std::vector<std::string>{"A"});

    // Back to the main panel: the stack is emptied when it is shown, so back opens the quit prompt.
    chain.a->OpenBackPanel();
    EXPECT_EQ(Shown(chain.all), std::vector<std::string>{std::string(UIPanelController::kMainMenu)});
    EXPECT_EQ(chain.history->GetPanelsCount(), 0);
    // The main panel is the one visible here and the stack is empty, so the press has nothing to
    // pop and shows the panel's entry 5, hiding the main panel.
    PressBack();
    EXPECT_EQ(Shown(chain.all), std::vector<std::string>{"Quit Canvas"});
}

TEST_F(MenuChainTest, EveryEnabledPanelAnswersOneBackKeyPress) {
    // Two pop-ups outside allPanels, shown over A and B on the stack: one press pops twice.
    UIPanelController* first = MakePanel("Pop-up 1");
    UIPanelController* second = MakePanel("Pop-up 2");
    // A lies below B, so the first pop returns B and the second returns A.
    chain.history->SetPreviousPanel(chain.a->GetGameObject());
    chain.history->SetPreviousPanel(chain.b->GetGameObject());
    first->GetGameObject().SetActive(true);
    second->GetGameObject().SetActive(true);
    PressBack();
    EXPECT_EQ(chain.history->GetPanelsCount(), 0);
    // The pop-ups are not in the chain's list, so the visibility check that follows would not
    // report them and they are checked on their own.
    EXPECT_FALSE(first->GetGameObject().GetActiveSelf() || second->GetGameObject().GetActiveSelf());
    EXPECT_EQ(Shown(chain.all).size(), 1u); // whichever popped last is shown; every other panel was hidden
}

TEST_F(MenuChainTest, InvalidIndicesOpenNothingButTheSwitchHasHiddenItsPanel) {
    // The values cover both ways to fail: -1 and 99 lie outside the six entries, while 1 and 4 are
    // inside but null.
    for (const std::int32_t index : {-1, 1, 4, 99}) { // 1 to 4 are unset entries
        // The last call of the previous pass hid the main panel, so it has to be shown again. This
        // also empties the stack before the three calls, so the count at the end of the pass
        // covers all of them.
        chain.main->GetGameObject().SetActive(true);
        chain.main->ChangePanel(index);
        chain.main->ChangePanelAndDisableCurrentPanel(index);
        EXPECT_EQ(Shown(chain.all), std::vector<std::string>{std::string(UIPanelController::kMainMenu)}) << index;
        // Unlike the two calls above, this one hides its panel before it knows whether the entry
        // can be opened, so a bad index leaves no panel visible and nothing to go back to.
        chain.main->ChangePanelAndDisableCurrentPanelSwitch(index);
        EXPECT_TRUE(Shown(chain.all).empty()) << index;
        EXPECT_EQ(chain.history->GetPanelsCount(), 0) << index;
    }
}

TEST_F(MenuChainTest, OpeningOverOrBesideThePanelPushesIt) {
    // The plain change leaves the main panel visible under A but still pushes it, so a later back
    // has somewhere to return to.
    chain.main->ChangePanel(0);
    EXPECT_EQ(Shown(chain.all), (std::vector<std::string>{std::string(UIPanelController::kMainMenu), "A"}));
    EXPECT_EQ(chain.history->GetPanelsCount(), 1);

    // A copy of the template B beside A, under A's parent at local position zero; A is hidden and pushed.
    GameObject* holder = MakeUiObject("Holder");
    // A gets a parent of its own, so the test can see that the copy is placed beside it. Passing
    // false keeps A's local placement.
    chain.a->GetGameObject().GetTransform().SetParent(&holder->GetTransform(), false);
    // Moved away from zero so that a copy found at zero proves its position was reset and not
    // taken over from the template.
    chain.b->GetGameObject().GetTransform().SetLocalPosition({5.0f, 6.0f, 0.0f});
    chain.a->ChangePanelAndDisableCurrentPanel(0);
    // The holder should now have A as child 0 and the copy as child 1. This must hold before child
    // 1 is dereferenced.
    ASSERT_EQ(holder->GetTransform().GetChildCount(), 2u);
    const GameObject& copy = holder->GetTransform().GetChild(1)->GetGameObject();
    EXPECT_TRUE(copy.GetActiveSelf());
    EXPECT_EQ(copy.GetTransform().GetLocalPosition(), engine::Vector3::Zero());
    EXPECT_FALSE(chain.a->GetGameObject().GetActiveSelf());
    EXPECT_FALSE(chain.b->GetGameObject().GetActiveSelf()); // the template itself stays hidden
    // The main panel from the first step and now A.
    EXPECT_EQ(chain.history->GetPanelsCount(), 2);
}

TEST_F(MenuFlowTest, TheFirstPlayTakesTheFirstGamePathAndTheSecondTheNormalOne) {
    MakeSettingsManager();
    GameObject* levelsObject = GameObject::Create("Levels");
    levelsObject->AddComponent<LevelDataManager>();
    // Level 4 becomes the highest completed level, which makes 5 the level expected after the
    // first play.
    ASSERT_TRUE(LevelDataManager::Instance.Get()->SetAssaultLevelData(4, 2));

    std::vector<GameObject*> next;
    // The position in this list is the entry index: 0 is the mode selection, 5 the quit prompt and
    // 6 the tutorial level.
    for (const char* name : {"Modes", "1", "2", "3", "4", "Quit Canvas", "Tutorial level"}) {
        next.push_back(MakeUiObject(name));
        next.back()->SetActive(false);
    }
    UIPanelController* main = MakePanel(std::string(UIPanelController::kMainMenu), next);
    std::vector<GameObject*> all = next;
    all.push_back(&main->GetGameObject());
    MakeHistory(all);
    main->GetGameObject().SetActive(true);

    // Entry 0 is asked for, but on the first game entry 6 opens in its place. The same call stores
    // the preference that sends the next play down the normal path.
    main->ChangePanelAndDisableCurrentPanelSwitch(0);
    EXPECT_EQ(Shown(all), std::vector<std::string>{"Tutorial level"});
    EXPECT_EQ(engine::Preferences::GetInt(Keys::FirstGame), 1);
    EXPECT_EQ(PlayerDataManager::TotalLevels.Get(), 30);
    EXPECT_EQ(SettingsManager::Instance.Get()->GetCurrentLevel(), 5); // highest completed level + 1
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"HideBanner", kMediumRectangle}));

    // The first play hid the main panel, so it is shown again before the second one.
    main->GetGameObject().SetActive(true);
    main->ChangePanelAndDisableCurrentPanelSwitch(0);
    EXPECT_EQ(Shown(all), std::vector<std::string>{"Modes"});
    // Still the one request from the first play, as the normal path adds none.
    EXPECT_EQ(ads.Count(kMediumRectangle), 1);
}

TEST_F(MenuFlowTest, PanelsLeadTheTopBarTitleBackButtonSceneryAndQuitPromptAds) {
    GameObject* top = MakeUiObject("Top bar");
    // Starts hidden so that finding it active later shows that opening a panel switched it on.
    top->SetActive(false);
    auto* bar = top->AddComponent<TopCanvasScript>();
    GameObject* player = MakeUiObject("Menu player");
    GameObject* background = MakeUiObject("Menu background");
    GameObject* back = MakeUiObject("Back");
    engine::Text* title = MakeUiObject("Title")->AddComponent<engine::Text>();
    // The panels share one set of top bar objects, as in a real menu, so what one panel leaves
    // behind is what the next one finds. Returning the panel lets the call wrap its creation.
    const auto wire = [&](UIPanelController* p) {
        p->topIconCanvas = top;
        p->mainMenuPlayer = player;
        p->menuBackground = background;
        p->backButton = back;
        p->panelNameText = title;
        return p;
    };
    UIPanelController* main = wire(MakePanel(std::string(UIPanelController::kMainMenu)));
    UIPanelController* store = wire(MakePanel(std::string(UIPanelController::kStore)));
    UIPanelController* inventory = wire(MakePanel(std::string(UIPanelController::kInventory)));
    UIPanelController* quit = wire(MakePanel(std::string(UIPanelController::kQuit)));
    // Given a title apart from the name the panel is made with, to show that the title text comes
    // from this field.
    quit->panelName = std::string(UIPanelController::kQuitPanelName);

    main->GetGameObject().SetActive(true);
    EXPECT_TRUE(top->GetActiveSelf());
    EXPECT_EQ(TopCanvasScript::Instance.Get().Get(), bar);
    EXPECT_EQ(bar->currentPanel.Get(), &main->GetGameObject());
    EXPECT_FALSE(back->GetActiveSelf());
    EXPECT_TRUE(player->GetActiveSelf() && background->GetActiveSelf());
    EXPECT_EQ(title->GetText(), UIPanelController::kMainMenu);

    main->GetGameObject().SetActive(false); // leaving the main panel hides the character and the background
    EXPECT_FALSE(player->GetActiveSelf() || background->GetActiveSelf());

    store->GetGameObject().SetActive(true);
    EXPECT_TRUE(back->GetActiveSelf());
    EXPECT_EQ(bar->currentPanel.Get(), &store->GetGameObject());
    store->GetGameObject().SetActive(false);

    inventory->GetGameObject().SetActive(true);
    EXPECT_FALSE(background->GetActiveSelf());
    inventory->GetGameObject().SetActive(false); // the inventory leaves the background shown
    EXPECT_TRUE(background->GetActiveSelf());

    // Opening and closing the main, store and inventory panels asked for no ads, so the calls
    // checked next belong to the quit prompt alone.
    EXPECT_TRUE(ads.calls.empty());
    quit->GetGameObject().SetActive(true);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitialAd", kMediumRectangle}));
    EXPECT_EQ(title->GetText(), UIPanelController::kQuitPanelName);
}

/// Top bar back with an empty stack, the interstitial loaded or not; "AdIntertialShown" starts at 7.
class TopBarQuitTest : public MenuFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TopBarQuitTest, AnEmptyStackQuitsWhenTheInterstitialClosesOrAtOnce) {
    const bool loaded = GetParam();
    // Any start value other than 3 would do. It lets the case without a loaded ad show that the
    // preference was left untouched.
    engine::Preferences::SetInt(Keys::AdIntertialShown, 7);
    ads.interstitialLoaded = loaded;
    MakeHistory({});
    GameObject::Create("Top bar")->AddComponent<TopCanvasScript>()->OpenBackPanel();
    // The ad is requested whether or not it is loaded; the loaded state decides only what happens
    // to the quit.
    EXPECT_EQ(ads.Count("ShowInterstitialAd"), 1);
    // 3 is the pending quit the ads manager carries out when the interstitial closes.
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AdIntertialShown), loaded ? 3 : 7);
    // With a loaded ad the quit is left pending; without one it is requested within the same call.
    EXPECT_EQ(engine.IsQuitRequested(), !loaded);
}

INSTANTIATE_TEST_SUITE_P(Interstitial, TopBarQuitTest, ::testing::Bool());

TEST_F(MenuFlowTest, TopBarMovesThePanelsAndGoesBackThroughTheStack) {
    GameObject* store = MakeUiObject("Store");
    store->SetActive(false);
    GameObject* main = MakeUiObject("Main");
    GameObject* top = MakeUiObject("Top bar");
    auto* bar = top->AddComponent<TopCanvasScript>();
    bar->nextPanels = {store};
    // The bar has no panel of its own, so this field tells it which panel to hide and push.
    bar->currentPanel = main;
    UIHistoryManager* history = MakeHistory({store, main});

    bar->ChangePanelAndDisableCurrentPanelSwitch(0);
    // The bar's own object is in the list too, so this also checks that the switch hides the bar
    // along with the main panel.
    EXPECT_EQ(Shown({store, main, top}), std::vector<std::string>{"Store"});
    EXPECT_EQ(history->GetPanelsCount(), 1);

    // The store here is a plain object without a panel controller, so nothing reports it to the
    // bar and the test sets it by hand.
    bar->currentPanel = store;
    bar->OpenBackPanel();
    EXPECT_EQ(Shown({store, main}), std::vector<std::string>{"Main"});
    // With a panel to return to, the back neither quits nor asks for the interstitial.
    EXPECT_FALSE(engine.IsQuitRequested());
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(MenuFlowTest, ShareAndRateOnlyStoreTheSendTypeAndReachTheDevice) {
    auto* relay = GameObject::Create("Analytics")->AddComponent<GameAnalytics>();
    relay->appVersion = "1.4";
    engine.RunFrames(1);
    ASSERT_EQ(engine::Analytics::Sent().size(), 1u); // the version, when the relay starts
    // Set to another service first, so that the change made by sharing and rating can be seen.
    relay->currentEventType = EventSendType::SecondService;

    auto* bar = GameObject::Create("Top bar")->AddComponent<TopCanvasScript>();
    bar->storePageUrl = "https://example.org/game";
    bar->ShareUS();
    bar->RateUS();
    EXPECT_EQ(relay->currentEventType, EventSendType::EngineAnalytics);
    // Still the version event alone: both buttons store the send type without sending an event.
    EXPECT_EQ(engine::Analytics::Sent().size(), 1u);
    const std::vector<engine::NativeCall> share{{SocialNetworks::kPluginClass, "instance", {}, true},
                                                {SocialNetworks::kPluginClass, "ShareOnClick", {"Tessaryn\n "}, false}};
    // The whole call list is compared: the plugin's instance is fetched first, then the share call
    // is made, and rating adds no native call.
    EXPECT_EQ(engine::NativeClass::Calls(), share);
    EXPECT_EQ(engine::Device::Current()->OpenedUrls(), std::vector<std::string>{"https://example.org/game"});
}

TEST_F(MenuFlowTest, TheRelaySendsOnlyForTheEngineServiceOrBoth) {
    auto* relay = GameObject::Create("Analytics")->AddComponent<GameAnalytics>();
    auto* second = GameObject::Create("Analytics 2")->AddComponent<GameAnalytics>();
    engine::Handle<GameObject> secondObject(&second->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(secondObject.Get(), nullptr);
    // The surviving relay has already sent its version event, so the comparison starts after it.
    const std::size_t atStart = engine::Analytics::Sent().size();

    for (const EventSendType type :
         {EventSendType::EngineAnalytics, EventSendType::SecondService, EventSendType::Both}) {
        // This call stores the send type that the two calls below then follow. Its own event name
        // does not appear among the sent events.
        relay->SimpleCustomEvent("Anything", type);
        relay->SendEvent("Plain");
        relay->LevelCompleteEvent(4);
    }
    const std::vector<engine::AnalyticsEvent> sent(engine::Analytics::Sent().begin() + atStart,
                                                   engine::Analytics::Sent().end());
    const engine::AnalyticsEvent plain{"Plain", {}};
    const engine::AnalyticsEvent completed{"AssaultMode_Completed", {{"LevelNumber", "4"}}};
    // Three passes with two events each would give six, but the pass for the second service sends
    // none, which leaves four.
    EXPECT_EQ(sent, (std::vector<engine::AnalyticsEvent>{plain, completed, plain, completed}));
}

TEST_F(MenuFlowTest, TheMenuRequestsItsBannerAndTheQuitPromptsCancelShowsItAgain) {
    auto* menu = GameObject::Create("Menu")->AddComponent<MenuManager>();
    // The banner was already requested when the component was added, without a frame being run, so
    // this call is the second in the list.
    menu->HideBanner();
    menu->CancelQuitBanner();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowBannerAd 0", "HideBanner", "ShowBannerAd 0"}));

    GameLinks::Unregister<ILevelAds>(ads); // without an ads manager every step is skipped
    GameObject::Create("Menu 2")->AddComponent<MenuManager>()->CancelQuitBanner();
    // Creating the second menu and cancelling would have added two more banner requests if the ads
    // manager were still registered.
    EXPECT_EQ(ads.calls.size(), 3u);
}

} // namespace
} // namespace Quorvane::test
