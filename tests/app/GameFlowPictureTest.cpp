// The game from its first scene drawn by the real window layer on SDL's offscreen driver and driven through the
// real hit test: PLAY on the menu, START on the briefing, then the level in play. The picture is written as a PNG
// (tessaryn-pictures/Gameplay.png in the temporary folder) for a person to look at and checked by regions: the
// world, the gun in hand, the crosshair and the HUD; paused (Paused.png), the same regions show no crosshair and
// none of the player's own panels.

#include "tests/platform/window/WindowFixture.h"

#include "app/GameRegistration.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/LayerNames.h"
#include "platform/input/InputSystem.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/window/ImageFiles.h"

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tessaryn {
namespace {

const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";

class GameFlowPictureTest : public engine::test::WindowTest {
protected:
    static constexpr int kW = 1280, kH = 720; // the game window's own size

    void AdjustOptions(engine::WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }
    void SetUp() override {
        EXPECT_EQ(RegisterAllTypes(), "");
        WindowTest::SetUp();
        if (IsSkipped()) return;
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        engine::AudioClip::SetAssetsFolder(kAssets);
        engine::NavMeshBake::SetAssetsFolder(kAssets);
        for (const std::string& problem : engine::LayerNames::Load((kAssets / "layers.json").string()))
            ADD_FAILURE() << problem;
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        // The game writes its settings when a level starts and when the engine ends, after this fixture's own
        // members are gone: the folder lasts until the process ends.
        static const engine::test::TempFolder data("game_flow_picture");
        engine::DataFolder::SetCurrent(engine::DataFolder(data.Path()));
        for (const char* name : {"Boot", "Menu", "Gameplay"})
            engine.GetSceneManager().AddScene(name,
                                              std::make_shared<engine::SceneFileSource>(
                                                  kAssets / "scenes" / (std::string(name) + ".scene.json"), assets));
    }
    void TearDown() override {
        engine::AnimationAssetLoader::SetAssetsFolder({});
        engine::AudioClip::SetAssetsFolder({});
    }

    bool RunUntil(int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames && !done(); ++i)
            engine.RunFrames(1);
        return done();
    }
    std::string ActiveScene() { return engine.GetSceneManager().GetActiveScene().GetName(); }
    void Click(const std::string& path) {
        ASSERT_TRUE(engine.GetService<engine::EventSystem>().ClickByPath(path)) << path;
        engine.RunFrames(2);
    }

    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
};

TEST_F(GameFlowPictureTest, TheLevelInPlayShowsTheWorldTheGunTheCrosshairAndTheHud) {
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Boot"));
    ASSERT_TRUE(RunUntil(120, [&] { return ActiveScene() == "Menu"; }));
    engine.RunFrames(20);
    Click("Menu Canvas/Main Menu Canvas/Play");
    ASSERT_TRUE(RunUntil(1200, [&] { return ActiveScene() == "Gameplay"; }));
    engine.RunFrames(40);
    Click("Objective Canvas/Start Button");
    engine.RunFrames(60 * 4); // the pre-level countdown runs out

    const engine::FrameImage frame = Backend().ReadFrame();
    const auto folder = std::filesystem::temp_directory_path() / "tessaryn-pictures";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(engine::ImageFiles::WritePng((folder / "Gameplay.png").string(), frame), "");

    // Boxes in fractions of the frame from its bottom-left corner, judged by their mean colour.
    const auto mean = [&](float x0, float y0, float x1, float y1) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = static_cast<int>(y0 * kH); y < static_cast<int>(y1 * kH); ++y)
            for (int x = static_cast<int>(x0 * kW); x < static_cast<int>(x1 * kW); ++x, ++n) {
                const engine::Color32 c = frame.At(x, y);
                r += c.r, g += c.g, b += c.b;
            }
        return std::array<long, 3>{r / n, g / n, b / n};
    };
    struct Region {
        const char* what;
        float x0, y0, x1, y1;
        bool (*looks)(long r, long g, long b);
    };
    const Region regions[] = {
        // The world from the first player point: sky over the hills, grass in front.
        {"sky", 0.35f, 0.72f, 0.7f, 0.85f, [](long r, long g, long b) { return b > r + 50 && b > g + 30; }},
        {"grass", 0.0f, 0.2f, 0.2f, 0.4f, [](long r, long g, long b) { return g > r + 25 && g > b + 40; }},
        // The rifle in hand, drawn by the weapon camera at the bottom right: its stock, right of the hand that holds
        // the grip (the hand now sits where the stock's front was drawn before the arms held the gun).
        {"gun", 0.68f, 0.1f, 0.73f, 0.18f,
         [](long r, long g, long b) {
             return std::max({r, g, b}) - std::min({r, g, b}) < 20 && r + g + b < 250;
         }},
        // The player's own health panel at the top left.
        {"health panel", 0.1f, 0.875f, 0.14f, 0.92f, [](long r, long g, long b) { return b > r && r + g + b < 250; }},
        // The level's HUD: the pause button at the top right and the health bar at the bottom left.
        {"pause button", 0.915f, 0.81f, 0.925f, 0.86f, [](long r, long, long b) { return b > r + 80; }},
        {"health bar", 0.1f, 0.045f, 0.23f, 0.055f, [](long r, long g, long b) { return r + g + b > 700; }},
    };
    for (const Region& region : regions) {
        const auto [r, g, b] = mean(region.x0, region.y0, region.x1, region.y1);
        EXPECT_TRUE(region.looks(r, g, b)) << region.what << ": " << r << " " << g << " " << b;
    }
    // Thin white marks, judged by their brightest pixel: the crosshair at the centre, the level's countdown at the
    // top centre and the enemies left at the top right.
    const auto brightest = [&](float x0, float y0, float x1, float y1) {
        int best = 0;
        for (int y = static_cast<int>(y0 * kH); y < static_cast<int>(y1 * kH); ++y)
            for (int x = static_cast<int>(x0 * kW); x < static_cast<int>(x1 * kW); ++x) {
                const engine::Color32 c = frame.At(x, y);
                best = std::max(best, static_cast<int>(std::min({c.r, c.g, c.b})));
            }
        return best;
    };
    EXPECT_GT(brightest(0.49f, 0.45f, 0.51f, 0.55f), 230) << "crosshair";
    // The red health figure and the yellow magazine bar of the player's own panels (hidden while paused).
    const auto warmest = [&](int x0, int y0, int x1, int y1) {
        int best = -255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                best = std::max(best, static_cast<int>(frame.At(x, y).r) - static_cast<int>(frame.At(x, y).b));
        return best;
    };
    EXPECT_GT(warmest(24, 636, 80, 662), 100) << "health figure";
    EXPECT_GT(warmest(206, 640, 290, 654), 100) << "magazine bar";
    EXPECT_GT(brightest(0.45f, 0.9f, 0.55f, 0.97f), 230) << "countdown";
    EXPECT_GT(brightest(0.81f, 0.9f, 0.86f, 0.97f), 230) << "enemies left";
    EXPECT_LT(brightest(0.6f, 0.9f, 0.75f, 0.97f), 200) << "sky between the HUD's texts";
}

