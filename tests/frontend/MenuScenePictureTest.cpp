// The menu scene file as the game loads it, drawn by the real window layer on SDL's offscreen driver and driven
// through the real hit test: the first game's path from the main panel to the loading screen and the gameplay
// scene, a later game's path through the mode selection to the level select, and the shop: the weapon inventory, a
// weapon bought in the gold store, the profile's name saved and the daily reward claimed. Each picture is written as a
// PNG (see PicturePath) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "frontend/FrontendTypes.h"
#include "frontend/Menu/MenuOnBoarding.h"
#include "frontend/Menu/UIHistoryManager.h"
#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Store/InventoryDataController.h"
#include "frontend/Store/PlayerProfile.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/files/DataReadContext.h"
#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/records/InventoryEquippedWeapon.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Text.h"
#include "platform/window/ImageFiles.h"

#include "tests/support/TempFolder.h"

#include <filesystem>

namespace Quorvane::test {
namespace {

using namespace engine;
namespace Keys = PreferenceKeys;

/// The gameplay scene stands in as a load that takes a few frames.
class SlowGameplay final : public SceneSource {
public:
    bool Prepare(float& progress) override {
        progress = static_cast<float>(calls_) / 6.0f;
        return ++calls_ > 6;
    }
    void Build(Scene&) override { GameObject::Create("Gameplay root"); }

private:
    int calls_ = 0;
};

class MenuScenePictureTest : public engine::test::WindowTest {
protected:
    static constexpr int kW = 640, kH = 360; // half the canvas's 1280 x 720 reference

    MenuScenePictureTest() {
        RegisterFrontendTypes();
        // The inventory's turning guns, as the game registers them.
        RegisterModelTypes();
        RegisterAnimationTypes();
        ModelLibrary::SetAssetsFolder(engine::test::AssetsDir());
        AnimationAssetLoader::SetAssetsFolder(engine::test::AssetsDir());
        AudioClip::SetAssetsFolder(engine::test::AssetsDir()); // the menu's music
        DataFolder::SetCurrent(DataFolder(temp.Path() / "data"));
        Preferences::SetCurrent(std::make_shared<PreferenceStore>());
    }
    ~MenuScenePictureTest() override {
        ModelLibrary::SetAssetsFolder({});
        AnimationAssetLoader::SetAssetsFolder({});
        AudioClip::SetAssetsFolder({});
    }
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }

    /// The build list's three scenes, the menu from its file; the menu is loaded.
    void LoadMenu() {
        assets = std::make_shared<AssetDatabase>(engine::test::AssetsDir());
        DataReadContext::SetAssetDatabase(assets);
        auto menu = std::make_shared<SceneFileSource>(
            std::filesystem::path(engine::test::AssetsDir()) / "scenes" / "Menu.scene.json", assets);
        SceneManager& scenes = engine.GetSceneManager();
        scenes.AddScene("Boot", std::make_shared<FunctionSceneSource>([](Scene&) {}));
        scenes.AddScene("Menu", menu);
        scenes.AddScene("Gameplay", std::make_shared<SlowGameplay>());
        ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
        ASSERT_TRUE(menu->GetReport().Ok()) << menu->GetReport().ToString();
        engine.RunFrames(20); // the default panel opens 0.1 s after start, the guide arrow 0.1 s after that
    }

    void Click(const std::string& path) {
        ASSERT_TRUE(engine.GetService<EventSystem>().ClickByPath("Menu Canvas/" + path)) << path;
        engine.RunFrames(2);
    }
    bool Shown(const std::string& path) {
        const GameObject* go = engine.GetService<EventSystem>().FindByPath("Menu Canvas/" + path);
        return go && go->IsActiveInHierarchy();
    }
    GameObject* Find(const std::string& path) {
        return engine.GetService<EventSystem>().FindByPath("Menu Canvas/" + path);
    }
    std::string TextAt(const std::string& path) {
        const GameObject* go = engine.GetService<EventSystem>().FindByPath("Menu Canvas/" + path);
        const Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }

