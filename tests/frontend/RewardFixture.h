#pragma once
// A headless engine for the menu rewards: a fresh data folder and preference store, a device whose local clock the
// test sets, and the menu types registered.

#include "frontend/FrontendTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace Quorvane::test {

/// Local wall-clock seconds of a date and time (proleptic Gregorian, no zone).
inline std::int64_t LocalSeconds(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    const auto date =
        std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86'400 + hour * 3600 + minute * 60 + second;
}

class RewardTest : public ::testing::Test {
protected:
    RewardTest() {
        engine::Log::SetStderrEnabled(false);
        RegisterFrontendTypes();
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::Device::SetCurrent(device);
    }
    ~RewardTest() override {
        engine::Device::SetCurrent(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    /// Sets the device's local clock.
    void SetClock(std::int64_t localSeconds) { device->SetLocalNowSeconds(localSeconds); }

    /// Where a game file name ("/DailyRewards.dat") lies on disk.
    std::filesystem::path OnDisk(const std::string& name) const { return temp.Path() / "data" / name.substr(1); }
    /// The bytes of the file itself (not its backup); nothing when it does not exist.
    std::optional<std::string> Raw(const std::string& name) const {
        std::ifstream in(OnDisk(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// Replaces the file's bytes directly (a damaged or hand-made file); `withBackup` also replaces its backup.
    void PutRaw(const std::string& name, const std::string& text, bool withBackup = false) const {
        std::filesystem::create_directories(OnDisk(name).parent_path());
        std::ofstream(OnDisk(name), std::ios::binary | std::ios::trunc) << text;
        if (withBackup) std::ofstream(OnDisk(name + ".bak"), std::ios::binary | std::ios::trunc) << text;
    }

    /// Runs frames for `seconds` of game time at the fixed 60 Hz frame.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::test::TempFolder temp{"tess_rewards"};
    engine::LogCapture log;
    std::shared_ptr<engine::DeviceServices> device =
        std::make_shared<engine::DeviceServices>(engine::DeviceBackend::Headless);
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
};

} // namespace Quorvane::test
