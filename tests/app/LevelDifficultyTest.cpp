// How hard the shipped campaign's levels are, played headless in the gameplay scene with a fixed seed: a player who
// only stands in the open at the level's player point outlives the first level's soldiers for half a minute, and a
// late level of the campaign kills the same player sooner.

#include "ShippedAssets.h"

#include "app/GameRegistration.h"

#include "level/Flow/GameManager.h"
#include "level/Spawning/LevelManager.h"
#include "player/Controller/FPControllerCore.h"
#include "player/Health/FPHealth.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "weapons/Ammo/WeaponReloadSystem.h"
#include "weapons/Bullets/WeaponRayShootingSystem.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tessaryn {
namespace {

using namespace Quorvane;

const std::filesystem::path kAssets = ShippedAssets::Folder();
constexpr float kFrame = 1.0f / 60.0f;

/// What one headless play of a level came to.
struct Outcome {
    float secondsAlive = 0.0f; ///< from the start button to the player's death, or the whole run when it lived
    bool died = false;
    float healthLeft = 0.0f;
    bool won = false;       ///< every enemy of the level killed, the player alive
    bool completed = false; ///< and then the result screen came up
};

/// The player's fight back: it turns to the nearest live enemy within kReach that it has a clear line to from its
/// eye (nothing of the world's layer between), the body for the heading and the camera's pitch against the rifle's
/// kick, and fires in short bursts while it has one; the rifle reloads by itself.
class Marksman {
public:
    static constexpr float kReach = 45.0f;

    explicit Marksman(engine::GameObject& player) : player_(player) {
        for (auto* gun : player.GetComponentsInChildren<VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem>())
            rifle_ = gun;
        for (auto* reload : player.GetComponentsInChildren<VeloranFPSRuntime::WeaponModules::WeaponReloadSystem>())
            reload->AutoReloading(true);
        if (auto* core = player.GetComponent<VeloranFPSRuntime::SystemModules::ControllerModules::FPControllerCore>())
            look_ = &core->GetFPCameraControl();
    }
    bool Armed() const { return rifle_ && look_ && look_->GetHinge(); }
    void Step() {
        const engine::Vector3 eye = look_->GetHinge()->GetPosition();
        std::optional<engine::Vector3> aim;
        float nearest = kReach;
        for (const auto* enemy :
             engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::AICharacterHealth>()) {
            if (enemy->IsDead()) continue;
            const engine::Vector3 chest = enemy->GetTransform().GetPosition() + engine::Vector3{0.0f, 1.3f, 0.0f};
            const float d = engine::Vector3::Distance(eye, chest);
            if (d >= nearest || engine::Physics::Linecast(eye, chest, 1u)) continue;
            nearest = d;
            aim = chest;
        }
        ++frame_;
        if (!aim) {
            rifle_->SetAttackKeyPerformed(false);
            return;
        }
        const engine::Vector3 d = *aim - eye;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        player_.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * kDegrees, 0.0f));
        look_->AddRotation({0.0f, std::atan2(d.y, flat) * kDegrees - look_->GetDesiredVector().y});
        rifle_->SetAttackKeyPerformed(frame_ % 15 == 0); // single rounds, a quarter of a second apart
    }

private:
    static constexpr float kDegrees = 57.29578f;
    engine::GameObject& player_;
    VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem* rifle_ = nullptr;
    VeloranFPSRuntime::FPCameraControl* look_ = nullptr;
    int frame_ = 0;
};

