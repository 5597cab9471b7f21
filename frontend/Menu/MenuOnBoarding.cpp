/*
 * Answers which guidance steps are done, clears those marks, and registers the asset with its
 * record and enum.
 */
#include "frontend/Menu/MenuOnBoarding.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

// Only the step marks are cleared; ProgressCounter and the two completion flags keep their values.
void MenuOnBoarding::ResetScript() {
    for (PanelData& step : OnBoarding)
        step.isClicked = false;
}

// An index without a step counts as not done, so a button with such an ID is still treated as
// open.
bool MenuOnBoarding::IsStepDone(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < OnBoarding.size() &&
           OnBoarding[static_cast<std::size_t>(index)].isClicked;
}

void PanelData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PanelData, engine::NoBase, Quorvane);
    TESS_FIELD(t, Name);
    TESS_FIELD(t, CurrentPanel);
    TESS_FIELD(t, isClicked);
}

void MenuOnBoarding::RegisterType() {
    // The enum comes before PanelData, which has a field of that type, and PanelData before the
    // asset that holds a list of them.
    TESS_REGISTER_ENUM(Panels, None, DailyReward, DailyRewardCollected, MainMenu, ModeSelection, LevelPlay,
                       InventeryPanel, GameScene, LevelTask);
    PanelData::RegisterType();
    auto t = TESS_REGISTER_TYPE(MenuOnBoarding, engine::DataAsset, Quorvane);
    TESS_FIELD(t, ProgressCounter);
    TESS_FIELD(t, OnBoarding);
    TESS_FIELD(t, IsTutorialCompleted);
    TESS_FIELD(t, IsScreenFlowCompleted);
    TESS_METHOD(t, ResetScript);
}

} // namespace Quorvane
