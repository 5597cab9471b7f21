// Building a level's objectives from the table, evaluating them in slot order, the next level, and the briefing
// with its typing chain.

#include "tests/level/ObjectiveFixture.h"

#include "gamedata/settings/GameLinks.h"

namespace Quorvane::test {
namespace {

using enum LevelObjectiveCategories;

// Runs an ObjectiveManager over a two-row table and checks what it builds, how it evaluates and
// what the briefing shows. Tests that expect objectives create the briefing panel before
// InitializeObjectiveManager, since without a panel nothing is built. They then set the counters
// on the recording level and run engine frames, which is when the manager evaluates its slots.
// Level indices count from 0, while the briefing heading shows the index plus one.
class ObjectiveManagerTest : public ObjectiveTest {
protected:
    ObjectiveManagerTest() {
        // Row 0 has known categories in all its slots and needs 4 kills.
        table.Levels.push_back(
            MakeRow(4, {MakeObjective(Kill_All_Enemies, 4, 50), MakeObjective(Kill_With_Barrel, 1, 20),
                        MakeObjective(Complete_In_Time, 1, 10)}));
        // Row 1 has an unknown category, 12, in its middle slot. Its last objective picks text 1,
        // which has no placeholder, so the 2.5 is used by the rule but not shown.
        table.Levels.push_back(MakeRow(5, {MakeObjective(Kill_All_Enemies, 5, 60),
                                           MakeObjective(static_cast<LevelObjectiveCategories>(12), 3, 30),
                                           MakeObjective(Kill_With_HeadShot, 2.5f, 40, 1)}));
    }
};

TEST_F(ObjectiveManagerTest, BuildsTheRowsObjectivesLeavingAnUnknownCategorysSlotEmpty) {
    LevelObjectivesUIController& briefing = MakeBriefing();
    ObjectiveManager& manager = MakeManager();
    manager.InitializeObjectiveManager(1);

    EXPECT_EQ(ObjectiveManager::instance.Get(), &manager);
    // The unknown category still takes up its slot as a null entry, so slot 2 of the row stays
    // slot 2 in the list and on the briefing.
    ASSERT_EQ(manager.currentLevelObjectives.size(), 3u);
    ASSERT_NE(dynamic_cast<const KillAllEnemyObjective*>(manager.GetObjective(0)), nullptr);
    EXPECT_EQ(manager.GetObjective(0)->GetObjectiveDefinition(), "Kill 5 enemies");
    EXPECT_EQ(manager.GetObjective(0)->GetgoldPoints(), 60);
    EXPECT_EQ(manager.GetObjective(1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "level index 1, objective 1: category 12 is not one of 0 to 9"));
    ASSERT_NE(dynamic_cast<const KillWithHeadShotObjective*>(manager.GetObjective(2)), nullptr);
    EXPECT_EQ(manager.GetObjective(2)->GetObjectiveDefinition(), "Second text of 9");
    EXPECT_EQ(manager.GetObjective(2)->GetgoldPoints(), 40);

    EXPECT_EQ(briefing.assaultMissionText->GetText(), "ASSAULT MISSION 2");
    EXPECT_EQ(briefing.levelObjectivesUIControllers[0]->GetObjectiveTxt(), "Kill 5 enemies");
    EXPECT_EQ(briefing.levelObjectivesUIControllers[1]->GetObjectiveTxt(), "");
    EXPECT_EQ(briefing.levelObjectivesUIControllers[2]->GetObjectiveTxt(), "Second text of 9");
    ASSERT_NE(GameLinks::Find<ILevelProgress>(), nullptr);
    // The progress link gives the index from 0, unlike the heading, which says 2 for the same
    // level.
    EXPECT_EQ(GameLinks::Find<ILevelProgress>()->GetCurrentLevelIndex(), 1);

    // The empty slot is passed over; the others are evaluated from the level's counters.
    LevelCounterValues counters;
    // 5 kills meet the row's goal of 5, and 3 head shots pass the 2.5 of slot 2.
    counters.enemiesKilled = 5;
    counters.headShots = 3;
    level.counters = counters;
    engine.RunFrames(2);
    EXPECT_TRUE(manager.GetObjective(0)->IsObjectiveCompleted());
    EXPECT_TRUE(manager.GetObjective(2)->IsObjectiveCompleted());
    // Two frames ran with the goal met, yet the level was completed once.
    EXPECT_EQ(level.completions, 1);
}

TEST_F(ObjectiveManagerTest, SlotZeroIsEvaluatedFirstSoTheBulletRuleSeesThisFramesKills) {
    // Changed before the manager is initialised, because the objectives are built from the row at
    // that point.
    table.Levels[0].levelObjectives[1] = MakeObjective(Max_Bullet_To_Fire, 30, 20);
    MakeBriefing();
    ObjectiveManager& manager = MakeManager();
    manager.InitializeObjectiveManager(0);
    LevelCounterValues counters;
    counters.enemiesKilled = 3;
    // 12 shots are well below the 30 allowed, so only the missing kill holds the bullet rule back
    // in the first frame.
    counters.maxBulletsFired = 12;
    level.counters = counters;
    engine.RunFrames(1);
    EXPECT_FALSE(manager.GetObjective(1)->IsObjectiveCompleted()); // three of four killed
    counters.enemiesKilled = 4;
    // The level holds a copy of the counters, so a changed value has to be assigned again.
    level.counters = counters;
    // A single frame on purpose: if slot 1 were evaluated before slot 0, it would still see the
    // kill-all as open and be met one frame later.
    engine.RunFrames(1);
    EXPECT_TRUE(manager.GetObjective(0)->IsObjectiveCompleted());
    EXPECT_TRUE(manager.GetObjective(1)->IsObjectiveCompleted()); // the same frame as the kill-all
}

TEST_F(ObjectiveManagerTest, AnIndexOutsideTheTableKeepsThePreviousRow) {
    MakeBriefing();
    ObjectiveManager& manager = MakeManager();
    manager.InitializeObjectiveManager(7); // at scene start there is no previous row
    EXPECT_TRUE(manager.currentLevelObjectives.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "level index 7 is outside the level table (2 levels)"));
    // A frame with no objectives must pass without trouble.
    engine.RunFrames(1);

