// The completion rule of every objective category at its threshold, the text templates, and the kill-all
// objective's one completion of the level.

#include "tests/level/ObjectiveFixture.h"

namespace Quorvane::test {
namespace {

using enum LevelObjectiveCategories;

/// The level's counters with one of them set.
template <class V> LevelCounterValues With(V LevelCounterValues::*counter, V value) {
    // Counters that are not named keep their defaults. V is deduced from both arguments, so the
    // value must have exactly the counter's type: playerHealth takes 40.0f, and a plain 40 would
    // not compile.
    LevelCounterValues c;
    c.*counter = value;
    return c;
}

// One threshold check: a rule, its goal, the state of the level and of slot 0, and the result
// after one update.
struct RuleCase {
    // Also becomes part of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    LevelObjectiveCategories category;
    float successValue;
    LevelCounterValues counters;
    bool firstMet; // objective 0's result this frame
    bool expected;
};

// ObjectiveTest is already a test fixture, so only the parameter interface is added to it.
class ObjectiveRules : public ObjectiveTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ObjectiveRules, MeetsItsThresholdAsTheRuleSays) {
    const RuleCase& c = GetParam();
    // Stands in for slot 0, whose result the bullet and health rules read. It is not updated here,
    // so its state is just what the case sets.
    KillAllEnemyObjective first;
    first.isObjectiveCompleted = c.firstMet;
    first.isGameCompleted = true; // keeps its result when updated
    level.counters = c.counters;

