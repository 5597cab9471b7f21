// The shooting range headless, set up as `tessaryn --headless` sets up a run: one frame of the whole range with the
// player walking and turning through it (the scene's every object, the terrain, physics, input and the player), and
// a minute of play (3600 frames at the fixed 1/60 s) with how many times faster than real time it runs, and one frame
// of a fight: the player holding the rifle's trigger (reloading when empty) among ten soldiers who see it and shoot
// back, with the crosshair and HUD drawn on the GUI's recording back end; and the frame rate of the range drawn in a
// 1280 x 720 window by the software renderer (SDL's offscreen driver on Mesa), skipped where no GL can be made.

#include "app/GameRegistration.h"

#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/AICharacterHealth.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "player/Controller/FPCharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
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
#include "platform/window/sdl/WindowBackend.h"
#include "platform/window/sdl/WindowOptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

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

bool Dead(const VeloranFPSRuntime::AIModules::NavMeshAIController& enemy) {
    const auto* health = enemy.GetGameObject().GetComponent<VeloranFPSRuntime::AIModules::AICharacterHealth>();
    return health && health->IsDead();
}

void BM_RangeFightFrame(benchmark::State& state) {
    Range range;
    if (!range.loaded || !range.player) state.SkipWithError("the range or its player did not load");
    auto& devices = range.engine.GetService<engine::InputDevices>();
    devices.SetKey(engine::KeyCode::W, false);
    // The player stands just past the firing line; ten soldiers stand in a row in the open between the line and the
    // tower, facing it: the range's five moved there and five more rifle soldiers copied from the range's own (so
    // they look for the player as the range's do). Each is put straight into its fight once started: a patrolling
    // soldier only
    // fights once its vision, which checks every quarter second, has seen the player while it patrols, and moved
    // here mid-patrol it turns toward its next way point (360 degrees a second) and looks away before that check.
    // The fight is in the open: without the cover map each soldier holds its ground and keeps shooting, where with
    // it they walk off to the cover points in the yard behind the tower, lose sight of the player there and go back
    // to their patrol.
    if (engine::GameObject* cover = engine::GameObject::Find("Cover Map")) engine::Object::Destroy(cover);
    const_cast<engine::Transform&>(range.player->GetTransform()).SetPosition({0.0f, 0.05f, -2.0f});
    range.engine.RunFrames(1);
    const auto placeAt = [](int i) { return engine::Vector3{-6.75f + 1.5f * static_cast<float>(i), 0.0f, 5.0f}; };
    const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    auto enemies = engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::NavMeshAIController>();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (auto* agent = enemies[i]->GetGameObject().GetComponent<engine::NavMeshAgent>())
            agent->Warp(placeAt(static_cast<int>(i)));
        enemies[i]->GetTransform().SetRotation(facing);
    }
    engine::GameObject* soldier = engine::GameObject::Find("Soldier 1");
    if (!soldier) state.SkipWithError("the range has no 'Soldier 1'");
    for (int i = 5; i < 10 && soldier; ++i)
        engine::GameObject::Instantiate(*soldier, placeAt(i), facing);
    enemies = engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::NavMeshAIController>();
    if (enemies.size() != 10) state.SkipWithError("ten enemies were not placed");
    range.engine.RunFrames(1); // the copies start (in their patrol) before they are switched
    for (auto* enemy : enemies)
        for (const char* fight : {"Shoot", "Follow"})
            if (enemy->TryGetBehaviour(fight)) enemy->SwitchBehaviour(fight);
    range.engine.RunFrames(120); // the soldiers see the player and start shooting
    // Held as handles: a soldier shot dead may be gone before the run ends, and then counts as out of the fight.
    std::vector<engine::Handle<VeloranFPSRuntime::AIModules::NavMeshAIController>> soldiers(enemies.begin(),
                                                                                            enemies.end());
    int frame = 0;
    long fighting = 0, alive = 0;
    for (auto _ : state) {
        // The trigger is held and let go every half second; R reloads when the magazine runs dry.
        devices.SetMouseButton(engine::MouseButton::Left, frame % 30 < 25);
        devices.SetKey(engine::KeyCode::R, frame % 120 == 0);
        range.engine.RunFrames(1);
        ++frame;
        state.PauseTiming();
        for (const auto& soldier : soldiers)
            if (const auto* enemy = soldier.Get(); enemy && !Dead(*enemy)) {
                ++alive;
                fighting += enemy->GetActiveBehaviour() != "Patrol" ? 1 : 0;
            }
        state.ResumeTiming();
    }
    // On average over the frames measured: how many of the ten were alive (the player's rifle kills some), and how
    // many of those were out of their patrol (shooting, reloading, following or striking).
    state.counters["enemies_alive"] = static_cast<double>(alive) / std::max(1, frame);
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

void BM_RangeWindowFrame(benchmark::State& state) {
    // The window the screenshot tests draw into: SDL's offscreen driver on Mesa's software OpenGL, no display needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    Range range;
    if (!range.loaded || !range.player) {
        state.SkipWithError("the range or its player did not load");
        return;
    }
    engine::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.assetsDir = kAssets.string();
    if (!engine::WindowBackend::Start(range.engine, options)) {
        state.SkipWithError("no OpenGL 3.3 context could be made with SDL's offscreen driver (EGL, Mesa)");
        return;
    }
    range.Frames(10); // shaders compiled and meshes uploaded before the measure
    range.walked = 0.0f;
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        range.Frames(1);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    CheckWalked(state, range, static_cast<float>(state.iterations()) / 60.0f);
    state.counters["frames_per_second"] = static_cast<double>(state.iterations()) / std::max(wall, 1e-9);
}
BENCHMARK(BM_RangeWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