    static std::string PicturePath(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-menu-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    FrameImage Snapshot(const std::string& name) {
        FrameImage frame = Backend().ReadFrame();
        EXPECT_EQ(ImageFiles::WritePng(PicturePath(name), frame), "");
        return frame;
    }
    /// The pixel at canvas reference coordinates from the centre (+y up).
    static Color32 AtCanvas(const FrameImage& f, float x, float y) {
        return f.At(static_cast<int>(kW / 2 + x / 2), static_cast<int>(kH / 2 + y / 2));
    }
    /// The centre of level button `index` (0-based) in canvas reference coordinates.
    static std::pair<float, float> LevelButton(int index) {
        return {-468.0f + 104.0f * static_cast<float>(index % 10), 86.0f - 112.0f * static_cast<float>(index / 10)};
    }

    engine::test::TempFolder temp{"tess_menu_picture"};
    std::shared_ptr<AssetDatabase> assets;
};

constexpr Color kGold{1.0f, 0.74f, 0.16f, 1.0f};
constexpr Color kPlay{0.16f, 0.42f, 0.86f, 1.0f};
constexpr Color kQuit{0.78f, 0.2f, 0.18f, 1.0f};

TEST_F(MenuScenePictureTest, TheFirstGameGoesFromTheGuidedPlayButtonThroughTheLoadingScreenToTheGameplayScene) {
    LoadMenu();
    EXPECT_TRUE(Shown("Main Menu Canvas"));
    EXPECT_EQ(TextAt("Top Bar/Title"), "MAIN MENU");
    EXPECT_FALSE(Shown("Top Bar/Back"));
    EXPECT_TRUE(Shown("Main Menu Canvas/Tutorial Hint"));
    const FrameImage main = Snapshot("MenuMain");
    // The logo, PLAY, QUIT and the guide arrow above PLAY where the scene puts them.
    EXPECT_TRUE(engine::test::Near(AtCanvas(main, -250.0f, 150.0f), kGold, 40) ||
                engine::test::Near(AtCanvas(main, -200.0f, 170.0f), kGold, 40));
    EXPECT_TRUE(engine::test::Near(AtCanvas(main, -120.0f, -20.0f), kPlay))
        << engine::test::Describe(AtCanvas(main, -120.0f, -20.0f));
    EXPECT_TRUE(engine::test::Near(AtCanvas(main, -120.0f, -120.0f), kQuit));
    EXPECT_TRUE(engine::test::Near(AtCanvas(main, -110.0f, 50.0f), kGold))
        << engine::test::Describe(AtCanvas(main, -110.0f, 50.0f));
    // The buttons are drawn with their texture, in their colour: PLAY's lower lip is a darker blue than its middle.
    const Color32 lip = AtCanvas(main, -120.0f, -58.0f);
    EXPECT_TRUE(engine::test::Near(lip, Color{0.16f * 0.58f, 0.42f * 0.58f, 0.86f * 0.58f, 1.0f}, 20))
        << engine::test::Describe(lip);

    Click("Main Menu Canvas/Play");
    EXPECT_EQ(Preferences::GetInt(Keys::FirstGame), 1);
    EXPECT_TRUE(Shown("Loading Canvas"));
    EXPECT_FALSE(Shown("Main Menu Canvas"));
    std::string seen;
    for (int frame = 0; frame < 30 && engine.GetSceneManager().GetActiveScene().GetName() == "Menu"; ++frame) {
        if (TextAt("Loading Canvas/Percent") == "50%" && seen.empty()) {
            seen = "50%";
            const FrameImage loading = Snapshot("MenuLoading");
            // The bar is filled to half: gold left of its middle, the dark track right of it.
            EXPECT_TRUE(engine::test::Near(AtCanvas(loading, -200.0f, -40.0f), kGold));
            EXPECT_FALSE(engine::test::Near(AtCanvas(loading, 200.0f, -40.0f), kGold));
        }
        engine.RunFrames(1);
    }
    EXPECT_EQ(seen, "50%");
    EXPECT_EQ(engine.GetSceneManager().GetActiveScene().GetName(), "Gameplay");
    EXPECT_NE(GameObject::Find("Gameplay root"), nullptr);
}

TEST_F(MenuScenePictureTest, ALaterGameChoosesALevelOnTheLevelSelectAndGoesBackWithTheTopBar) {
    Preferences::SetInt(Keys::FirstGame, 1);
    LevelDataManager levels;
    for (const auto& [level, stars] : {std::pair{1, 3}, {2, 1}, {3, 2}})
        ASSERT_TRUE(levels.SetAssaultLevelData(level, stars));
    LoadMenu();
    EXPECT_FALSE(Shown("Main Menu Canvas/Tutorial Hint"));
    Click("Main Menu Canvas/Play");
    EXPECT_TRUE(Shown("Mode Selection Canvas"));
    EXPECT_TRUE(Shown("Top Bar/Back"));
    EXPECT_EQ(TextAt("Top Bar/Title"), "SELECT MODE");
    Click("Mode Selection Canvas/Campaign");
    ASSERT_TRUE(Shown("Level Select Canvas"));
    EXPECT_EQ(TextAt("Level Select Canvas/Progress"), "3/30");
    EXPECT_EQ(TextAt("Level Select Canvas/Levels/Level 3/Text"), "COMPLETED");
    EXPECT_EQ(TextAt("Level Select Canvas/Levels/Level 4/Text"), "START");
    EXPECT_EQ(TextAt("Level Select Canvas/Levels/Level 5/Text"), "5");

    Click("Level Select Canvas/Levels/Level 2");
    EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), 1);
    engine.RunFrames(1);
    const FrameImage select = Snapshot("MenuLevelSelect");
    // Tiles sampled clear of their text and stars: level 1 completed (green), level 2 selected (amber), level 4
    // the former START tile now locked-looking (grey), level 5 locked (grey).
    const auto tile = [&](int index) {
        const auto [x, y] = LevelButton(index);
        return AtCanvas(select, x - 34.0f, y + 34.0f);
    };
    const Color32 completed = tile(0), selected = tile(1), former = tile(3), locked = tile(4);
    EXPECT_GT(completed.g, completed.r + 40) << engine::test::Describe(completed);
    EXPECT_GT(selected.r, selected.b + 100) << engine::test::Describe(selected);
    EXPECT_GT(selected.g, 100) << engine::test::Describe(selected);
    for (const Color32 grey : {former, locked})
        EXPECT_LT(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 30)
            << engine::test::Describe(grey);

