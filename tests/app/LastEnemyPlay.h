#pragma once
// The first level of the shipped gameplay scene played down to its last enemy, for the tests of how a level ends:
// the briefing, the start button and the countdown, then every enemy but the last killed outright as it comes. The
// scene "Gameplay" must have been added to the engine's scene manager.

#include "level/Flow/GameManager.h"
#include "level/Spawning/LevelManager.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/camera/Camera.h"

#include <string>

namespace tessaryn {

struct LastEnemyPlay {
    static constexpr float kFrame = 1.0f / 60.0f; ///< the engines' fixed frame time

    Quorvane::GameManager* manager = nullptr;
    const Quorvane::LevelManager* level = nullptr;
    VeloranFPSRuntime::AIModules::AICharacterHealth* enemy = nullptr; ///< the last one, alive
    std::string problem;                                              ///< why there is none

    static int Frames(float seconds) { return static_cast<int>(seconds / kFrame); }

    explicit LastEnemyPlay(engine::Engine& engine) {
        using VeloranFPSRuntime::AIModules::AICharacterHealth;
        if (!engine.GetSceneManager().LoadSceneNow("Gameplay")) {
            problem = "the gameplay scene does not load";
            return;
        }
        engine.RunFrames(60);
        manager = Quorvane::GameManager::instance.Get().Get();
        if (!manager || manager->GetCurrentGameState() != Quorvane::GameState::Objective) {
            problem = "the briefing does not come up";
            return;
        }
        manager->StartGame();
        engine.RunFrames(Frames(4.0f)); // the pre-level countdown
        level = manager->levelManager.Get();
        for (int i = 0; level && i < Frames(60.0f); ++i) {
            AICharacterHealth* alive = nullptr;
            for (auto* each : engine::GameObject::FindObjectsOfType<AICharacterHealth>())
                if (!each->IsDead()) alive = each;
            if (alive && level->enemyToSpawn - level->GetEnemyKilledCounter() == 1) {
                enemy = alive;
                return;
            }
            if (alive) alive->SetHealth(0.0f);
            engine.RunFrames(1);
        }
        problem = "the level does not come down to its last enemy";
    }

    /// Puts the last enemy `distance` metres ahead of the player on the level's ground, stopped, and turns the
    /// player's view to its chest; returns what went wrong, or "".
    std::string FaceAt(engine::Engine& engine, float distance) const {
        engine::Camera* view = engine::Camera::Main();
        const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        if (!view || !player) return "no player with a main camera";
        engine::Vector3 ahead = player->GetTransform().GetForward();
        ahead.y = 0.0f;
        auto* agent = enemy->GetGameObject().GetComponent<engine::NavMeshAgent>();
        if (!agent || !agent->Warp(player->GetTransform().GetPosition() + ahead.Normalized() * distance))
            return "the enemy cannot be put there";
        agent->isStopped = true;
        engine.RunFrames(2);
        const engine::Vector3 chest = enemy->GetTransform().GetPosition() + engine::Vector3{0.0f, 1.2f, 0.0f};
        view->GetTransform().LookAt(chest);
        if (engine::Physics::Linecast(view->GetTransform().GetPosition(), chest, 1u))
            return "the world stands between the player and the enemy";
        return "";
    }

    /// Metres from the player's eye to the enemy.
    float Distance() const {
        return engine::Vector3::Distance(engine::Camera::Main()->GetTransform().GetPosition(),
                                         enemy->GetTransform().GetPosition());
    }

    /// Runs until the result screen is up, at most `seconds`.
    bool RunToResult(engine::Engine& engine, float seconds) const {
        for (int i = 0; i < Frames(seconds) && manager->GetCurrentGameState() != Quorvane::GameState::Complete; ++i)
            engine.RunFrames(1);
        return manager->GetCurrentGameState() == Quorvane::GameState::Complete;
    }
};

} // namespace tessaryn
