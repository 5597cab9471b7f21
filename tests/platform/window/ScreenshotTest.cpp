// Screenshots: the frame read back from the GPU and written as PNG, which the image loader reads back the same.

#include "WindowFixture.h"

#include "platform/window/ImageFiles.h"

#include <filesystem>

namespace engine::test {
namespace {

class ScreenshotTest : public WindowTest {
protected:
    std::filesystem::path Temp(const std::string& name) const {
        return std::filesystem::temp_directory_path() /
               ("tess_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + name);
    }
};

TEST_F(ScreenshotTest, APngOfTheLastFrameReadsBackPixelForPixelTheRightWayUp) {
    BuildFixtureScene();
    engine.RunFrames(2);
    const std::filesystem::path path = Temp(".png");
    ASSERT_TRUE(Backend().Screenshot(path.string())) << LastError();
    const FrameImage frame = Backend().ReadFrame();

    const auto texture = ImageFiles::MakeLoader("")(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(texture, nullptr) << LastError();
    ASSERT_EQ(texture->GetWidth(), frame.width);
    ASSERT_EQ(texture->GetHeight(), frame.height);
    int different = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Color32 a = frame.At(x, y), b = texture->GetPixels32()[static_cast<std::size_t>(y) * frame.width + x];
            different += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    EXPECT_EQ(different, 0);
    // The UI panel is at the top of the frame, so a flipped file would show the floor there.
    EXPECT_TRUE(Near(Color32(texture->GetPixels32()[static_cast<std::size_t>(kHeight - 12) * kWidth + 12]), kPanel, 3));
}

TEST_F(ScreenshotTest, NothingIsWrittenBeforeAFrameOrWhereNoFileCanBe) {
    const std::filesystem::path early = Temp("_early.png");
    EXPECT_FALSE(Backend().Screenshot(early.string()));
    EXPECT_FALSE(std::filesystem::exists(early));
    EXPECT_NE(LastError().find(early.string()), std::string::npos) << LastError();

    engine.RunFrames(1);
    const std::string nowhere = (Temp("_missing") / "shot.png").string();
    EXPECT_FALSE(Backend().Screenshot(nowhere));
    EXPECT_NE(LastError().find(nowhere), std::string::npos) << LastError();
}

} // namespace
} // namespace engine::test
