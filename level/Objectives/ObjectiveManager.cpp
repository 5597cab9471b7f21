/*
 * Every build ends in BuildObjectives: the level index picks a row that is copied into
 * currentLevel, the copy becomes one object per slot, and the briefing panel is handed the manager
 * last, when the slots are ready. The first level arrives there through BuildPass, which also
 * looks for the panel; later levels come through LoadObjectivesOfNextLevel, which needs the panel
 * to be held already. Update walks currentLevel and currentLevelObjectives side by side, so the
 * two have to stay matched slot by slot.
 */
#include "level/Objectives/ObjectiveManager.h"

#include "level/Objectives/LevelObjectivesUIController.h"
#include "level/Objectives/SceneObjectiveLevel.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Quorvane {

// The index is stored before the passes because both of them read currentLevelNumber to choose the
// row.
void ObjectiveManager::InitializeObjectiveManager(std::int32_t levelNumber) {
    currentLevelNumber = levelNumber;
    AwakeIni();
    StartIni();
}

void ObjectiveManager::AwakeIni() {
    BuildPass(true);
}

void ObjectiveManager::StartIni() {
    BuildPass(false);
}

void ObjectiveManager::BuildPass(bool takeInstance) {
    if (takeInstance && !instance.Get()) instance = engine::Handle<ObjectiveManager>(this);
    // The scene is searched only when the handle gives no panel, so a panel found by the first
    // pass serves the second one too.
    if (!levelObjectivesUIController.Get()) {
        if (auto* panel = engine::GameObject::FindObjectOfType<LevelObjectivesUIController>())
            levelObjectivesUIController = engine::Handle<LevelObjectivesUIController>(panel);
    }
    if (!levelObjectivesUIController.Get()) {
        engine::Log::Warning("ObjectiveManager: the scene has no briefing panel; level index {0} has no objectives",
                             currentLevelNumber);
        return;
    }
    BuildObjectives();
}

void ObjectiveManager::BuildObjectives() {
    // The row must be copied first, since the next call builds from currentLevel. After a bad
    // index the build still goes on and makes fresh objects from the old row.
    SetCurrentLevelObjectives(currentLevelNumber);
    CreatLevelObjectives(currentLevel.levelObjectives);
    if (LevelObjectivesUIController* panel = levelObjectivesUIController.Get())
        panel->SetupCurrentLevelObjectives(*this);
}

void ObjectiveManager::SetCurrentLevelObjectives(std::int32_t levelNumber) {
    const ModeAllLevels* table = modeAllLevels.Get();
    // A missing table counts as zero rows, so any index then ends in the error below. With 20
    // rows, 0 to 19 are accepted, while -1 and 20 are refused.
    const std::size_t rows = table ? table->Levels.size() : 0;
    if (levelNumber >= 0 && static_cast<std::size_t>(levelNumber) < rows) {
        currentLevel = table->Levels[static_cast<std::size_t>(levelNumber)];
        return;
    }
    engine::Log::Error("ObjectiveManager: level index {0} is outside the level table ({1} levels); the objectives "
                       "stay those of the previous level",
                       levelNumber, rows);
}

void ObjectiveManager::CreatLevelObjectives(const std::vector<Objective>& objectives) {
    // Clearing before the resize makes every slot start empty. With the resize alone, a slot
    // skipped below would keep the previous level's objective.
    currentLevelObjectives.clear();
    currentLevelObjectives.resize(objectives.size());
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        std::unique_ptr<LevelObjective> objective = MakeLevelObjective(objectives[i].catagory);
        if (!objective) {
            engine::Log::Error("ObjectiveManager: level index {0}, objective {1}: category {2} is not one of 0 to {3}; "
                               "the slot stays empty",
                               currentLevelNumber, i, static_cast<std::int32_t>(objectives[i].catagory),
                               kObjectiveCategoryCount - 1);
            continue;
        }
        // The reference is taken before the move, which leaves `objective` null.
        LevelObjective& built = *objective;
        currentLevelObjectives[i] = std::move(objective);
        // The slot is filled before this call, so slot 0 is given itself and later slots are given
        // slot 0. They get nullptr when slot 0 had an unknown category.
        built.Attach(&ObjectiveLevel(), currentLevelObjectives[0].get());
        SetObjective(objectives, static_cast<std::int32_t>(i), objectives[i].rewardValue);
    }
}

void ObjectiveManager::SetObjective(const std::vector<Objective>& currentObj, std::int32_t i,
                                    std::int32_t rewardValue) {
    const auto slot = static_cast<std::size_t>(i);
    if (i < 0 || slot >= currentObj.size() || slot >= currentLevelObjectives.size() || !currentLevelObjectives[slot])
        return;
    const Objective& objective = currentObj[slot];
    const ObjectiveCatagory* texts = objectivesCatagories.Get();
    const std::string* found = texts ? texts->FindTemplate(objective.catagory, objective.objectiveTxtIndex) : nullptr;
    // A missing template is not fatal: the success value and the reward are still set below.
    if (!found)
        engine::Log::Error("ObjectiveManager: level index {0}, objective {1}: category {2} has no text template {3}; "
                           "its text is empty",
                           currentLevelNumber, i, static_cast<std::int32_t>(objective.catagory),
                           objective.objectiveTxtIndex);
    currentLevelObjectives[slot]->SetupObjective(objective.successValue, found ? *found : std::string(), rewardValue);
}

void ObjectiveManager::LoadObjectivesOfNextLevel() {
    if (!levelObjectivesUIController.Get()) return;
    // The panel is checked before anything is counted, so the index and the settings record
    // advance together or not at all. Both advance before the build, which reads the new index.
    ++currentLevelNumber;
    ObjectiveLevel().AdvanceSettingsLevel();
    BuildObjectives();
}

const ILevelObjective* ObjectiveManager::GetObjective(std::size_t i) const {
    return i < currentLevelObjectives.size() ? currentLevelObjectives[i].get() : nullptr;
}

void ObjectiveManager::SetObjectiveLevel(IObjectiveLevel* level) {
    objectiveLevel_ = level;
}

// A level set from outside wins; otherwise the scene's own is made on first use and kept as a
// member, because the built objectives are handed its address.
IObjectiveLevel& ObjectiveManager::ObjectiveLevel() {
    if (objectiveLevel_) return *objectiveLevel_;
    if (!sceneLevel_) sceneLevel_ = std::make_unique<SceneObjectiveLevel>();
    return *sceneLevel_;
}

void ObjectiveManager::OnEnable() {
    GameLinks::Register<ILevelProgress>(*this);
}

void ObjectiveManager::Update() {
    // Slot order: the fewer-bullets and health rules read slot 0's result of this very frame.
    for (std::size_t i = 0; i < currentLevel.levelObjectives.size() && i < currentLevelObjectives.size(); ++i)
        if (ILevelObjective* objective = currentLevelObjectives[i].get()) objective->Update();
}

void ObjectiveManager::OnDisable() {
    GameLinks::Unregister<ILevelProgress>(*this);
    engine::Object::Destroy(&GetGameObject());
}

void ObjectiveManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ObjectiveManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, currentLevelNumber);
    TESS_FIELD(t, modeAllLevels);
    TESS_FIELD(t, objectivesCatagories);
    TESS_FIELD(t, levelObjectivesUIController);
}

} // namespace Quorvane
