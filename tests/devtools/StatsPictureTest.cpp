// A picture of the statistics overlay drawn by the real window layer on SDL's offscreen driver: both counters at the
// top left and the two panels at the top right over a cleared screen. The frame is written as a PNG (see
// PicturePath) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "devtools/CommandLine/GameStatsAnalyst.h"
#include "devtools/DevtoolsTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/gui/GuiFont.h"
#include "platform/window/ImageFiles.h"

#include "tests/support/SourceDir.h"

#include <filesystem>

namespace devtools_test {
namespace {

using namespace engine;
using VeloranFPSRuntime::CoreModules::GameStatsAnalyst;
namespace Contract = VeloranFPSRuntime::GameContract;

class PictureController : public Behaviour, public Contract::IControllerReadout {
public:
    Contract::ControllerReadout GetControllerReadout() const override {
        return {.speed = 3.5f,
                .input = Vector2(0.0f, 1.0f),
                .velocity = Vector3(0.0f, 0.0f, 3.5f),
                .state = "Walking",
                .grounded = true,
                .moving = true,
                .crouched = false};
    }
};

class PictureEnemy : public Behaviour, public Contract::IEnemyControllerReadout {
public:
    Contract::EnemyControllerReadout GetEnemyControllerReadout() const override {
        return {.velocity = Vector3(3.0f, 0.0f, 4.0f), .behaviour = "Patrol"};
    }
};

class StatsPictureTest : public test::WindowTest {
protected:
    static constexpr int kW = 800, kH = 600;
    StatsPictureTest() {
        VeloranFPSRuntime::RegisterDevtoolsTypes();
        GuiFont::SetAssetsFolder(test::SourceDir() / "assets");
        GuiFont::SetSystemFontFolders({}); // the shipped stand-in on every machine
    }
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }
    static std::string PicturePath(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-devtools-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    /// Pixel at GUI coordinates (origin top-left).
    static Color32 At(const FrameImage& f, float x, float y) {
        return f.At(static_cast<int>(x), kH - 1 - static_cast<int>(y));
    }
};

bool Black(Color32 c) {
    return c.r < 20 && c.g < 20 && c.b < 20;
}
bool Background(Color32 c) {
    const Color32 b = Color(0.1f, 0.15f, 0.3f, 1.0f).ToColor32(); // the fixture camera's clear colour
    return std::abs(c.r - b.r) < 8 && std::abs(c.g - b.g) < 8 && std::abs(c.b - b.b) < 8;
}
/// Pixels of `f` in the GUI rect that are near white: text.
int WhitePixels(const FrameImage& f, const Rect& r) {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const Color32 c = f.At(x, f.height - 1 - y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++count;
        }
    return count;
}

TEST_F(StatsPictureTest, TheCountersAndBothPanelsDrawAtTheirCorners) {
    MakeCamera({0.0f, 1.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
    GameObject::Create("Player")->AddComponent<PictureController>();
    auto* enemy = GameObject::Create("Grunt")->AddComponent<PictureEnemy>();
    GameStatsAnalyst& overlay = *GameStatsAnalyst::GetRuntimeInstance();
    overlay.ShowFPS(true);
    overlay.ShowGPUTime(true);
    overlay.ShowControllerStats(true);
    overlay.ShowAIControllerStats(enemy);
    engine.RunFrames(30);

    const FrameImage f = Backend().ReadFrame();
    EXPECT_EQ(ImageFiles::WritePng(PicturePath("StatsOverlay"), f), "");
    // 800 x 600 is the reference canvas: units are pixels. The counters' black items, with white text in them.
    EXPECT_TRUE(Black(At(f, 7, 2))) << "FPS item";
    EXPECT_TRUE(Black(At(f, 243, 18))) << "GPU Time item";
    EXPECT_TRUE(Background(At(f, 76, 10))) << "the gap between the counters";
    EXPECT_TRUE(Background(At(f, 250, 10))) << "right of the counters";
    EXPECT_GT(WhitePixels(f, Rect(5, 0, 70, 20)), 20);
    EXPECT_GT(WhitePixels(f, Rect(80, 0, 165, 20)), 40);
    // The panels (small text, so few pixels are fully white): darkened cells with text, flush right, and the scene
    // below them untouched.
    EXPECT_GT(WhitePixels(f, Rect(440, 0, 175, 80)), 25);
    EXPECT_GT(WhitePixels(f, Rect(620, 0, 175, 80)), 8);
    EXPECT_FALSE(Background(At(f, 442, 78))) << "controller panel";
    EXPECT_TRUE(Background(At(f, 500, 120))) << "below the panels";
    EXPECT_TRUE(Background(At(f, 797, 40))) << "the right padding";
}

} // namespace
} // namespace devtools_test