TEST_F(GameFlowPictureTest, ThePausedLevelShowsItsSettingsOverTheDimmedWorldWithoutThePlayersHud) {
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Gameplay"));
    engine.RunFrames(40);
    Click("Objective Canvas/Start Button");
    engine.RunFrames(60 * 5); // the pre-level countdown runs out
    Click("GamePlay Canvas/Pause Button");
    Click("Pause Canvas/Pause Screen/Settings/Pages/Sound/Music/Switch");

    const engine::FrameImage frame = Backend().ReadFrame();
    const auto folder = std::filesystem::temp_directory_path() / "tessaryn-pictures";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(engine::ImageFiles::WritePng((folder / "Paused.png").string(), frame), "");

    // Points in pixels from the bottom-left corner, judged by their colour.
    struct Point {
        const char* what;
        int x, y;
        bool (*looks)(int r, int g, int b);
    };
    const Point points[] = {
        // The selected tab and a button of the pause screen in the button blue.
        {"sound tab", 590, 505, [](int r, int, int b) { return b > r + 80; }},
        {"resume button", 150, 450, [](int r, int, int b) { return b > r + 80; }},
        // The master switch shows ON (green), the music switch OFF after its press.
        {"master on", 760, 340, [](int r, int g, int b) { return g > r + 60 && g > b + 40; }},
        {"music off", 860, 230, [](int r, int g, int b) { return g > r + 60 && g > b + 40; }},
        {"music on unselected", 760, 230, [](int r, int g, int b) { return g < r + 30 && g < b + 30; }},
        // The world shows through, dimmed: the sky at the top left is darker than in play.
        {"dimmed sky", 60, 600, [](int r, int g, int b) { return b > r && r + g + b < 400; }},
    };
    for (const Point& p : points) {
        const engine::Color32 c = frame.At(p.x, p.y);
        EXPECT_TRUE(p.looks(c.r, c.g, c.b)) << p.what << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }

    // The player's own HUD is not drawn over (or under) the pause screen: no crosshair mark at the centre (the
    // master row's step button is the brightest thing there, its blue well short of white), no red health figure in
    // the health panel's place, no yellow magazine bar in the ammunition panel's place (both show in play).
    const auto most = [&](int x0, int y0, int x1, int y1, int (*measure)(const engine::Color32&)) {
        int best = -255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                best = std::max(best, measure(frame.At(x, y)));
        return best;
    };
    const auto whiteness = [](const engine::Color32& c) { return static_cast<int>(std::min({c.r, c.g, c.b})); };
    const auto warmth = [](const engine::Color32& c) { return static_cast<int>(c.r) - static_cast<int>(c.b); };
    EXPECT_LT(most(620, 335, 660, 386, whiteness), 200) << "crosshair";
    EXPECT_LT(most(24, 636, 80, 662, warmth), 30) << "health panel";
    EXPECT_LT(most(206, 640, 290, 654, warmth), 30) << "ammunition panel";

    // The controls tab: the auto-fire switch shows ON, as a new player's auto fire is.
    Click("Pause Canvas/Pause Screen/Settings/Controls Tab");
    const engine::FrameImage controls = Backend().ReadFrame();
    EXPECT_EQ(engine::ImageFiles::WritePng((folder / "PausedControls.png").string(), controls), "");
    const engine::Color32 on = controls.At(870, 366);
    EXPECT_TRUE(on.g > on.r + 60 && on.g > on.b + 40) << int(on.r) << " " << int(on.g) << " " << int(on.b);
}

} // namespace
} // namespace tessaryn
