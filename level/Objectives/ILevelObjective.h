#pragma once
// The objective contract and its ten implementations, one per LevelObjectiveCategories value. Objectives are plain
// objects that the objective manager builds from a level row and evaluates once per frame, in slot order.
//
// Each Update first copies its counter from the level (the level manager's counters, when one exists; otherwise it
// keeps its previous copy, 0 before the level's template exists) and then decides anew, so a result can go back to
// false. The fewer-bullets and health objectives also need objective 0's result of the same frame, which is why
// the manager evaluates slot 0 first.

#include "level/Objectives/ModeAllLevels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quorvane {

/// The level manager's counters as the objectives read them (all start at 0 with each level).
struct LevelCounterValues {
    std::int32_t enemiesKilled = 0;       ///< enemies removed during play
    std::int32_t sentryGunsDestroyed = 0; ///< sentry guns destroyed
    std::int32_t airDropsCollected = 0;   ///< air drops picked up
    float playerHealth = 0.0f;            ///< the player's current health
    std::int32_t maxBulletsFired = 0;     ///< shots fired by the player
    std::int32_t headShots = 0;           ///< head hits on enemies
    std::int32_t killWithBarrel = 0;      ///< enemies caught by barrel blasts
    std::int32_t reviveCounters = 0;      ///< revives used
    std::int32_t GrenadeKill = 0;         ///< enemies caught by grenade blasts
};

/// What the objectives read from and report to the level being played. The objective manager's default reads the
/// scene's level manager and calls the scene's game manager; tests give their own.
class IObjectiveLevel {
public:
    virtual ~IObjectiveLevel() = default;
    /// The level manager's counters now; nothing when no level manager exists.
    virtual std::optional<LevelCounterValues> Counters() const = 0;
    /// The kill-all objective was met: the level is completed (the game manager's LevelCompleted).
    virtual void LevelCompleted() = 0;
    /// Adds 1 to the live settings record's CurrentLevelNumber (the next level is being loaded).
    virtual void AdvanceSettingsLevel() = 0;
};

/// Formats a success value the way the objective texts show it: the shortest decimal that reads back the same
/// float, without a trailing ".0" (10 gives "10", 2.5 gives "2.5").
std::string FormatSuccessValue(float value);

/// `objectiveTemplate` with every "#" replaced by FormatSuccessValue(successValue).
std::string FillObjectiveTemplate(const std::string& objectiveTemplate, float successValue);

} // namespace Quorvane

/// One objective of the level being played.
class ILevelObjective {
public:
    virtual ~ILevelObjective() = default;
    /// Stores the threshold, the finished text (the template with "#" filled in) and the gold reward.
    virtual void SetupObjective(float successValue, std::string objectiveDefinition, std::int32_t rewardValue) = 0;
    /// The gold paid when the objective is met at the result screen.
    virtual std::int32_t GetgoldPoints() const = 0;
    /// The finished text.
    virtual const std::string& GetObjectiveDefinition() const = 0;
    /// The result of the last evaluation.
    virtual bool IsObjectiveCompleted() const = 0;
    /// Evaluates once.
    virtual void Update() = 0;
};

/// What every implementation shares: its text, threshold, result and reward, and what it reads from (the level,
/// and the level's first objective for the rules that need the kill-all result). Both are set by the manager when
/// it builds the objective and must outlive it; either may be null (no level: counters stay; no first objective:
/// it counts as not met).
class LevelObjective : public ILevelObjective {
public:
    std::string definitionTxt;
    float successValue = 0.0f;
    bool isObjectiveCompleted = false;
    std::int32_t rewardValue = 0;

    /// Reads and writes definitionTxt.
    const std::string& GetDefinition() const { return definitionTxt; }
    void SetDefinition(std::string text) { definitionTxt = std::move(text); }

    /// Where Update reads from (see the class comment).
    void Attach(Quorvane::IObjectiveLevel* level, const ILevelObjective* firstObjective);

    void SetupObjective(float value, std::string objectiveDefinition, std::int32_t reward) override;
    std::int32_t GetgoldPoints() const override { return rewardValue; }
    const std::string& GetObjectiveDefinition() const override { return definitionTxt; }
    bool IsObjectiveCompleted() const override { return isObjectiveCompleted; }

protected:
    /// The level's counters now, or nothing when there is no level manager (the caller keeps its copy).
    std::optional<Quorvane::LevelCounterValues> ReadCounters() const;
    /// Whether the level's first objective was met in its last evaluation.
    bool FirstObjectiveCompleted() const;
    Quorvane::IObjectiveLevel* Level() const { return level_; }

private:
    Quorvane::IObjectiveLevel* level_ = nullptr;
    const ILevelObjective* first_ = nullptr;
};

/// Category 0: enemies removed >= successValue. Completes the level, exactly once; after that it stays met and
/// reads nothing more.
class KillAllEnemyObjective : public LevelObjective {
public:
    float numberOfEnemyKilled = 0.0f;
    bool isGameCompleted = false;
    void Update() override;
};

/// Category 1: objective 0 met and shots fired < successValue.
class MaxBuletObjective : public LevelObjective {
public:
    float numberOfMaxBulletsFired = 0.0f;
    void Update() override;
};

/// Category 2: enemies caught by barrel blasts >= successValue.
class KillWithBarrelObjective : public LevelObjective {
public:
    float numberOfEnemiesKilledWithBarrel = 0.0f;
    void Update() override;
};

/// Category 3: enemies caught by grenade blasts >= successValue.
class GrenadeKillObjective : public LevelObjective {
public:
    float numberOfGrenadeKills = 0.0f;
    void Update() override;
};

/// Category 4: sentry guns destroyed >= successValue.
class SenteryDestroyObjective : public LevelObjective {
public:
    float numberOfSenteryGunDestroyed = 0.0f;
    void Update() override;
};

/// Category 5: objective 0 met and the player's health > successValue.
class HealthRemaningObjective : public LevelObjective {
public:
    float currentHealth = 0.0f;
    void Update() override;
};

/// Category 6: successValue >= 1 (the time limit itself is the HUD countdown's, which fails a late level). Sets its
/// counter copy to 1.
class CompleteInTimeObjective : public LevelObjective {
public:
    float completeWithInTime = 0.0f;
    void Update() override;
};

/// Category 7: revives used < successValue.
class ReviveHealthCounterObjective : public LevelObjective {
public:
    float numberOfReviveCounter = 0.0f;
    void Update() override;
};

/// Category 8: air drops collected >= successValue. Its reward is 30 until it is set up.
class AirDropCollectedObjective : public LevelObjective {
public:
    AirDropCollectedObjective() { rewardValue = 30; }
    float airDropsCollected = 0.0f;
    void Update() override;
};

/// Category 9: head hits on enemies >= successValue.
class KillWithHeadShotObjective : public LevelObjective {
public:
    float killWithHeadShot = 0.0f;
    void Update() override;
};

namespace Quorvane {

/// A new objective of that category, or nullptr for a value outside 0..9.
std::unique_ptr<LevelObjective> MakeLevelObjective(LevelObjectiveCategories category);

} // namespace Quorvane
