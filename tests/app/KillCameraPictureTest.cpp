// The kill camera's bullet as a player sees it, drawn by the real window layer on SDL's offscreen driver: the first
// level of the shipped gameplay scene played down to its last enemy, who takes the finishing hit 18 m away. A second
// of real time later the bullet's own camera, just behind it, shows the brass bullet in the middle of the screen
// against the range. The picture is written as a PNG (tessaryn-pictures/KillCamera.png in the temporary folder) for
// a person to look at. Nothing of the player's HUD, the level's HUD or the controls is drawn over the flight.

#include "LastEnemyPlay.h"
#include "ShippedAssets.h"
#include "tests/platform/window/WindowFixture.h"

#include "app/GameRegistration.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Time.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/window/ImageFiles.h"

#include <filesystem>
#include <memory>

namespace tessaryn {
namespace {

class KillCameraPictureTest : public engine::test::WindowTest {
protected:
    static constexpr int kW = 640, kH = 360;

    void AdjustOptions(engine::WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }
    void SetUp() override {
        EXPECT_EQ(RegisterAllTypes(), "");
        WindowTest::SetUp();
        if (IsSkipped()) return;
        shipped = std::make_unique<ShippedAssets>(engine);
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::Preferences::SetInt(Quorvane::PreferenceKeys::FirstTime, 1);
        engine::Preferences::SetInt(Quorvane::PreferenceKeys::CurrentLevel, 0);
        engine.GetSceneManager().AddScene(
            "Gameplay",
            std::make_shared<engine::SceneFileSource>(ShippedAssets::Folder() / "scenes/Gameplay.scene.json", assets));
    }
    void TearDown() override { shipped.reset(); }

    std::unique_ptr<ShippedAssets> shipped;
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(ShippedAssets::Folder());
};

TEST_F(KillCameraPictureTest, TheBulletsCameraShowsTheBulletInFlight) {
    const LastEnemyPlay play(engine);
    ASSERT_EQ(play.problem, "");
    ASSERT_EQ(play.FaceAt(engine, 18.0f), "");
    play.enemy->TakeDamage(play.enemy->health);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.02f);
    engine.RunFrames(LastEnemyPlay::Frames(1.0f));

    const engine::FrameImage frame = Backend().ReadFrame();
    const auto folder = std::filesystem::temp_directory_path() / "tessaryn-pictures";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(engine::ImageFiles::WritePng((folder / "KillCamera.png").string(), frame), "");

    // The brass bullet: warm pixels (red well above blue) in the middle of the screen, and many of them.
    int brass = 0;
    for (int y = kH * 3 / 10; y < kH * 6 / 10; ++y)
        for (int x = kW * 4 / 10; x < kW * 6 / 10; ++x) {
            const engine::Color32 c = frame.At(x, y);
            brass += c.r > c.b + 60 && c.g > c.b + 20 ? 1 : 0;
        }
    EXPECT_GT(brass, 200) << "the bullet fills the middle of the screen";
    // The world around it: the sky's blue at the top of the frame.
    const engine::Color32 sky = frame.At(kW / 2, kH * 9 / 10);
    EXPECT_GT(sky.b, sky.r + 30) << engine::test::Describe(sky);
    // No HUD over the flight: none of the white readouts, the health bar (3200 white pixels alone) or the crosshair.
    int white = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const engine::Color32 c = frame.At(x, y);
            white += c.r > 225 && c.g > 225 && c.b > 225 ? 1 : 0;
        }
    EXPECT_LT(white, 100) << "white HUD pixels over the bullet's flight";
}

} // namespace
} // namespace tessaryn
