#pragma once
// A headless engine over a fresh data folder and a fresh assets folder, with the game data types registered. The
// data facades' values (gold cache, counters, asset database) are the engine's own, so each test starts from their
// defaults.

#include "gamedata/GameDataTypes.h"
#include "gamedata/files/DataReadContext.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/DataAsset.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SafeFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace Quorvane::test {

/// Stands in for the weapons layer's equippable item, which derives from DataAsset.
class TestEquippableItem : public engine::DataAsset {
public:
    std::string displayName;
};

class GameDataTest : public ::testing::Test {
protected:
    GameDataTest() {
        engine::Log::SetStderrEnabled(false);
        RegisterGameDataTypes();
        auto t = engine::TypeRegistry::Register<TestEquippableItem, engine::DataAsset>("TestEquippableItem",
                                                                                       "Tests.TestEquippableItem");
        TESS_FIELD(t, displayName);
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
    }
    ~GameDataTest() override { engine::Log::SetStderrEnabled(true); }

    /// The crash-safe files of the test's data folder.
    engine::SafeFile Files() const { return engine::SafeFile(engine::DataFolder::Current()); }
    /// Where a game file name ("/Currency.dat") lies on disk.
    std::filesystem::path OnDisk(const std::string& name) const { return temp.Path() / "data" / name.substr(1); }
    /// The bytes of the file itself (not its backup); nothing when it does not exist.
    std::optional<std::string> Raw(const std::string& name) const {
        std::ifstream in(OnDisk(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// Replaces the file's bytes directly, leaving any backup alone (a damaged or hand-made file).
    void PutRaw(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(OnDisk(name).parent_path());
        std::ofstream(OnDisk(name), std::ios::binary | std::ios::trunc) << text;
    }
    /// The unwrapped text of a wrapped file ("" when missing or not Base64).
    std::string Unwrapped(const std::string& name) const { return engine::UnwrapText(Raw(name).value_or("")); }

    /// Writes an asset file under the test's assets folder (before Assets() is first called).
    void PutAsset(const std::string& relative, const std::string& text) const {
        temp.Write(std::filesystem::path("assets") / relative, text);
    }
    /// The asset database of the assets folder, made at the first call and set for the data files' references.
    const std::shared_ptr<engine::AssetDatabase>& Assets() {
        if (!assets) {
            std::filesystem::create_directories(temp.Path() / "assets");
            assets = std::make_shared<engine::AssetDatabase>(temp.Path() / "assets");
            DataReadContext::SetAssetDatabase(assets);
        }
        return assets;
    }

    engine::test::TempFolder temp{"tess_gamedata"};
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    std::shared_ptr<engine::AssetDatabase> assets; // after the engine: assets go first
};

} // namespace Quorvane::test
