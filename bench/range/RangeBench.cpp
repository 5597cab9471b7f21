// The shooting range headless, set up as `tessaryn --headless` sets up a run: one frame of the whole range with the
// player walking and turning through it (the scene's every object, the terrain, physics, input and the player), and
// a minute of play (3600 frames at the fixed 1/60 s) with how many times faster than real time it runs.

#include "app/GameRegistration.h"

#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/window/ImageFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path kAssets = TESS_BENCH_ASSETS_DIR;

struct Range {
    Range() {
        engine::Log::SetStderrEnabled(false);
        if (const std::string fault = tessaryn::RegisterAllTypes(); !fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(kAssets.string()));
        engine::NavMeshBake::SetAssetsFolder(kAssets);
        engine::LayerNames::Load((kAssets / "layers.json").string());
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        auto assets = std::make_shared<engine::AssetDatabase>(kAssets);
        engine.GetSceneManager().AddScene(
            "ShootingRange", std::make_shared<engine::SceneFileSource>(kAssets / "scenes/ShootingRange.scene.json", assets));
        loaded = engine.GetSceneManager().LoadSceneNow("ShootingRange");
        // Walking forward while turning: a circle through the yard, never stuck against a wall.
        auto& touch = engine.GetService<engine::TouchControls>();
        touch.SetAxis("Vertical", 0.7f);
        touch.SetAxis("Mouse X", 0.15f);
        engine.RunFrames(30);
    }
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    bool loaded = false;
};

void BM_RangeFrame(benchmark::State& state) {
    Range range;
    if (!range.loaded) state.SkipWithError("the range did not load");
    for (auto _ : state)
        range.engine.RunFrames(1);
}
BENCHMARK(BM_RangeFrame)->Unit(benchmark::kMicrosecond);

void BM_RangeMinuteOfPlay(benchmark::State& state) {
    constexpr int kFrames = 3600; // one minute at the fixed 1/60 s frame
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto range = std::make_unique<Range>();
        if (!range->loaded) state.SkipWithError("the range did not load");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        range->engine.RunFrames(kFrames);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        range.reset();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = 60.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_RangeMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
