// Every shipped sound effect loads as a short, mono, 22050 Hz clip that is heard, and the set the game needs is
// complete.

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace engine::test {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(TESS_AUDIO_SOURCE_DIR) / "assets" / "sounds";

TEST(ShippedSounds, EveryFileLoadsShortMonoAndAudible) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string file = entry.path().filename().string();
        // The stem drops the extension, so rifle_shot.wav is stored as rifle_shot and can be
        // matched with the needed names below.
        names.insert(entry.path().stem().string());
        const std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(entry.path());
        // A null clip ends the whole test here, because the lines below dereference it. The EXPECT
        // checks only record a failure, so the remaining files are still looked at.
        ASSERT_TRUE(clip) << file;
        EXPECT_EQ(clip->GetChannels(), 1) << file;
        EXPECT_EQ(clip->GetFrequency(), 22050) << file;
        EXPECT_GT(clip->GetLength(), 0.02f) << file;
        EXPECT_LE(clip->GetLength(), 1.5f) << file;
        float peak = 0.0f;
        double sum = 0.0;
        for (const float v : clip->GetData()) {
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        EXPECT_GT(peak, 0.5f) << file << " is too quiet";
        EXPECT_LT(peak, 1.0f) << file << " clips";
        // GetSamples counts frames, so this is the mean of the values only for a mono clip. A mean
        // away from zero is a constant offset, which makes a step where playback starts or stops.
        EXPECT_LT(std::abs(sum / clip->GetSamples()), 0.05) << file << " is off centre";
        const std::span<const float> data = clip->GetData();
        // Output falls to silence after the last sample, so a value far from zero here would be
        // heard as a step.
        EXPECT_LT(std::abs(data.back()), 0.01f) << file << " ends with a click";
    }

    std::set<std::string> needed = {"rifle_shot",       "pistol_shot",
                                    "shotgun_shot",     "sniper_shot",
                                    "rifle_dry_fire",   "pistol_dry_fire",
                                    "shotgun_dry_fire", "sniper_dry_fire",
                                    "reload_mag_out",   "reload_mag_in",
                                    "reload_slide",     "reload_shell_in",
                                    "reload_pump",      "shell_drop_1",
                                    "shell_drop_2",     "shell_drop_shotgun",
                                    "impact_metal",     "impact_wood",
                                    "impact_dirt",      "impact_flesh",
                                    "explosion",        "hurt",
                                    "head_shot",        "death",
                                    "pickup",           "menu_click"};
    // Each surface adds three names, such as footstep_dirt_1, footstep_dirt_2 and land_dirt, so
    // the 26 names above grow to 38.
    for (const char* surface : {"dirt", "grass", "concrete", "metal"}) {
        needed.insert(std::string("footstep_") + surface + "_1");
        needed.insert(std::string("footstep_") + surface + "_2");
        needed.insert(std::string("land_") + surface);
    }
    // The check runs one way: a needed name without a file fails, while an additional file only
    // has to pass the loop above.
    for (const std::string& n : needed)
        EXPECT_TRUE(names.count(n)) << n << ".wav is missing";
}

} // namespace
} // namespace engine::test
