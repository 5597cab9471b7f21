// Every shipped music loop loads as a mono 22050 Hz clip of 30 to 60 seconds that is heard without clipping, repeats
// without a click, and keeps within its share of the download. Music is longer than the effects of
// ShippedSoundsTest, so it lives in a folder of its own with its own limits.

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace engine::test {
namespace {

const std::filesystem::path kMusic = std::filesystem::path(TESS_AUDIO_SOURCE_DIR) / "assets" / "music";
constexpr std::uintmax_t kMaxFileBytes = 3u * 1024u * 1024u;
constexpr std::uintmax_t kMaxTotalBytes = 6u * 1024u * 1024u;

TEST(ShippedMusic, EveryLoopIsMonoAudibleSeamlessAndSmall) {
    std::set<std::string> names;
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kMusic)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string file = entry.path().filename().string();
        names.insert(entry.path().stem().string());
        const std::uintmax_t bytes = std::filesystem::file_size(entry.path());
        total += bytes;
        EXPECT_LE(bytes, kMaxFileBytes) << file;
        const std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(entry.path());
        ASSERT_TRUE(clip) << file;
        EXPECT_EQ(clip->GetChannels(), 1) << file;
        EXPECT_EQ(clip->GetFrequency(), 22050) << file;
        EXPECT_GE(clip->GetLength(), 30.0f) << file;
        EXPECT_LE(clip->GetLength(), 60.0f) << file;

        const std::span<const float> data = clip->GetData();
        ASSERT_GT(data.size(), 1000u) << file;
        float peak = 0.0f;
        double sum = 0.0, squares = 0.0;
        for (const float v : data) {
            peak = std::max(peak, std::abs(v));
            sum += v;
            squares += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 0.5f) << file << " is too quiet";
        EXPECT_LT(peak, 1.0f) << file << " clips";
        EXPECT_GT(std::sqrt(squares / data.size()), 0.05) << file << " is silent most of the time";
        EXPECT_LT(std::abs(sum / data.size()), 0.01) << file << " is off centre";

        // The loop: the step from the last sample to the first is of the size of the music's own steps around it
        // (within three times their mean over 10 ms either side); a loop cut out of longer music jumps there.
        const std::size_t n = data.size();
        const std::size_t around = 220;
        double steps = 0.0;
        for (std::size_t i = 0; i + 1 < around; ++i)
            steps += std::abs(data[i + 1] - data[i]) + std::abs(data[n - 1 - i] - data[n - 2 - i]);
        const double meanStep = steps / (2.0 * (around - 1));
        EXPECT_LE(std::abs(data.front() - data.back()), 3.0 * meanStep + 1e-4) << file << " clicks at its loop";
    }
    EXPECT_LE(total, kMaxTotalBytes);
    for (const char* needed : {"menu_theme", "level_tension"})
        EXPECT_TRUE(names.count(needed)) << needed << ".wav is missing";
}

} // namespace
} // namespace engine::test
