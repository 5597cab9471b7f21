#pragma once
// A headless engine over a fresh data folder with the level's types registered, a recording stand-in for the level
// the objectives read, and small builders for level rows, the objective texts and the briefing panel.

#include "level/LevelTypes.h"
#include "level/Objectives/ILevelObjective.h"
#include "level/Objectives/LevelObjectivesUIController.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Objectives/ObjectiveCatagory.h"
#include "level/Objectives/ObjectiveManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/graphics/Text.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Quorvane::test {

/// The level as the objectives see it: counters the test sets (none until it sets them) and the calls made.
class RecordingObjectiveLevel : public IObjectiveLevel {
public:
    std::optional<LevelCounterValues> counters;
    int completions = 0;
    int advances = 0;

    std::optional<LevelCounterValues> Counters() const override { return counters; }
    void LevelCompleted() override { ++completions; }
    void AdvanceSettingsLevel() override { ++advances; }
};

inline Objective MakeObjective(LevelObjectiveCategories category, float successValue, std::int32_t reward,
                               std::int32_t textIndex = 0) {
    Objective o;
    o.catagory = category;
    o.objectiveTxtIndex = textIndex;
    o.successValue = successValue;
    o.rewardValue = reward;
    return o;
}

inline Levels MakeRow(std::int32_t enemies, std::vector<Objective> objectives) {
    Levels row;
    row.levelName = "Level";
    row.TotalEnemies = enemies;
    row.totalTime = 300.0f;
    row.levelObjectives = std::move(objectives);
    return row;
}

class ObjectiveTest : public ::testing::Test {
protected:
    ObjectiveTest() {
        engine::Log::SetStderrEnabled(false);
        RegisterLevelTypes();
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
        // One template per category, row k for category k, so every category's text shows which rule it is.
        for (std::int32_t k = 0; k < kObjectiveCategoryCount; ++k) {
            Category row;
            row.catagory = static_cast<LevelObjectiveCategories>(k);
            row.Itmes = {"Category " + std::to_string(k) + " needs #", "Second text of " + std::to_string(k)};
            texts.Category.push_back(row);
        }
        texts.Category[0].Itmes[0] = "Kill # enemies";
    }
    ~ObjectiveTest() override { engine::Log::SetStderrEnabled(true); }

    /// A briefing panel with three lines, each typed into its own text.
    LevelObjectivesUIController& MakeBriefing() {
        engine::GameObject* panel = engine::GameObject::Create("Briefing");
        auto* briefing = panel->AddComponent<LevelObjectivesUIController>();
        briefing->assaultMissionText =
            engine::Handle<engine::Text>(engine::GameObject::Create("Heading")->AddComponent<engine::Text>());
        const std::array<engine::Handle<engine::Text>*, 3> typed = {
            &briefing->uiObjectiveText1, &briefing->uiObjectiveText2, &briefing->uiObjectiveText3};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* lineObject = engine::GameObject::Create("Line " + std::to_string(i));
            auto* line = lineObject->AddComponent<ObjectiveUIController>();
            line->objectiveTxt = engine::Handle<engine::Text>(lineObject->AddComponent<engine::Text>());
            briefing->levelObjectivesUIControllers.emplace_back(line);
            *typed[static_cast<std::size_t>(i)] = engine::Handle<engine::Text>(
                engine::GameObject::Create("Typed " + std::to_string(i))->AddComponent<engine::Text>());
        }
        briefing->animatinosDurationPerObj = 0.5f;
        return *briefing;
    }

    /// An objective manager over `table` and the fixture's texts, reading `level`.
    ObjectiveManager& MakeManager() {
        auto* manager = engine::GameObject::Create("Objectives")->AddComponent<ObjectiveManager>();
        manager->modeAllLevels = engine::AssetRef<ModeAllLevels>(&table);
        manager->objectivesCatagories = engine::AssetRef<ObjectiveCatagory>(&texts);
        manager->SetObjectiveLevel(&level);
        return *manager;
    }

    engine::test::TempFolder temp{"tess_objectives"};
    engine::LogCapture log;
    ModeAllLevels table;
    ObjectiveCatagory texts;
    RecordingObjectiveLevel level;
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
};

} // namespace Quorvane::test