    std::unique_ptr<LevelObjective> objective = MakeLevelObjective(c.category);
    // Fatal, since the objective is dereferenced next.
    ASSERT_NE(objective, nullptr);
    // The level and slot 0 are attached before the update, which reads the counters from the one
    // and, for some rules, the result of the other.
    objective->Attach(&level, &first);
    // The text and the reward play no part in the result; only the success value does.
    objective->SetupObjective(c.successValue, "text", 5);
    objective->Update();
    EXPECT_EQ(objective->IsObjectiveCompleted(), c.expected);
}

// Counting goals such as kills, barrels or air drops are met on reaching the value. Bullets and
// revives must stay below it and health must stay above it, so being exactly at the value fails
// there. Bullets and health also need slot 0 met: no shots fired out of 100 still fails before the
// kills are done. The time rule depends on its own value alone, and a kill-all goal of 0 is met at
// once.
INSTANTIATE_TEST_SUITE_P(
    EveryCategory, ObjectiveRules,
    ::testing::Values(
        RuleCase{"KillAllBelow", Kill_All_Enemies, 6, With(&LevelCounterValues::enemiesKilled, 5), false, false},
        RuleCase{"KillAllAt", Kill_All_Enemies, 6, With(&LevelCounterValues::enemiesKilled, 6), false, true},
        RuleCase{"KillAllZeroAtStart", Kill_All_Enemies, 0, LevelCounterValues{}, false, true},
        RuleCase{"BulletsBelowWithKills", Max_Bullet_To_Fire, 100, With(&LevelCounterValues::maxBulletsFired, 99), true,
                 true},
        RuleCase{"BulletsAt", Max_Bullet_To_Fire, 100, With(&LevelCounterValues::maxBulletsFired, 100), true, false},
        RuleCase{"BulletsBeforeKills", Max_Bullet_To_Fire, 100, With(&LevelCounterValues::maxBulletsFired, 0), false,
                 false},
        RuleCase{"BarrelBelow", Kill_With_Barrel, 2, With(&LevelCounterValues::killWithBarrel, 1), false, false},
        RuleCase{"BarrelAt", Kill_With_Barrel, 2, With(&LevelCounterValues::killWithBarrel, 2), false, true},
        RuleCase{"GrenadeBelow", Kill_With_Grenade, 3, With(&LevelCounterValues::GrenadeKill, 2), false, false},
        RuleCase{"GrenadeAt", Kill_With_Grenade, 3, With(&LevelCounterValues::GrenadeKill, 3), false, true},
        RuleCase{"SentryBelow", Destroy_Sentry_Gun, 1, With(&LevelCounterValues::sentryGunsDestroyed, 0), false, false},
        RuleCase{"SentryAt", Destroy_Sentry_Gun, 1, With(&LevelCounterValues::sentryGunsDestroyed, 1), false, true},
        RuleCase{"HealthAboveWithKills", Health_Remaining, 40, With(&LevelCounterValues::playerHealth, 40.5f), true,
                 true},
        RuleCase{"HealthAt", Health_Remaining, 40, With(&LevelCounterValues::playerHealth, 40.0f), true, false},
        RuleCase{"HealthBeforeKills", Health_Remaining, 40, With(&LevelCounterValues::playerHealth, 100.0f), false,
                 false},
        RuleCase{"InTimeAtOne", Complete_In_Time, 1, LevelCounterValues{}, false, true},
        RuleCase{"InTimeBelowOne", Complete_In_Time, 0.5f, LevelCounterValues{}, false, false},
        RuleCase{"RevivesBelow", Revive_Health_Counter, 1, With(&LevelCounterValues::reviveCounters, 0), false, true},
        RuleCase{"RevivesAt", Revive_Health_Counter, 1, With(&LevelCounterValues::reviveCounters, 1), false, false},
        RuleCase{"AirDropsBelow", Air_Drop_Counter, 2, With(&LevelCounterValues::airDropsCollected, 1), false, false},
        RuleCase{"AirDropsAt", Air_Drop_Counter, 2, With(&LevelCounterValues::airDropsCollected, 2), false, true},
        RuleCase{"HeadShotsBelow", Kill_With_HeadShot, 4, With(&LevelCounterValues::headShots, 3), false, false},
        RuleCase{"HeadShotsAt", Kill_With_HeadShot, 4, With(&LevelCounterValues::headShots, 4), false, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(ObjectiveTest, TemplatesShowTheSuccessValueInItsShortestForm) {
    // Whole numbers lose their decimals, and 0.1f shows as 0.1 rather than the longer number a
    // float really holds. Every placeholder is replaced, and a template without one stays as it
    // is.
    const struct {
        const char* objectiveTemplate;
        float value;
        const char* expected;
    } cases[] = {
        {"Kill # enemies", 10.0f, "Kill 10 enemies"},
        {"Kill # enemies", 2.5f, "Kill 2.5 enemies"},
        {"Fire under # shots, # at most", 0.1f, "Fire under 0.1 shots, 0.1 at most"},
        {"Complete the mission in time", 1.0f, "Complete the mission in time"},
    };
    for (const auto& c : cases) {
        // The text is made by SetupObjective, so neither a level nor an update is needed.
        KillWithHeadShotObjective objective;
        objective.SetupObjective(c.value, c.objectiveTemplate, 70);
        EXPECT_EQ(objective.GetObjectiveDefinition(), c.expected) << c.objectiveTemplate << " with " << c.value;
        EXPECT_EQ(objective.GetgoldPoints(), 70);
        // Only the text is shortened; the stored value is the one passed in, so an exact
        // comparison holds.
        EXPECT_EQ(objective.successValue, c.value);
    }
}

TEST_F(ObjectiveTest, KillAllCompletesTheLevelOnceAndKeepsItsResult) {
    KillAllEnemyObjective objective;
    // Attached to itself as slot 0, the place the kill-all objective has in a level.
    objective.Attach(&level, &objective);
    objective.SetupObjective(3, "Kill # enemies", 50);

    objective.Update(); // no level manager yet: the copy stays 0
    EXPECT_FALSE(objective.IsObjectiveCompleted());
    level.counters = With(&LevelCounterValues::enemiesKilled, 3);
    objective.Update();
    // The goal is still met in this second update, which must not complete the level again.
    objective.Update();
    EXPECT_TRUE(objective.IsObjectiveCompleted());
    EXPECT_EQ(level.completions, 1);
    // With the counters gone, a further update must neither take the result back nor complete the
    // level a second time.
    level.counters.reset();
    objective.Update();
    EXPECT_TRUE(objective.IsObjectiveCompleted());
    EXPECT_EQ(level.completions, 1);
}

TEST_F(ObjectiveTest, CountersStayWhenTheLevelManagerIsGoneAndResultsCanGoBack) {
    AirDropCollectedObjective objective;
    EXPECT_EQ(objective.GetgoldPoints(), 30); // until set up
    // The air-drop rule does not depend on slot 0, so null is enough here.
    objective.Attach(&level, nullptr);
    objective.SetupObjective(2, "Collect # air drops", 40);
    level.counters = With(&LevelCounterValues::airDropsCollected, 2);
    objective.Update();
    EXPECT_TRUE(objective.IsObjectiveCompleted());
    level.counters.reset(); // the copy of 2 stays
    objective.Update();
    EXPECT_TRUE(objective.IsObjectiveCompleted());

    HealthRemaningObjective health;
    KillAllEnemyObjective first;
    health.Attach(&level, &first);
    health.SetupObjective(50, "", 0);
    // Set by hand, as the health rule only reads this result: 80 is above the goal of 50 and
    // passes, then 20 fails although slot 0 is still met. Unlike the kill-all, this rule is worked
    // out anew at each update.
    first.isObjectiveCompleted = true;
    level.counters = With(&LevelCounterValues::playerHealth, 80.0f);
    health.Update();
    EXPECT_TRUE(health.IsObjectiveCompleted());
    level.counters = With(&LevelCounterValues::playerHealth, 20.0f); // hit between completion and the result
    health.Update();
    EXPECT_FALSE(health.IsObjectiveCompleted());
}

TEST_F(ObjectiveTest, EveryCategoryValueBuildsItsOwnRuleAndNoOtherValueBuildsOne) {
    // Covers 0 to 9 but only checks that something is built; the casts below check the type at
    // both ends of the range.
    for (std::int32_t k = 0; k < kObjectiveCategoryCount; ++k)
        EXPECT_NE(MakeLevelObjective(static_cast<LevelObjectiveCategories>(k)), nullptr) << k;
    // The temporary owner lives until the end of the full expression, so the raw pointer is valid
    // for the comparison but must not be kept.
    EXPECT_NE(dynamic_cast<KillAllEnemyObjective*>(MakeLevelObjective(Kill_All_Enemies).get()), nullptr);
    EXPECT_NE(dynamic_cast<KillWithHeadShotObjective*>(MakeLevelObjective(Kill_With_HeadShot).get()), nullptr);
    // 10 and -1 lie just outside the range on either side; both must give null, which is what
    // leaves a slot empty in the manager.
    EXPECT_EQ(MakeLevelObjective(static_cast<LevelObjectiveCategories>(10)), nullptr);
    EXPECT_EQ(MakeLevelObjective(static_cast<LevelObjectiveCategories>(-1)), nullptr);
}

} // namespace
} // namespace Quorvane::test
