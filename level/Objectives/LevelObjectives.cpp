/*
 * Turns a level row's objective into a running rule and its display text. MakeLevelObjective picks
 * the class, Attach supplies the level and the first objective, and SetupObjective stores the
 * threshold and the filled text; these come before the first Update. Most Updates pull one counter
 * through ReadCounters and CopyCounter into a float member, then compare that member with
 * successValue. The result sits in isObjectiveCompleted, which other objectives reach through
 * FirstObjectiveCompleted.
 */
#include "level/Objectives/ILevelObjective.h"

#include <charconv>
#include <system_error>

namespace Quorvane {

std::string FormatSuccessValue(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    // to_chars writes no terminating null, so the string is built from the range up to end.
    return std::string(buffer, end);
}

std::string FillObjectiveTemplate(const std::string& objectiveTemplate, float successValue) {
    const std::string value = FormatSuccessValue(successValue);
    std::string text;
    text.reserve(objectiveTemplate.size() + value.size());
    // One pass over the template, so inserted digits are never scanned again: "Kill # enemies"
    // with 6 becomes "Kill 6 enemies". A template without "#" comes back unchanged.
    for (const char c : objectiveTemplate) {
        if (c == '#')
            text += value;
        else
            text += c;
    }
    return text;
}

std::unique_ptr<LevelObjective> MakeLevelObjective(LevelObjectiveCategories category) {
    using enum LevelObjectiveCategories;
    // There is no default case: a number cast to the enum from outside its named values drops out
    // of the switch to the nullptr below, so callers must check the result.
    switch (category) {
    case Kill_All_Enemies:
        return std::make_unique<KillAllEnemyObjective>();
    case Max_Bullet_To_Fire:
        return std::make_unique<MaxBuletObjective>();
    case Kill_With_Barrel:
        return std::make_unique<KillWithBarrelObjective>();
    case Kill_With_Grenade:
        return std::make_unique<GrenadeKillObjective>();
    case Destroy_Sentry_Gun:
        return std::make_unique<SenteryDestroyObjective>();
    case Health_Remaining:
        return std::make_unique<HealthRemaningObjective>();
    case Complete_In_Time:
        return std::make_unique<CompleteInTimeObjective>();
    case Revive_Health_Counter:
        return std::make_unique<ReviveHealthCounterObjective>();
    case Air_Drop_Counter:
        return std::make_unique<AirDropCollectedObjective>();
    case Kill_With_HeadShot:
        return std::make_unique<KillWithHeadShotObjective>();
    }
    return nullptr;
}

} // namespace Quorvane

using Quorvane::LevelCounterValues;

void LevelObjective::Attach(Quorvane::IObjectiveLevel* level, const ILevelObjective* firstObjective) {
    level_ = level;
    first_ = firstObjective;
}

// Leaves the last result and the counter copies as they are, so an objective that has already run
// does not start afresh here.
void LevelObjective::SetupObjective(float value, std::string objectiveDefinition, std::int32_t reward) {
    successValue = value;
    definitionTxt = Quorvane::FillObjectiveTemplate(objectiveDefinition, value);
    rewardValue = reward;
}

std::optional<LevelCounterValues> LevelObjective::ReadCounters() const {
    if (!level_) return std::nullopt;
    return level_->Counters();
}

// Reads the stored result and evaluates nothing, so the answer is only as recent as the first
// objective's own last Update.
bool LevelObjective::FirstObjectiveCompleted() const {
    return first_ && first_->IsObjectiveCompleted();
}

namespace {

/// Copies one counter into the objective's own copy when the level has counters; the copy stays otherwise.
template <class Value>
void CopyCounter(const std::optional<LevelCounterValues>& counters, Value LevelCounterValues::*from, float& copy) {
    // The member pointer lets integer counters and the float health share this one path.
    if (counters) copy = static_cast<float>((*counters).*from);
}

} // namespace

void KillAllEnemyObjective::Update() {
    // The level is completed exactly once, by this objective; its result then stays.
    if (isGameCompleted) return;
    CopyCounter(ReadCounters(), &LevelCounterValues::enemiesKilled, numberOfEnemyKilled);
    // Reaching the threshold is enough: with 6, a count of 5 is not met and 6 is.
    if (numberOfEnemyKilled >= successValue) {
        isObjectiveCompleted = true;
        // The result is set before this call, so whatever LevelCompleted reads from this objective
        // already shows it as met.
        if (Quorvane::IObjectiveLevel* level = Level()) level->LevelCompleted();
        isGameCompleted = true;
    } else {
        isObjectiveCompleted = false;
    }
}

void MaxBuletObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::maxBulletsFired, numberOfMaxBulletsFired);
    // The comparison is strict: with a threshold of 20, 19 shots pass and 20 do not. Shots fired
    // after the first objective is met still count and can turn the result back to false.
    isObjectiveCompleted = FirstObjectiveCompleted() && numberOfMaxBulletsFired < successValue;
}

void KillWithBarrelObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::killWithBarrel, numberOfEnemiesKilledWithBarrel);
    isObjectiveCompleted = numberOfEnemiesKilledWithBarrel >= successValue;
}

void GrenadeKillObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::GrenadeKill, numberOfGrenadeKills);
    isObjectiveCompleted = numberOfGrenadeKills >= successValue;
}

void SenteryDestroyObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::sentryGunsDestroyed, numberOfSenteryGunDestroyed);
    isObjectiveCompleted = numberOfSenteryGunDestroyed >= successValue;
}

void HealthRemaningObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::playerHealth, currentHealth);
    // Also strict: with a threshold of 50, health of exactly 50 is not enough.
    isObjectiveCompleted = FirstObjectiveCompleted() && currentHealth > successValue;
}

void CompleteInTimeObjective::Update() {
    completeWithInTime = 1.0f;
    isObjectiveCompleted = successValue >= 1.0f;
}

void ReviveHealthCounterObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::reviveCounters, numberOfReviveCounter);
    // Not tied to the first objective, so with a threshold of 1 it is met from the start and is
    // lost at the first revive.
    isObjectiveCompleted = numberOfReviveCounter < successValue;
}

void AirDropCollectedObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::airDropsCollected, airDropsCollected);
    isObjectiveCompleted = airDropsCollected >= successValue;
}

void KillWithHeadShotObjective::Update() {
    CopyCounter(ReadCounters(), &LevelCounterValues::headShots, killWithHeadShot);
    isObjectiveCompleted = killWithHeadShot >= successValue;
}