    Click("Top Bar/Back");
    EXPECT_TRUE(Shown("Mode Selection Canvas"));
    EXPECT_FALSE(Shown("Level Select Canvas"));
    EXPECT_EQ(UIHistoryManager::Instance.Get()->GetPanelsCount(), 1);
}

/// The shop's screens from the main panel's buttons: the inventory shows the catalogue with the rifle equipped and
/// its gun turning behind the canvas; a locked pistol offers BUY, which leads to the store; buying it there takes
/// the gold (the top bar's counter follows), unlocks it and confirms with the pop-up; too little gold for the sniper
/// says so; back in the inventory the pistol becomes the weapon the level's player takes; the profile saves a name.
TEST_F(MenuScenePictureTest, TheShopBuysAndEquipsAWeaponAndTheProfileSavesTheName) {
    Preferences::SetInt(Keys::FirstGame, 1);
    ASSERT_TRUE(PlayerDataManager::AddGoldPoints(1000));
    LoadMenu();
    EXPECT_EQ(TextAt("Top Bar/Gold/Amount"), "1000");
    InventoryEquippedWeapon* equipped = assets->Load<InventoryEquippedWeapon>("player.equippedWeapon").Get();
    ASSERT_NE(equipped, nullptr);
    const auto item = [&](const std::string& id) { return assets->Load<engine::DataAsset>(id).Get(); };

    Click("Main Menu Canvas/Inventory");
    ASSERT_TRUE(Shown("Inventory Canvas"));
    EXPECT_EQ(TextAt("Top Bar/Title"), "INVENTORY");
    EXPECT_EQ(TextAt("Inventory Canvas/Details/Name"), "Rifle");
    EXPECT_EQ(TextAt("Inventory Canvas/Details/Damage/Value"), "34");
    EXPECT_TRUE(Shown("Inventory Canvas/Battle"));
    EXPECT_FALSE(Shown("Inventory Canvas/Buy"));
    EXPECT_EQ(equipped->GetEquippableWeapon(), item("item.weapon.rifle"));
    auto* screen = Find("Inventory Canvas")->GetComponent<InventoryDataController>();
    ASSERT_NE(screen, nullptr);
    GameObject* gun = screen->currentWeapon.Get();
    ASSERT_NE(gun, nullptr);
    const Transform* turned = gun->GetTransform().GetChild(0);
    ASSERT_NE(turned, nullptr);
    const Quaternion before = turned->GetLocalRotation();
    engine.RunFrames(30);
    EXPECT_LT(std::abs(Quaternion::Dot(before, turned->GetLocalRotation())), 0.999f) << "the gun does not turn";

    const FrameImage inventory = Snapshot("MenuInventory");
    // The gun shows in the clear middle of the panel: something other than the camera's background around it.
    int gunPixels = 0;
    for (float x = -300.0f; x <= 80.0f; x += 8.0f)
        for (float y = -60.0f; y <= 60.0f; y += 8.0f)
            if (!engine::test::Near(AtCanvas(inventory, x, y), Color{0.04f, 0.05f, 0.08f, 1.0f}, 12)) ++gunPixels;
    EXPECT_GT(gunPixels, 10);

    Click("Inventory Canvas/Cards/Pistol");
    EXPECT_EQ(TextAt("Inventory Canvas/Details/Name"), "Pistol");
    EXPECT_EQ(TextAt("Inventory Canvas/Details/Damage/Value"), "25");
    EXPECT_TRUE(Shown("Inventory Canvas/Buy"));
    EXPECT_FALSE(Shown("Inventory Canvas/Battle"));
    EXPECT_EQ(equipped->GetEquippableWeapon(), item("item.weapon.rifle")) << "a locked weapon is not taken";
    Snapshot("MenuInventoryLocked");

    Click("Inventory Canvas/Buy");
    ASSERT_TRUE(Shown("Store Canvas"));
    EXPECT_TRUE(Shown("Store Canvas/Items Page"));
    Click("Store Canvas/Weapons Tab");
    ASSERT_TRUE(Shown("Store Canvas/Weapons Page"));
    EXPECT_FALSE(Shown("Store Canvas/Items Page"));
    Click("Store Canvas/Weapons Page/Buy Pistol");
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 500);
    EXPECT_EQ(InventoryListManager::Instance.Get()->GetWeaponLockState(1), WeaponState::Unlock);
    EXPECT_TRUE(Shown("Reward Popup/Window/Single Reward"));
    EXPECT_EQ(TextAt("Reward Popup/Window/Single Reward/Amount"), "PISTOL");
    EXPECT_EQ(TextAt("Top Bar/Gold/Amount"), "500");
    EXPECT_FALSE(Shown("Store Canvas/Weapons Page/Buy Pistol"));
    const FrameImage bought = Snapshot("MenuStoreBought");
    int headingPixels = 0; // the pop-up's gold heading over its dark window
    for (float x = -80.0f; x <= 80.0f; x += 2.0f)
        if (engine::test::Near(AtCanvas(bought, x, 120.0f), kGold, 60)) ++headingPixels;
    EXPECT_GT(headingPixels, 3);
    engine.RunFrames(70); // the pop-up closes itself after 1 s
    EXPECT_FALSE(Shown("Reward Popup/Window"));

    Click("Store Canvas/Weapons Page/Buy Sniper");
    EXPECT_TRUE(Shown("Reward Popup/Window/Not Enough"));
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 500);
    EXPECT_EQ(InventoryListManager::Instance.Get()->GetWeaponLockState(3), WeaponState::Lock);
    engine.RunFrames(70);

    Click("Top Bar/Back");
    ASSERT_TRUE(Shown("Inventory Canvas"));
    Click("Inventory Canvas/Cards/Pistol");
    EXPECT_TRUE(Shown("Inventory Canvas/Battle"));
    EXPECT_EQ(equipped->GetEquippableWeapon(), item("item.weapon.pistol"));

    Click("Top Bar/Back");
    ASSERT_TRUE(Shown("Main Menu Canvas"));
    Click("Main Menu Canvas/Profile");
    ASSERT_TRUE(Shown("Profile Canvas"));
    EXPECT_FALSE(PlayerProfile::Load().has_value());
    Click("Profile Canvas/Name Panel/Name Field");
    auto* field = Find("Profile Canvas/Name Panel/Name Field")->GetComponent<InputField>();
    ASSERT_TRUE(field && field->IsFocused());
    EXPECT_TRUE(field->ProcessText("Ada"));
    Click("Profile Canvas/Name Panel/Avatars/Avatar 3");
    Click("Profile Canvas/Name Panel/Confirm");
    const std::optional<PlayerProfile> saved = PlayerProfile::Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->PlayerName, "Ada");
    EXPECT_EQ(saved->PlayerAvatar, 2);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "PlayerProfileName.json"));
    EXPECT_EQ(TextAt("Profile Canvas/Name Panel/Shown Name"), "Ada");
    Snapshot("MenuProfile");
}

