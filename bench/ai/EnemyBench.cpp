// The cost of enemies per frame, headless: 10, 50 and 100 soldiers on a 60 m level with walls, each with its
// navigation agent, controller and patrol (Sequential over its own four way points, with a transition to shooting
// on sight that the walls keep from firing), fixed vision on the player checked every 0.25 s with real line casts,
// the 1-D animator and the soldier model's animator. The counter per_enemy is the frame's cost divided by the number
// of enemies; it should stay flat as the number grows.
//
// The navigation share: the same enemies with the navigation step timed alone, once through the navigation layer
// (NavigationWorld::Step over the NavMeshAgent components) and once with DetourCrowd's update called directly on
// the same crowd, followed by the same position copy-out; the rest of each frame runs untimed.

#include "ai/AITypes.h"
#include "ai/Animation/AnimatorSystem1D.h"
#include "ai/Behaviours/AIPatrolBehaviour.h"
#include "ai/Behaviours/AIRayShooingBehaviour.h"
#include "ai/Conditions/Conditions.h"
#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Maps/WayPointMap.h"
#include "ai/Vision/FixedFieldOfView.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

#include <DetourCrowd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace AI = VeloranFPSRuntime::AIModules;
namespace B = VeloranFPSRuntime::AIModules::Behaviour;
namespace C = VeloranFPSRuntime::AIModules::Conditions;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 120;

/// A 60 m floor with a wall that hides the player's stand from every enemy, on the navigation mesh and in physics.
struct Level {
    Level() {
        VeloranFPSRuntime::RegisterAITypes();
        engine::RegisterAnimationTypes();
        engine::RegisterModelTypes();
        engine::Log::SetStderrEnabled(false);
        engine::ModelLibrary::SetAssetsFolder(TESS_BENCH_ASSETS_DIR);
        engine::ModelLibrary::InstallLoaders();
        engine::AnimationAssetLoader::SetAssetsFolder(TESS_BENCH_ASSETS_DIR);
        engine::NavMeshGeometry geometry;
        Box(geometry, {0, -0.5f, 0}, {60, 1, 60});
        Box(geometry, {0, 1.5f, -26.0f}, {58, 3, 0.5f});
        engine.GetService<engine::NavigationWorld>().SetNavMesh(engine::NavMeshBuilder::Build(geometry, {}, "bench"));
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetLayer(21);
        player->GetTransform().SetPosition({0, 1, -28.5f});
        this->player = &player->GetTransform();
        controller = engine::AnimationAssetLoader::SharedController(TESS_BENCH_ASSETS_DIR
                                                                    "/models/characters/soldier_enemy.controller.json");
        avatar =
            engine::AnimationAssetLoader::SharedAvatar(TESS_BENCH_ASSETS_DIR "/models/characters/soldier.avatar.json");
        model = engine::ModelLibrary::Load("models/characters/soldier.glb");
    }

    void Box(engine::NavMeshGeometry& geometry, const engine::Vector3& at, const engine::Vector3& size) {
        geometry.AddBox(engine::Matrix4x4::Identity(), at, size);
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
    }

    /// Enemy `i`: rows of ten, 5 m apart, each patrolling a 2 m x 4 m rectangle of its own.
    void AddEnemy(int i) {
        const engine::Vector3 at{-22.5f + 5.0f * static_cast<float>(i % 10), 0,
                                 -22.0f + 5.0f * static_cast<float>(i / 10)};
        engine::GameObject* route = engine::GameObject::Create("Route");
        auto* map = route->AddComponent<AI::WayPointMap>();
        for (const engine::Vector3 corner : {engine::Vector3{0, 0, 0}, {2, 0, 0}, {2, 0, 4}, {0, 0, 4}}) {
            engine::GameObject* p = engine::GameObject::Create("Point");
            p->GetTransform().SetPosition(at + corner);
            map->Add(p->GetTransform());
        }
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->SetActive(false);
        go->SetLayer(23);
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::ModelInstance>()->model = model;
        auto* animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        animator->avatar = avatar;
        go->AddComponent<engine::NavMeshAgent>()->speed = 2.0f;
        auto* vision = go->AddComponent<AI::FixedFieldOfView>();
        vision->targets.emplace_back(player);
        vision->heightOffset = 1.6f;
        go->AddComponent<WeaponBullet>();
        go->AddComponent<AI::AnimatorSystem1D>();
        auto* ai = go->AddComponent<AI::NavMeshAIController>();
        auto patrol = std::make_shared<B::AIPatrolBehaviour>();
        patrol->map = map;
        VeloranFPSRuntime::AIModules::Transitions::Transition onSight;
        onSight.targetBehaviour = "Shoot";
        auto seen = std::make_unique<C::DistanceTargetCondition>();
        seen->SetComparison(C::Comparison::LessOrEqual);
        seen->SetDistance(40.0f);
        onSight.AddCondition(std::move(seen));
        patrol->AddTransition(std::move(onSight));
        auto shoot = std::make_shared<B::AIRayShooingBehaviour>();
        shoot->fieldOfView = vision;
        ai->behaviours.Add("Patrol", patrol);
        ai->behaviours.Add("Shoot", shoot);
        ai->SetStartBehaviour("Patrol");
        go->SetActive(true);
        agents.push_back(go->GetComponent<engine::NavMeshAgent>());
    }