    manager.InitializeObjectiveManager(1);
    manager.LoadObjectivesOfNextLevel(); // index 2 is past the end: row 1 stays
    // The index moves on to 2 although the row does not, so after a step past the end
    // currentLevelNumber and currentLevel no longer name the same row.
    EXPECT_EQ(manager.currentLevelNumber, 2);
    EXPECT_EQ(manager.currentLevel.TotalEnemies, 5);
    EXPECT_EQ(manager.GetObjective(0)->GetObjectiveDefinition(), "Kill 5 enemies");
}

TEST_F(ObjectiveManagerTest, TheNextLevelAdvancesTheIndexAndTheSettingsAndRebuilds) {
    LevelObjectivesUIController& briefing = MakeBriefing();
    ObjectiveManager& manager = MakeManager();
    manager.InitializeObjectiveManager(0);
    EXPECT_EQ(manager.GetObjective(0)->GetObjectiveDefinition(), "Kill 4 enemies");

    // Moves from index 0 to 1, tells the level to advance its settings once and rebuilds
    // objectives and briefing from row 1.
    manager.LoadObjectivesOfNextLevel();
    EXPECT_EQ(manager.currentLevelNumber, 1);
    EXPECT_EQ(level.advances, 1);
    EXPECT_EQ(manager.GetObjective(0)->GetObjectiveDefinition(), "Kill 5 enemies");
    EXPECT_EQ(briefing.assaultMissionText->GetText(), "ASSAULT MISSION 2");

    // Without the briefing panel nothing happens.
    engine::Object::Destroy(&briefing.GetGameObject());
    // A frame runs between the destruction and the next call, so that the manager is asked once
    // the panel is gone.
    engine.RunFrames(1);
    manager.LoadObjectivesOfNextLevel();
    EXPECT_EQ(manager.currentLevelNumber, 1);
    EXPECT_EQ(level.advances, 1);
}

TEST_F(ObjectiveManagerTest, WithoutABriefingPanelNothingIsBuiltOrEvaluated) {
    ObjectiveManager& manager = MakeManager();
    LevelCounterValues counters;
    // More kills than the 4 that row 0 needs, so the zero completions below show that nothing was
    // evaluated.
    counters.enemiesKilled = 10;
    level.counters = counters;
    manager.InitializeObjectiveManager(0);
    engine.RunFrames(2);
    EXPECT_TRUE(manager.currentLevelObjectives.empty());
    EXPECT_EQ(level.completions, 0);
}

TEST_F(ObjectiveManagerTest, TheBriefingTypesItsLinesOneAfterTheOtherThenSilencesTheTyping) {
    LevelObjectivesUIController& briefing = MakeBriefing();
    engine::GameObject* sound = engine::GameObject::Create("Typing sound");
    briefing.typingSfx = engine::Handle<engine::GameObject>(sound);
    ObjectiveManager& manager = MakeManager();
    manager.InitializeObjectiveManager(0);
    // The expected lines come from the fixture's templates: Kill_With_Barrel is category 2 and
    // Complete_In_Time category 6, each with a success value of 1.
    const std::string first = "Kill 4 enemies";
    const std::string second = "Category 2 needs 1";
    const std::string third = "Category 6 needs 1";

    engine.RunFrames(15); // a quarter second: half of the first line
    const std::string partial = briefing.uiObjectiveText1->GetText();
    EXPECT_FALSE(partial.empty());
    // Bounds instead of an exact length, so the test does not depend on how many letters a frame
    // adds.
    EXPECT_LT(partial.size(), first.size());
    // Searching backwards from position 0 finds only a match at the very start, so this checks
    // that the partial text is a prefix of the line.
    EXPECT_EQ(first.rfind(partial, 0), 0u) << partial;
    EXPECT_EQ(briefing.uiObjectiveText2->GetText(), "");
    EXPECT_TRUE(briefing.uiObjectiveText1->GetRichText());

    // 45 frames in all. At 0.5 s a line, the first ended at 0.5 s and the second is halfway, while
    // the third must not have begun.
    engine.RunFrames(30); // 0.75 s: the first is done, the second is typing
    EXPECT_EQ(briefing.uiObjectiveText1->GetText(), first);
    EXPECT_NE(briefing.uiObjectiveText2->GetText(), "");
    EXPECT_EQ(briefing.uiObjectiveText3->GetText(), "");
    EXPECT_TRUE(sound->IsActiveInHierarchy());

    // 105 frames in all; three lines take 1.5 s, which leaves a quarter second for the sound to be
    // switched off.
    engine.RunFrames(60); // 1.75 s: all three typed
    EXPECT_EQ(briefing.uiObjectiveText2->GetText(), second);
    EXPECT_EQ(briefing.uiObjectiveText3->GetText(), third);
    EXPECT_FALSE(sound->IsActiveInHierarchy());
}

TEST_F(ObjectiveManagerTest, EmptyBriefingLinesAreMadeFromTheLineTemplate) {
    LevelObjectivesUIController& briefing = MakeBriefing();
    // The first line serves as the template. Its handle is copied before the list is cleared,
    // which leaves the panel with no lines of its own.
    briefing.objectiveLineTemplate = briefing.levelObjectivesUIControllers[0];
    briefing.levelObjectivesUIControllers.clear();
    engine::GameObject* container = engine::GameObject::Create("Lines");
    briefing.objectiveContainer = engine::Handle<engine::GameObject>(container);
    ObjectiveManager& manager = MakeManager();
    manager.InitializeObjectiveManager(0); // two passes: the second reuses the lines the first made

    // Three and not six: the second pass must not add its own lines.
    ASSERT_EQ(briefing.levelObjectivesUIControllers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ObjectiveUIController* line = briefing.levelObjectivesUIControllers[i].Get();
        ASSERT_NE(line, nullptr) << i;
        // New lines have to hang directly under the container.
        EXPECT_EQ(line->GetGameObject().GetTransform().GetParent(), &container->GetTransform()) << i;
        EXPECT_EQ(line->GetObjectiveTxt(), manager.GetObjective(i)->GetObjectiveDefinition()) << i;
    }
}

} // namespace
} // namespace Quorvane::test
