// A picture of the window back end's test ads, drawn by the real window layer on SDL's offscreen driver: a medium
// rectangle at the bottom of the screen over the scene, then an interstitial over the whole screen. Each frame is
// written as a PNG (see PicturePath) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "platform/ads/AdService.h"
#include "platform/window/ImageFiles.h"

#include <cmath>
#include <filesystem>

namespace engine::test {
namespace {

class AdOverlayPictureTest : public WindowTest {
protected:
    static constexpr int kW = 480, kH = 320;
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }
    static std::string PicturePath(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-ad-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    FrameImage Snapshot(const std::string& name) {
        FrameImage frame = Backend().ReadFrame();
        EXPECT_EQ(ImageFiles::WritePng(PicturePath(name), frame), "");
        return frame;
    }
    /// Pixel at GUI coordinates (origin top-left).
    static Color32 At(const FrameImage& f, int x, int y) { return f.At(x, kH - 1 - y); }
    static bool Near(Color32 pixel, Color expected) {
        const auto close = [](std::uint8_t v, float e) { return std::abs(v - e * 255.0f) <= 6.0f; };
        return close(pixel.r, expected.r) && close(pixel.g, expected.g) && close(pixel.b, expected.b);
    }
};

TEST_F(AdOverlayPictureTest, TheBannerSitsAtItsPositionAndTheInterstitialCoversTheScreen) {
    AdService::backend.Get() = AdBackend::Window;
    AdService& ads = engine.GetService<AdService>();
    ads.SetLoadPolicy(AdFormat::Banner, {});
    ads.SetLoadPolicy(AdFormat::Interstitial, {});
    MakeCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    const AdId banner = ads.CreateBanner("b", AdSize::MediumRectangle(), AdPosition::Bottom, {});
    ads.Show(banner);
    ads.Load(banner);
    const AdId interstitial = ads.CreateFullScreen(AdFormat::Interstitial, "i", {});
    ads.Load(interstitial);
    engine.RunFrames(3);

    const FrameImage withBanner = Snapshot("banner");
    const Color bannerColour{0.15f, 0.15f, 0.2f, 1.0f};
    EXPECT_TRUE(Near(At(withBanner, kW / 2, kH - 10), bannerColour)) << "inside the rectangle, below its label";
    EXPECT_TRUE(Near(At(withBanner, 10, 10), kBackground)) << "the scene shows above it";
    EXPECT_TRUE(Near(At(withBanner, (kW - 300) / 2 - 4, kH - 10), kBackground)) << "and beside it";

    ASSERT_TRUE(ads.Show(interstitial));
    engine.RunFrames(2);
    const FrameImage withInterstitial = Snapshot("interstitial");
    const Color fullScreen{0.05f, 0.05f, 0.08f, 1.0f};
    EXPECT_TRUE(Near(At(withInterstitial, 4, 4), fullScreen));
    EXPECT_TRUE(Near(At(withInterstitial, kW - 4, kH - 4), fullScreen));
}

} // namespace
} // namespace engine::test
