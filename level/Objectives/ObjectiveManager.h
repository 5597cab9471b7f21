#pragma once
// Builds the objectives of the level being played from the level table and evaluates them once per frame. The game
// manager calls InitializeObjectiveManager(levelIndex) once when the gameplay scene starts and
// LoadObjectivesOfNextLevel() when it loads the next level; the result panel and the briefing read the built
// objectives. It answers the settings screens' ILevelProgress (the level index) while switched on.
//
// A level index outside the table keeps the previous row (at scene start there is none, so nothing is built). An
// objective of a category outside 0..9 leaves its slot empty; one whose text index has no template gets an empty
// text; both are logged with the level index and the slot.

#include "level/Objectives/ILevelObjective.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Objectives/ObjectiveCatagory.h"

#include "gamedata/settings/GameLinks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvane {

class LevelObjectivesUIController;

class ObjectiveManager : public engine::Behaviour, public ILevelProgress {
public:
    /// The live manager: the first one built while no live one exists; empty once it is destroyed.
    static inline engine::Handle<ObjectiveManager> instance;

    /// The 0-based index of the level being played.
    std::int32_t currentLevelNumber = 0;
    /// The level table (designer-set).
    engine::AssetRef<ModeAllLevels> modeAllLevels;
    /// The objective text templates (designer-set).
    engine::AssetRef<ObjectiveCatagory> objectivesCatagories;
    /// The briefing panel (designer-set, or found in the scene by the first build).
    engine::Handle<LevelObjectivesUIController> levelObjectivesUIController;
    /// The built objectives, one slot per objective of the row; a slot is empty for an unknown category.
    std::vector<std::unique_ptr<ILevelObjective>> currentLevelObjectives;
    /// A copy of the current row of the level table.
    Levels currentLevel;

    /// Stores the level index and builds the objectives twice (AwakeIni, then StartIni; the second replaces the
    /// first and types the briefing again). Called once by the game manager when the level starts.
    void InitializeObjectiveManager(std::int32_t levelNumber);
    /// One build pass that also takes `instance` when no live manager holds it.
    void AwakeIni();
    /// One build pass.
    void StartIni();
    /// Copies row `levelNumber` into currentLevel when the table has it; otherwise leaves currentLevel as it was.
    void SetCurrentLevelObjectives(std::int32_t levelNumber);
    /// Replaces currentLevelObjectives with one slot per entry of `objectives`, each built and set up.
    void CreatLevelObjectives(const std::vector<Objective>& objectives);
    /// Sets up slot i from currentObj[i]: its category's template `objectiveTxtIndex`, its success value and
    /// `rewardValue`.
    void SetObjective(const std::vector<Objective>& currentObj, std::int32_t i, std::int32_t rewardValue);
    /// The next level: nothing when the briefing panel is gone; otherwise adds 1 to currentLevelNumber and to the
    /// live settings record's CurrentLevelNumber, builds the new row's objectives and fills the briefing.
    void LoadObjectivesOfNextLevel();

    /// Objective i, or nullptr when i is out of range or the slot is empty.
    const ILevelObjective* GetObjective(std::size_t i) const;

    /// What the objectives read and report to; the default reads the scene's level manager and game manager.
    /// `level` must outlive the manager; nullptr restores the default. Takes effect at the next build.
    void SetObjectiveLevel(IObjectiveLevel* level);

    /// ILevelProgress: currentLevelNumber.
    std::int32_t GetCurrentLevelIndex() const override { return currentLevelNumber; }

    void OnEnable() override;
    /// Evaluates every objective of the row in slot order (slot 0 first: slots 1 and 2 read its result).
    void Update() override;
    /// Takes back ILevelProgress and destroys the manager's own object.
    void OnDisable() override;

    static void RegisterType();

private:
    /// Steps 2 to 6 of a build; `takeInstance` for the first pass.
    void BuildPass(bool takeInstance);
    /// Steps 3, 4 and 6: the row, the objectives, the briefing.
    void BuildObjectives();
    IObjectiveLevel& ObjectiveLevel();

    IObjectiveLevel* objectiveLevel_ = nullptr;
    std::unique_ptr<IObjectiveLevel> sceneLevel_;
};

} // namespace Quorvane