/// The daily reward screen from the main panel: the first visit greets, CONTINUE shows the calendar with day 1 ready,
/// and claiming it pays its gold (the counter follows), confirms it and keeps the calendar in its file.
TEST_F(MenuScenePictureTest, TheFirstDailyVisitWelcomesThenDayOnePaysItsGold) {
    Preferences::SetInt(Keys::FirstGame, 1);
    LoadMenu();
    Click("Main Menu Canvas/Daily");
    ASSERT_TRUE(Shown("Daily Reward Canvas/Welcome"));
    EXPECT_FALSE(Shown("Daily Reward Canvas/Calendar"));
    Click("Daily Reward Canvas/Welcome/Continue");
    engine.RunFrames(10); // the days are drawn 0.1 s after the screen opens
    ASSERT_TRUE(Shown("Daily Reward Canvas/Calendar"));
    EXPECT_FALSE(Shown("Daily Reward Canvas/Welcome"));
    EXPECT_EQ(TextAt("Daily Reward Canvas/Calendar/Day 1/Name"), "DAY 1");
    EXPECT_EQ(TextAt("Daily Reward Canvas/Calendar/Day 1/Amount"), "100");
    EXPECT_TRUE(Shown("Daily Reward Canvas/Calendar/Day 1/Button/Claim"));
    EXPECT_TRUE(Shown("Daily Reward Canvas/Calendar/Day 2/Lock"));
    Snapshot("MenuDailyCalendar");

    Click("Daily Reward Canvas/Calendar/Day 2/Button");
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0) << "a locked day pays nothing";
    Click("Daily Reward Canvas/Calendar/Day 1/Button");
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 100);
    EXPECT_EQ(TextAt("Top Bar/Gold/Amount"), "100");
    EXPECT_TRUE(Shown("Daily Reward Canvas/Calendar/Claimed"));
    EXPECT_NE(TextAt("Daily Reward Canvas/Calendar/Claimed/Message").find("100"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "DailyRewards.dat"));
    Snapshot("MenuDailyClaimed");

    Click("Daily Reward Canvas/Calendar/Close");
    EXPECT_TRUE(Shown("Main Menu Canvas"));
}

