// The shooting range headless, set up as `tessaryn --headless` sets up a run: one frame of the whole range with the
// player walking and turning through it (the scene's every object, the terrain, physics, input and the player), and
// a minute of play (3600 frames at the fixed 1/60 s) with how many times faster than real time it runs, and one frame
// of a fight: the player holding the rifle's trigger (reloading when empty) among ten soldiers who see it and shoot
// back, with the crosshair and HUD drawn on the GUI's recording back end.

#include "app/GameRegistration.h"

#include "ai/Core/NavMeshAIController.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "player/Controller/FPCharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/window/ImageFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
        engine::AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        engine::AudioClip::SetAssetsFolder(kAssets);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(kAssets.string()));
        engine::NavMeshBake::SetAssetsFolder(kAssets);
        engine::LayerNames::Load((kAssets / "layers.json").string());
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        auto assets = std::make_shared<engine::AssetDatabase>(kAssets);
        engine.GetSceneManager().AddScene("ShootingRange", std::make_shared<engine::SceneFileSource>(
                                                               kAssets / "scenes/ShootingRange.scene.json", assets));
        loaded = engine.GetSceneManager().LoadSceneNow("ShootingRange");
        prefabs = assets;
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
    std::shared_ptr<engine::AssetDatabase> prefabs;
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

void BM_RangeFightFrame(benchmark::State& state) {
    Range range;
    if (!range.loaded || !range.player) state.SkipWithError("the range or its player did not load");
    auto& devices = range.engine.GetService<engine::InputDevices>();
    devices.SetKey(engine::KeyCode::W, false);
    // Five more soldiers beside the range's five, all ten in the open between the firing line and the tower, facing
    // the player at the line.
    engine::GameObject* soldier = range.prefabs->LoadPrefab("prefab.enemy.soldier");
    if (!soldier) state.SkipWithError("no soldier prefab");
    for (int i = 0; i < 5 && soldier; ++i)
        engine::GameObject::Instantiate(*soldier, {0.0f, 0.0f, 8.0f}, engine::Quaternion::Identity());
    const auto enemies = engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::NavMeshAIController>();
    if (enemies.size() != 10) state.SkipWithError("ten enemies were not placed");
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        auto* agent = enemies[i]->GetGameObject().GetComponent<engine::NavMeshAgent>();
        const engine::Vector3 at{-9.0f + 2.0f * static_cast<float>(i), 0.0f, 7.0f};
        if (agent) agent->Warp(at);
        enemies[i]->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    }
    const_cast<engine::Transform&>(range.player->GetTransform()).SetPosition({0.0f, 0.05f, -2.0f});
    range.engine.RunFrames(120); // the soldiers see the player and start shooting
    int frame = 0;
    long fighting = 0;
    for (auto _ : state) {
        // The trigger is held and let go every half second; R reloads when the magazine runs dry.
        devices.SetMouseButton(engine::MouseButton::Left, frame % 30 < 25);
        devices.SetKey(engine::KeyCode::R, frame % 120 == 0);
        range.engine.RunFrames(1);
        ++frame;
        state.PauseTiming();
        for (const auto* enemy : enemies)
            fighting += enemy->GetActiveBehaviour() != "Patrol" ? 1 : 0;
        state.ResumeTiming();
    }
    // How many of the ten were out of their patrol (shooting or reloading), on average over the frames measured.
    state.counters["enemies_fighting"] = static_cast<double>(fighting) / std::max(1, frame);
}
BENCHMARK(BM_RangeFightFrame)->Unit(benchmark::kMicrosecond);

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