    engine::Engine engine{engine::EngineConfig{true, kFrame, 3}};
    engine::Transform* player = nullptr;
    std::shared_ptr<const engine::AnimatorController> controller;
    std::shared_ptr<const engine::Avatar> avatar;
    std::shared_ptr<const engine::Model> model;
    std::vector<engine::NavMeshAgent*> agents;
};

void PerEnemy(benchmark::State& state, const Level& level, int count) {
    state.counters["enemies"] = static_cast<double>(count);
    int walking = 0, patrolling = 0, animated = 0;
    for (const engine::NavMeshAgent* agent : level.agents) {
        walking += agent->GetVelocity().Magnitude() > 0.1f ? 1 : 0;
        if (const auto* animator = agent->GetComponent<engine::Animator>())
            animated +=
                animator->GetFloat("Speed") > 0.1f && animator->GetBoneTransform(engine::HumanBodyBones::Hips) ? 1 : 0;
        const auto* ai = agent->GetComponent<AI::NavMeshAIController>();
        patrolling += ai && ai->GetActiveBehaviour() == "Patrol" ? 1 : 0;
    }
    // What the enemies were doing at the end: all patrolling, most of them walking, with their walk animated.
    state.counters["animated"] = static_cast<double>(animated);
    state.counters["walking"] = static_cast<double>(walking);
    state.counters["patrolling"] = static_cast<double>(patrolling);
    state.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Whole engine frames.
void BM_EnemyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level;
    for (int i = 0; i < count; ++i)
        level.AddEnemy(i);
    level.engine.RunFrames(kWarmUp);
    for (auto _ : state)
        level.engine.Step(kFrame);
    PerEnemy(state, level, count);
}
BENCHMARK(BM_EnemyFrame)->Arg(10)->Arg(50)->Arg(100)->Iterations(1200)->Unit(benchmark::kMicrosecond);

/// Only the navigation step of each frame, through the navigation layer.
void BM_EnemyNavigationLayer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level;
    for (int i = 0; i < count; ++i)
        level.AddEnemy(i);
    level.engine.RunFrames(kWarmUp);
    engine::NavigationWorld& world = level.engine.GetService<engine::NavigationWorld>();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        level.engine.Step(0.0f); // behaviours, vision and animators without moving the agents again
    }
    PerEnemy(state, level, count);
}
BENCHMARK(BM_EnemyNavigationLayer)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// Only the navigation step of each frame, as DetourCrowd's own update on the same crowd and agents, then each
/// agent's position copied to its object.
void BM_EnemyNavigationDirectCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level;
    for (int i = 0; i < count; ++i)
        level.AddEnemy(i);
    level.engine.RunFrames(kWarmUp);
    dtCrowd* crowd = level.engine.GetService<engine::NavigationWorld>().Crowd();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        crowd->update(kFrame, nullptr);
        for (engine::NavMeshAgent* agent : level.agents) {
            const dtCrowdAgent* ag = crowd->getAgent(agent->GetCrowdIndex());
            agent->GetTransform().SetPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        level.engine.Step(0.0f);
    }
    PerEnemy(state, level, count);
}
BENCHMARK(BM_EnemyNavigationDirectCrowd)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
