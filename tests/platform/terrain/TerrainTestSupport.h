#pragma once
// A headless engine with the terrain, physics and navigation types registered; a fresh assets folder in the temp
// folder that tests write data files and scenes into; a texture loader that makes a small texture for any path and
// counts its calls; and terrain data made in code.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainTypes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

/// resolution² heights from `height(x, z)`, row by row along +X, rows along +Z.
inline std::vector<float> Grid(int resolution, const std::function<float(int x, int z)>& height) {
    std::vector<float> h;
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x)
            h.push_back(height(x, z));
    return h;
}

/// JSON text of a list of numbers.
inline std::string JsonList(const std::vector<float>& values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        s += (i ? ", " : "") + std::to_string(values[i]);
    return s + "]";
}

class TerrainTest : public ::testing::Test {
protected:
    TerrainTest() {
        Log::SetStderrEnabled(false);
        RegisterTerrainTypes();
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        Texture2D::SetLoader([this](const std::string&) {
            ++textureLoads;
            return std::make_shared<Texture2D>(2, 2);
        });
    }
    ~TerrainTest() override { Log::SetStderrEnabled(true); }

    /// Writes `text` to `relative` under the assets folder (before the first Assets() call, which scans it).
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = temp.Path() / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    /// The name messages use for `relative`.
    std::string FileName(const std::string& relative) const {
        return (temp.Path() / "assets" / relative).generic_string();
    }
    /// The asset database of the folder, made (and so scanned) at the first call.
    AssetDatabase& Assets() {
        if (!assets) {
            std::filesystem::create_directories(temp.Path() / "assets");
            assets = std::make_shared<AssetDatabase>(temp.Path() / "assets");
        }
        return *assets;
    }
    /// Writes scenes/<name>.scene.json and loads it as the active scene; returns its source.
    std::shared_ptr<SceneFileSource> LoadScene(const std::string& name, const std::string& text) {
        Write("scenes/" + name + ".scene.json", text);
        Assets();
        auto source =
            std::make_shared<SceneFileSource>(temp.Path() / "assets" / "scenes" / (name + ".scene.json"), assets);
        engine.GetSceneManager().AddScene(name, source);
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        return source;
    }

    /// Terrain data made in code: `resolution` samples per side from `height`, over `size`.
    std::unique_ptr<TerrainData> MakeData(int resolution, const Vector3& size,
                                          const std::function<float(int x, int z)>& height) {
        auto data = std::make_unique<TerrainData>();
        EXPECT_TRUE(data->SetSize(size));
        EXPECT_TRUE(data->SetHeights(resolution, Grid(resolution, height)));
        return data;
    }
    /// An object named `name` at `position` with a Terrain showing `data`.
    Terrain* MakeTerrain(const std::string& name, const Vector3& position, TerrainData* data) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        Terrain* t = go->AddComponent<Terrain>();
        t->terrainData = AssetRef<TerrainData>(data);
        return t;
    }

    int textureLoads = 0;
    TempFolder temp{"tess_terrain"};
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    std::shared_ptr<AssetDatabase> assets; // after the engine: assets go before the templates' engine
};

} // namespace engine::test