/// Plays level `index` (0-based row of the level table) of the shipped gameplay scene in an engine of its own with
/// `seed`: the briefing, the start button, then `seconds` of play with the player standing where the level put it,
/// firing back with `fight`.
Outcome Play(std::int32_t index, std::uint64_t seed, float seconds, bool fight = false) {
    engine::Engine engine{engine::EngineConfig{true, kFrame, seed}};
    const ShippedAssets shipped(engine);
    engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
    engine::Preferences::SetInt(PreferenceKeys::FirstTime, 1);
    engine::Preferences::SetInt(PreferenceKeys::CurrentLevel, index);
    const auto assets = std::make_shared<engine::AssetDatabase>(kAssets);
    engine.GetSceneManager().AddScene(
        "Gameplay", std::make_shared<engine::SceneFileSource>(kAssets / "scenes/Gameplay.scene.json", assets));
    Outcome outcome;
    if (!engine.GetSceneManager().LoadSceneNow("Gameplay")) {
        ADD_FAILURE() << "the gameplay scene loads";
        return outcome;
    }
    engine.RunFrames(60); // the briefing comes up 0.3 s in
    GameManager* manager = GameManager::instance.Get().Get();
    if (!manager || manager->GetCurrentGameState() != GameState::Objective) {
        ADD_FAILURE() << "the briefing comes up";
        return outcome;
    }
    manager->StartGame();
    engine.RunFrames(2);
    const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    const auto* health = player ? player->GetComponent<VeloranFPSRuntime::FPHealth>() : nullptr;
    if (!health) {
        ADD_FAILURE() << "the level places the player with its health";
        return outcome;
    }
    Marksman marksman(*engine::GameObject::FindWithTag("Player"));
    if (fight && !marksman.Armed()) {
        ADD_FAILURE() << "the player holds a rifle";
        return outcome;
    }
    const int frames = static_cast<int>(seconds / kFrame);
    const LevelManager* level = manager->levelManager.Get();
    for (int i = 0; i < frames && !outcome.won; ++i) {
        if (fight) marksman.Step();
        engine.RunFrames(1);
        outcome.secondsAlive = static_cast<float>(i + 1) * kFrame;
        if (health->GetHealth() <= 0.0f) {
            outcome.died = true;
            break;
        }
        outcome.won = level && level->GetEnemyKilledCounter() == level->enemyToSpawn;
    }
    outcome.healthLeft = health->GetHealth();
    if (outcome.won) {
        engine.RunFrames(static_cast<int>(3.5f / kFrame));
        outcome.completed = manager->GetCurrentGameState() == GameState::Complete;
    }
    return outcome;
}

class LevelDifficultyTest : public ::testing::Test {
protected:
    LevelDifficultyTest() {
        engine::Log::SetStderrEnabled(false);
        EXPECT_EQ(RegisterAllTypes(), "");
    }
    ~LevelDifficultyTest() override { engine::Log::SetStderrEnabled(true); }
};

// Measured with the seeds 1 to 4 over two minutes: the first level's soldiers, recruits, kill a player standing in the
// open after 78 to 79 s when they find it (two of the four runs end with the player alive, one of them hurt); the
// 29th level's veterans, three at once, after 18 to 23 s in every run. (When every level had the veterans, the first
// level killed the player 22.5 s in with seed 1, 15 s after its first soldiers came.)
TEST_F(LevelDifficultyTest, StandingStillTheFirstLevelIsSurvivedForHalfAMinuteAndALateLevelKillsSooner) {
    constexpr float kRun = 120.0f;
    float first = 0.0f, late = 0.0f;
    bool firstEngaged = false;
    int lateDeathsInside30 = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome o1 = Play(0, seed, kRun);
        EXPECT_GE(o1.secondsAlive, 30.0f) << "the first level kills a player who stands still only after half a minute";
        firstEngaged = firstEngaged || o1.healthLeft < 100.0f;
        first += o1.secondsAlive;
        const Outcome o29 = Play(28, seed, kRun);
        late += o29.secondsAlive;
        lateDeathsInside30 += o29.died && o29.secondsAlive < 30.0f ? 1 : 0;
    }
    EXPECT_TRUE(firstEngaged) << "the first level's soldiers do find the player and fire";
    EXPECT_LT(late, first * 0.5f) << "the late level kills the same player in half the time or less";
    EXPECT_GE(lateDeathsInside30, 3);
}

// Fighting back from where it stands, the same player wins the first level with every one of these seeds: each of its
// six enemies killed (the last one too, which the kill camera finishes where a level has one) and the result screen
// shown. The 29th level's 34 enemies kill it in two of the four runs.
TEST_F(LevelDifficultyTest, FightingBackThePlayerWinsTheFirstLevelAndALateLevelCanKillIt) {
    int lateDeaths = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome o1 = Play(0, seed, 240.0f, true);
        EXPECT_TRUE(o1.won) << (o1.died ? "the player died" : "enemies were left");
        EXPECT_TRUE(o1.completed);
        lateDeaths += Play(28, seed, 240.0f, true).died ? 1 : 0;
    }
    EXPECT_GE(lateDeaths, 1);
}

} // namespace
} // namespace tessaryn
