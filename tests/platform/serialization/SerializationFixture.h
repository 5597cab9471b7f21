#pragma once
// A headless engine, the test types, and a fresh assets folder in the temp folder that tests write files into.

#include "TestTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::test {

/// A scene of two objects: "Host" (id 1) with an Everything (id 2) whose fields are `fields`, and "Other" (id 3)
/// with a Spinner (id 4) and a child "Tip" (id 5).
inline std::string HostScene(const std::string& fields) {
    return R"({"objects": [
  {"id": 1, "name": "Host", "components": [{"type": "Everything", "id": 2, "fields": )" +
           fields + R"(}]},
  {"id": 3, "name": "Other", "components": [{"type": "Spinner", "id": 4}], "children": [{"id": 5, "name": "Tip"}]}
]})";
}

class SerializationTest : public ::testing::Test {
protected:
    SerializationTest() {
        Log::SetStderrEnabled(false);
        RegisterTestTypes();
        Journal::Lines().clear();
    }
    ~SerializationTest() override { Log::SetStderrEnabled(true); }

    /// The assets folder of this test.
    std::filesystem::path Dir() const { return temp.Path() / "assets"; }
    /// Writes `text` to `relative` under the assets folder; returns the file's path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        return temp.Write(std::filesystem::path("assets") / relative, text);
    }
    /// The asset database of the folder, made (and so scanned) at the first call.
    const std::shared_ptr<AssetDatabase>& Assets() {
        if (!assets) {
            std::filesystem::create_directories(Dir());
            assets = std::make_shared<AssetDatabase>(Dir());
        }
        return assets;
    }
    /// Writes scenes/<name>.scene.json and loads it as the active scene; returns its source.
    std::shared_ptr<SceneFileSource> LoadScene(const std::string& name, const std::string& text) {
        auto source = std::make_shared<SceneFileSource>(Write("scenes/" + name + ".scene.json", text), Assets());
        engine.GetSceneManager().AddScene(name, source);
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        return source;
    }
    /// Root `i` of the active scene.
    GameObject* Root(std::size_t i) {
        const auto roots = engine.GetSceneManager().GetActiveScene().GetRootGameObjects();
        return i < roots.size() ? roots[i] : nullptr;
    }
    /// The file name messages use for `relative`.
    std::string FileName(const std::string& relative) const { return (Dir() / relative).generic_string(); }

    /// The Everything of the Host scene.
    Everything* Host() { return Root(0) ? Root(0)->GetComponent<Everything>() : nullptr; }

    TempFolder temp{"tess_serial"};
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    std::shared_ptr<AssetDatabase> assets; // after the engine: assets go before the templates' engine
};

} // namespace engine::test
