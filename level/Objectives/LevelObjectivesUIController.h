#pragma once
// The mission briefing panel: the heading with the level number and one line per objective, typed one after the
// other. The objective manager calls SetupCurrentLevelObjectives after each build.

#include "level/Objectives/ObjectiveUIController.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Text;
}

namespace Quorvane {

class ObjectiveManager;

class LevelObjectivesUIController : public engine::Behaviour {
public:
    /// Where lines made from objectiveLineTemplate are placed (designer-set).
    engine::Handle<engine::GameObject> objectiveContainer;
    /// A line to copy under objectiveContainer, one copy per objective, when levelObjectivesUIControllers is empty
    /// (designer-set; optional).
    engine::Handle<ObjectiveUIController> objectiveLineTemplate;
    /// One line per objective, in slot order (designer-set).
    std::vector<engine::Handle<ObjectiveUIController>> levelObjectivesUIControllers;
    /// The heading ("ASSAULT MISSION " and the level number).
    engine::Handle<engine::Text> assaultMissionText;
    /// The object holding the typing sound; switched off when the last line is typed.
    engine::Handle<engine::GameObject> typingSfx;
    /// The texts that are typed, one per line.
    engine::Handle<engine::Text> uiObjectiveText1;
    engine::Handle<engine::Text> uiObjectiveText2;
    engine::Handle<engine::Text> uiObjectiveText3;
    /// Seconds each line takes to type.
    float animatinosDurationPerObj = 1.0f;

    /// Fills the panel from `manager`'s objectives (ManipulateLevelObjectivesUI).
    void SetupCurrentLevelObjectives(const ObjectiveManager& manager);
    /// Heading, line texts and the typing chain.
    void ManipulateLevelObjectivesUI(const ObjectiveManager& manager);
    /// Types line 0 into uiObjectiveText1, then line 1 into the second, then line 2 into the third, then switches
    /// typingSfx off.
    void ObjectTextManipilation();

    /// The panel destroys itself when it is switched off (its canvas hidden).
    void OnDisable() override;

    static void RegisterType();

private:
    /// Makes the lines from objectiveLineTemplate when the list is empty; false when it stays empty.
    bool EnsureLines(std::size_t count);
};

} // namespace Quorvane