/// CLOSE closes the calendar and goes back to the panel the screen was opened from, leaving the back stack as a
/// back would: the calendar's close must not show the main panel beside the screen, whose enable empties the stack
/// before the back runs (which then found it empty and opened the quit prompt).
TEST_F(MenuScenePictureTest, TheCalendarsCloseGoesBackToTheMainPanelNotToTheQuitPrompt) {
    Preferences::SetInt(Keys::FirstGame, 1);
    LoadMenu();
    Click("Main Menu Canvas/Daily");
    Click("Daily Reward Canvas/Welcome/Continue");
    engine.RunFrames(10);
    ASSERT_TRUE(Shown("Daily Reward Canvas/Calendar"));
    EXPECT_EQ(UIHistoryManager::CurrentPanelsCount(), 1) << "the main panel, to go back to";
    const GameObject* calendar = Find("Daily Reward Canvas/Calendar");

    Click("Daily Reward Canvas/Calendar/Close");
    EXPECT_TRUE(Shown("Main Menu Canvas"));
    EXPECT_FALSE(Shown("Quit Canvas"));
    EXPECT_FALSE(Shown("Daily Reward Canvas"));
    EXPECT_FALSE(calendar->GetActiveSelf()) << "the calendar is closed";
    EXPECT_EQ(UIHistoryManager::CurrentPanelsCount(), 0);

    // The screen opens again on its calendar, and closes the same way as often as it is opened.
    for (int visit = 0; visit < 2; ++visit) {
        Click("Main Menu Canvas/Daily");
        engine.RunFrames(10);
        ASSERT_TRUE(Shown("Daily Reward Canvas/Calendar")) << visit;
        EXPECT_FALSE(Shown("Main Menu Canvas")) << visit;
        Click("Daily Reward Canvas/Calendar/Close");
        EXPECT_TRUE(Shown("Main Menu Canvas")) << visit;
        EXPECT_FALSE(Shown("Quit Canvas")) << visit;
        EXPECT_FALSE(Shown("Daily Reward Canvas")) << visit;
    }
}

} // namespace
} // namespace Quorvane::test
