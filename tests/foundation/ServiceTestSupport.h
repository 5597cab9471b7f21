#pragma once
// A headless engine with the foundation's types registered and the per-type statics of the scene-wide services back
// at their start-of-process values, and helpers to load scenes from JSON text written to a temporary folder.

#include "foundation/FoundationTypes.h"
#include "foundation/Input/InputReceiver.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderTypes.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace service_test {

using VeloranFPSRuntime::SystemModules::InputReceiver;
using VeloranFPSRuntime::SystemModules::PoolContainer;
using VeloranFPSRuntime::SystemModules::PoolManager;
using VeloranFPSRuntime::SystemModules::PoolObject;
using Allocator = PoolContainer::Allocator;
using engine::test::SourceDir;
using engine::test::TempFolder;

class ServiceTest : public engine::test::EngineTest {
protected:
    ServiceTest() {
        VeloranFPSRuntime::RegisterFoundationTypes();
        engine::RegisterRenderTypes();
    }

    /// A template (never awake, never found) with a component T (a PoolObject) whose identifier is `id`.
    template <class T = PoolObject> T* MakeTemplate(const std::string& name, const std::string& id) {
        auto* pooled = engine::GameObject::CreateTemplate(name)->AddComponent<T>();
        pooled->SetPoolObjectID(id);
        return pooled;
    }

    /// Writes `text` to `relative` under the test's assets folder; returns the file's path.
    std::filesystem::path WriteAsset(const std::string& relative, const std::string& text) const {
        return temp.Write(std::filesystem::path("assets") / relative, text);
    }
    /// The asset database of the test's assets folder, made (and so scanned) at the first call.
    const std::shared_ptr<engine::AssetDatabase>& Assets() {
        if (!assets) {
            std::filesystem::create_directories(temp.Path() / "assets");
            assets = std::make_shared<engine::AssetDatabase>(temp.Path() / "assets");
        }
        return assets;
    }
    /// Writes scenes/<name>.scene.json and loads it as the active scene; returns its source (with its report).
    std::shared_ptr<engine::SceneFileSource> LoadScene(const std::string& name, const std::string& text) {
        auto source =
            std::make_shared<engine::SceneFileSource>(WriteAsset("scenes/" + name + ".scene.json", text), Assets());
        engine.GetSceneManager().AddScene(name, source);
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        return source;
    }
    /// The root object called `name` of the active scene, or of the scene kept across loads; nullptr when none.
    engine::GameObject* Root(const std::string& name) {
        engine::SceneManager& scenes = engine.GetSceneManager();
        for (engine::Scene* scene : {&scenes.GetActiveScene(), &scenes.GetPersistentScene()})
            for (engine::GameObject* go : scene->GetRootGameObjects())
                if (go->GetName() == name) return go;
        return nullptr;
    }

    TempFolder temp{"tess_services"};
    std::shared_ptr<engine::AssetDatabase> assets; // goes before the engine's templates
};

} // namespace service_test
