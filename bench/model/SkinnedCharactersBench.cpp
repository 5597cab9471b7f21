// Costs of skinned characters: the animator update and CPU skinning of 100 soldiers headless (per character), and
// frames per second of 20 walking soldiers drawn in a window (GPU skinning, shadows) on whatever OpenGL the machine
// has (Mesa's software renderer in CI, through SDL's offscreen driver).

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/Light.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/PrimitiveObject.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/window/sdl/WindowBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace engine;

namespace {

/// `count` walking soldiers in rows of ten, 1.5 m apart, each at its own point of the walk cycle.
std::vector<SkinnedMeshRenderer*> MakeSoldiers(int count) {
    ModelLibrary::SetAssetsFolder(TESS_BENCH_ASSETS_DIR);
    ModelLibrary::InstallLoaders();
    const auto model = ModelLibrary::Load("models/characters/soldier.glb");
    const auto controller = AnimationAssetLoader::SharedController(std::string(TESS_BENCH_ASSETS_DIR) +
                                                                   "/models/characters/soldier.controller.json");
    std::vector<SkinnedMeshRenderer*> skins;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Soldier");
        go->GetTransform().SetPosition({(i % 10 - 4.5f) * 1.5f, 0.0f, (i / 10) * 1.5f});
        auto* instance = go->AddComponent<ModelInstance>();
        instance->model = model;
        instance->Build();
        auto* animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        animator->SetFloat("Speed", 1.4f + 0.01f * static_cast<float>(i));
        skins.push_back(go->GetComponentInChildren<SkinnedMeshRenderer>());
    }
    return skins;
}

/// One frame of 100 animators, then every skin's positions and bounds on the CPU.
void BM_AnimateAndSkin100Characters(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    const std::vector<SkinnedMeshRenderer*> skins = MakeSoldiers(100);
    engine.StepWithoutFixedStep();
    std::size_t vertices = 0;
    for (auto _ : state) {
        engine.StepWithoutFixedStep();
        for (const SkinnedMeshRenderer* skin : skins) {
            const std::vector<Vector3> v = skin->GetSkinnedVertices();
            benchmark::DoNotOptimize(skin->GetBounds());
            vertices = v.size();
        }
    }
    state.counters["per_character"] = benchmark::Counter(
        static_cast<double>(skins.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bones"] = static_cast<double>(skins.front()->bones.size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_AnimateAndSkin100Characters)->Unit(benchmark::kMillisecond);

/// Frames of 20 walking soldiers in an 800 x 600 window with a shadow-casting sun.
void BM_WindowFramesWith20SkinnedSoldiers(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    WindowOptions options;
    options.width = 800;
    options.height = 600;
    options.vsync = false;
    options.assetsDir = TESS_BENCH_ASSETS_DIR;
    if (!WindowBackend::Start(engine, options)) {
        state.SkipWithError("no OpenGL 3.3 window could be opened");
        return;
    }
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(std::string(Camera::kMainCameraTag));
    cam->GetTransform().SetPosition({0.0f, 4.0f, -7.0f});
    cam->GetTransform().LookAt({0.0f, 0.8f, 1.0f});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Soft;
    GameObject* floor = CreatePrimitiveObject(PrimitiveType::Plane);
    floor->GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
    MakeSoldiers(20);
    engine.StepWithoutFixedStep();
    for (auto _ : state)
        engine.StepWithoutFixedStep();
    state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
// Real time: the GPU's (or the software renderer's threads') work is not this thread's CPU time.
BENCHMARK(BM_WindowFramesWith20SkinnedSoldiers)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
