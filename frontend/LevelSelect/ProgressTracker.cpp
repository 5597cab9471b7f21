/*
 * Shows assault progress as a bar and a label, and decides which level is played next. The free
 * functions hold the rules and ask the managers afresh on each call; the component forwards to
 * them and updates its widgets. Enabling it publishes the level total, draws the progress and
 * makes the level after the last completed one current, which a later SetSelectedLevel can change.
 * Without a level manager, progress reads as zero.
 */
#include "frontend/LevelSelect/ProgressTracker.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/settings/SettingsManager.h"

#include "platform/core/NumberText.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"

namespace Quorvane::LevelSelection {

namespace {
std::vector<LevelData> ProgressList() {
    const LevelDataManager* levels = LevelDataManager::Instance.Get();
    return levels ? levels->GetAssaultLevelData() : std::vector<LevelData>{};
}
} // namespace

// The fallback of 0 leaves level 1 open, since ChooseLevel accepts anything up to this value plus
// one.
std::int32_t CompletedLevel() {
    const LevelDataManager* levels = LevelDataManager::Instance.Get();
    return levels ? levels->GetAssaultCompletedLevel() : 0;
}

// Level numbers start at 1. With 4 levels completed, 5 is accepted, while 6 returns false and
// leaves the settings manager's level unchanged.
bool ChooseLevel(std::int32_t levelNo) {
    // A locked level is still written as the one to play; only its buttons keep it from being chosen.
    const bool unlocked = levelNo <= CompletedLevel() + 1;
    if (unlocked)
        if (SettingsManager* settings = SettingsManager::Instance.Get().Get()) settings->SetCurrentLevel(levelNo);
    PlayerDataManager::CurrentLevelNumber.Get() = levelNo;
    // The stored preference counts from zero, so level 5 is saved as 4, unlike the two values set
    // above.
    engine::Preferences::SetInt(PreferenceKeys::CurrentLevel, levelNo - 1);
    return unlocked;
}

void SetNextLevelCurrent() {
    if (SettingsManager* settings = SettingsManager::Instance.Get().Get())
        settings->SetCurrentLevel(CompletedLevel() + 1);
}

// Takes the length of the list without looking at its entries, so it is a separate figure from
// CompletedLevel, which decides unlocking.
std::int32_t CompletedCount() {
    return static_cast<std::int32_t>(ProgressList().size());
}

} // namespace Quorvane::LevelSelection

// Each enabling moves the settings back to the next level, replacing a level chosen earlier.
void ProgressTracker::OnEnable() {
    Quorvane::PlayerDataManager::TotalLevels.Get() = static_cast<std::int32_t>(numberOfLevels);
    setData();
    SetCurrentLevel();
}

std::string ProgressTracker::ProgressLabel(std::int32_t completed, float total) {
    return engine::NumberText::Shortest(static_cast<std::int64_t>(completed)) + "/" +
           engine::NumberText::Shortest(total);
}

// The fill is a fraction of the total: 12 entries with numberOfLevels at 40 give 0.3. Either
// widget may be absent without affecting the other.
void ProgressTracker::setData() {
    const std::int32_t completed = Quorvane::LevelSelection::CompletedCount();
    if (engine::Image* bar = assaultProgressBar.Get())
        bar->SetFillAmount(static_cast<float>(completed) / numberOfLevels);
    if (engine::Text* label = assaultProgressText.Get()) label->SetText(ProgressLabel(completed, numberOfLevels));
}

void ProgressTracker::SetCurrentLevel() {
    Quorvane::LevelSelection::SetNextLevelCurrent();
}

// The buttons are indexed from zero, so level 5 moves button 4. For a locked level they stay as
// they are.
void ProgressTracker::SetSelectedLevel(std::int32_t LevelNo) {
    if (Quorvane::LevelSelection::ChooseLevel(LevelNo))
        if (UIHandler* buttons = uIHandler.Get()) buttons->SelectedLevelTransitions(LevelNo - 1);
}

void ProgressTracker::RegisterType() {
    auto t = engine::TypeRegistry::Register<ProgressTracker, engine::Behaviour>(
        engine::detail::RegisteredName("ProgressTracker"), "ProgressTracker");
    TESS_FIELD(t, assaultProgressBar);
    TESS_FIELD(t, assaultProgressText);
    TESS_FIELD(t, uIHandler);
    TESS_FIELD(t, numberOfLevels);
    TESS_METHOD(t, setData);
    TESS_METHOD(t, SetCurrentLevel);
    TESS_METHOD(t, SetSelectedLevel);
}
