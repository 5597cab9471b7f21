// The shooting range headless, set up as `tessaryn --headless` sets up a run: one frame of the whole range with the
// player walking and turning through it (the scene's every object, the terrain, physics, input and the player), and
// a minute of play (3600 frames at the fixed 1/60 s) with how many times faster than real time it runs.

#include "app/GameRegistration.h"

#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "player/Controller/FPCharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputSystem.h"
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
        if (const std::string fault = tessaryn::RegisterAllTypes(); !fault.empty())
            std::fprintf(stderr, "%s\n", fault.c_str());
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(kAssets.string()));
        engine::NavMeshBake::SetAssetsFolder(kAssets);
        engine::LayerNames::Load((kAssets / "layers.json").string());
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        auto assets = std::make_shared<engine::AssetDatabase>(kAssets);
        engine.GetSceneManager().AddScene("ShootingRange", std::make_shared<engine::SceneFileSource>(
                                                               kAssets / "scenes/ShootingRange.scene.json", assets));
        loaded = engine.GetSceneManager().LoadSceneNow("ShootingRange");
        engine.GetService<engine::InputDevices>().SetKey(engine::KeyCode::W, true);
        player = engine::GameObject::FindObjectOfType<
            VeloranFPSRuntime::SystemModules::ControllerModules::FPCharacterController>();
        Frames(30);
    }
    /// Runs `count` frames of walking forward while turning: a circle through the yard, never stuck at a wall.
    void Frames(int count) {
        auto& devices = engine.GetService<engine::InputDevices>();
        for (int i = 0; i < count; ++i) {
            devices.SetMouseDelta({4.0f, 0.0f});
            const engine::Vector3 before = PlayerPosition();
            engine.RunFrames(1);
            walked += engine::Vector3::Distance(before, PlayerPosition());
        }
    }
    /// Where the player stands now.
    engine::Vector3 PlayerPosition() const {
        return player ? player->GetTransform().GetPosition() : engine::Vector3::Zero();
    }
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    bool loaded = false;
    float walked = 0.0f; ///< metres the player has walked in Frames
    const VeloranFPSRuntime::SystemModules::ControllerModules::FPCharacterController* player = nullptr;
};

/// A run in which the player stood still measured the wrong thing: it walks at least a metre a second.
void CheckWalked(benchmark::State& state, const Range& range, float seconds) {
    if (range.walked < seconds) state.SkipWithError("the player did not walk");
}

void BM_RangeFrame(benchmark::State& state) {
    Range range;
    if (!range.loaded || !range.player) state.SkipWithError("the range or its player did not load");
    range.walked = 0.0f;
    for (auto _ : state)
        range.Frames(1);
    CheckWalked(state, range, static_cast<float>(state.iterations()) / 60.0f);
}
BENCHMARK(BM_RangeFrame)->Unit(benchmark::kMicrosecond);

void BM_RangeMinuteOfPlay(benchmark::State& state) {
    constexpr int kFrames = 3600; // one minute at the fixed 1/60 s frame
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto range = std::make_unique<Range>();
        if (!range->loaded || !range->player) state.SkipWithError("the range or its player did not load");
        range->walked = 0.0f;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        range->Frames(kFrames);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        CheckWalked(state, *range, 60.0f);
        state.PauseTiming();
        range.reset();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = 60.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_RangeMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
