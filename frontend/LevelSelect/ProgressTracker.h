#pragma once
// The level select screen's progress display and level choice. Each time the screen is enabled it sets the
// campaign's number of levels, shows "completed/total" on a bar and a label, and makes the settings record's current
// level the next one to play. The level buttons call SetSelectedLevel with their 1-based level number.
//
// Choosing a level (here or on a panel, UIPanelController::SetSelectedLevel) always writes the preference
// "CurrentLevel" = level number - 1, the 0-based index the gameplay scene plays, and PlayerDataManager's
// CurrentLevelNumber = level number; a completed level or the next one also becomes the settings record's
// current level and is highlighted.

#include "frontend/LevelSelect/UIHandler.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>

class ProgressTracker : public engine::Behaviour {
public:
    engine::Handle<engine::Image> assaultProgressBar; ///< campaign progress bar, a filled image (designer)
    engine::Handle<engine::Text> assaultProgressText; ///< label of completed and total levels (designer)
    engine::Handle<UIHandler> uIHandler;              ///< the level buttons (designer)
    float numberOfLevels = 30.0f;                     ///< levels of the campaign (designer)

    /// TotalLevels = numberOfLevels (truncated), then setData and SetCurrentLevel.
    void OnEnable() override;

    /// Bar fill = completed entries / numberOfLevels; label "n/total" (for example "3/30").
    void setData();
    /// The settings record's current level = highest completed level number + 1.
    void SetCurrentLevel();
    /// A level button was pressed with its 1-based level number; see the file comment.
    void SetSelectedLevel(std::int32_t LevelNo);

    /// The label text for `completed` of `total` levels ("3/30"; a total that is not whole keeps its decimals).
    static std::string ProgressLabel(std::int32_t completed, float total);

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};

namespace Quorvane::LevelSelection {

/// The highest completed level number of the level-progress file (0 when none or without a LevelDataManager).
std::int32_t CompletedLevel();
/// Writes the chosen 1-based level number: the settings record's current level when it is completed or the next
/// one (returns true then), and in every case CurrentLevelNumber = levelNo and "CurrentLevel" = levelNo - 1.
bool ChooseLevel(std::int32_t levelNo);
/// The settings record's current level = CompletedLevel() + 1 (nothing without a settings owner).
void SetNextLevelCurrent();

} // namespace Quorvane::LevelSelection
