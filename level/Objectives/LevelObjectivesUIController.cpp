/*
 * Shows the current level's objectives on the briefing panel. The heading is written first, then
 * each objective's finished text is stored in its line object, and last the stored texts are
 * handed to TypeObjectiveLines together with the Text objects that display them. The line objects
 * therefore act as the buffer between the manager's objectives and the typing step, and must be
 * filled before it starts.
 */
#include "level/Objectives/LevelObjectivesUIController.h"

#include "level/Objectives/ObjectiveManager.h"
#include "level/Objectives/ObjectiveTyping.h"

#include "platform/log/Log.h"
#include "platform/ui/graphics/Text.h"

namespace Quorvane {

void LevelObjectivesUIController::SetupCurrentLevelObjectives(const ObjectiveManager& manager) {
    ManipulateLevelObjectivesUI(manager);
}

void LevelObjectivesUIController::ManipulateLevelObjectivesUI(const ObjectiveManager& manager) {
    // The level number is a 0-based index, so 0 is shown as "ASSAULT MISSION 1".
    if (engine::Text* heading = assaultMissionText.Get())
        heading->SetText("ASSAULT MISSION " + std::to_string(manager.currentLevelNumber + 1));
    const std::size_t count = manager.currentLevelObjectives.size();
    if (!EnsureLines(count)) return;
    // Bounded by both sizes, because a list filled by the designer need not have as many lines as
    // there are objectives.
    for (std::size_t i = 0; i < count && i < levelObjectivesUIControllers.size(); ++i) {
        ObjectiveUIController* line = levelObjectivesUIControllers[i].Get();
        const ILevelObjective* objective = manager.GetObjective(i);
        if (line && objective) line->SetObjectiveTxt(objective->GetObjectiveDefinition());
    }
    ObjectTextManipilation();
}

bool LevelObjectivesUIController::EnsureLines(std::size_t count) {
    // An existing list is used as it stands, whatever count asks for; this also keeps a second
    // setup from adding another set of copies.
    if (!levelObjectivesUIControllers.empty()) return true;
    const ObjectiveUIController* lineTemplate = objectiveLineTemplate.Get();
    engine::GameObject* container = objectiveContainer.Get();
    if (!lineTemplate || !container) {
        engine::Log::Warning("LevelObjectivesUIController '{0}': no objective lines, and no line template and "
                             "container to make them from; the briefing shows no objectives",
                             GetGameObject().GetName());
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* copy =
            engine::GameObject::Instantiate(lineTemplate->GetGameObject(), &container->GetTransform());
        auto* line = copy ? copy->GetComponent<ObjectiveUIController>() : nullptr;
        // A failed copy still takes a place in the list, which keeps line i matched to objective
        // i; readers check each handle for null.
        levelObjectivesUIControllers.emplace_back(line);
    }
    return true;
}

void LevelObjectivesUIController::ObjectTextManipilation() {
    std::vector<std::pair<engine::Text*, std::string>> lines;
    const engine::Handle<engine::Text>* texts[] = {&uiObjectiveText1, &uiObjectiveText2, &uiObjectiveText3};
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing line gives an empty text, so three entries are passed on whatever the number
        // of objectives.
        const ObjectiveUIController* line =
            i < levelObjectivesUIControllers.size() ? levelObjectivesUIControllers[i].Get() : nullptr;
        lines.emplace_back(texts[i]->Get(), line ? line->GetObjectiveTxt() : std::string());
    }
    // The callback captures the sound's handle and not the panel, and looks it up only when it
    // runs, since the object may be gone by then.
    TypeObjectiveLines(*this, lines, animatinosDurationPerObj, [sfx = typingSfx] {
        if (engine::GameObject* sound = sfx.Get()) sound->SetActive(false);
    });
}

void LevelObjectivesUIController::OnDisable() {
    engine::Object::Destroy(this);
}

void LevelObjectivesUIController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LevelObjectivesUIController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, objectiveContainer);
    TESS_FIELD(t, objectiveLineTemplate);
    TESS_FIELD(t, levelObjectivesUIControllers);
    TESS_FIELD(t, assaultMissionText);
    TESS_FIELD(t, typingSfx);
    TESS_FIELD(t, uiObjectiveText1);
    TESS_FIELD(t, uiObjectiveText2);
    TESS_FIELD(t, uiObjectiveText3);
    TESS_FIELD(t, animatinosDurationPerObj);
}

} // namespace Quorvane
