/*
 * Gathers the menu's and level select's type registrations in one call, which runs each class's
 * own RegisterType in turn.
 */
#include "frontend/Menu/MenuTypes.h"

#include "frontend/LevelSelect/ProgressTracker.h"
#include "frontend/LevelSelect/SelectedLevelAnimator.h"
#include "frontend/LevelSelect/UIHandler.h"
#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Menu/LinkOpener.h"
#include "frontend/Menu/MenuManager.h"
#include "frontend/Menu/MenuOnBoarding.h"
#include "frontend/Menu/OnBoardingButton.h"
#include "frontend/Menu/OnBoardingManager.h"
#include "frontend/Menu/RateUsPanelHandler.h"
#include "frontend/Menu/SceneFlowController.h"
#include "frontend/Menu/TopCanvasScript.h"
#include "frontend/Menu/UIHistoryManager.h"
#include "frontend/Menu/UIManager.h"
#include "frontend/Menu/UINotification.h"
#include "frontend/Menu/UIPanelController.h"

namespace Quorvane {

// A new menu component needs its include above and a line here, as nothing in this function finds
// types by itself.
void RegisterMenuTypes() {
    // Also registers the Panels enum and the PanelData record, which therefore have no line of
    // their own.
    MenuOnBoarding::RegisterType();
    OnBoardingManager::RegisterType();
    OnBoardingButton::RegisterType();
    // Brings the EventSendType enum along with the component.
    GameAnalytics::RegisterType();
    UIHistoryManager::RegisterType();
    UIPanelController::RegisterType();
    TopCanvasScript::RegisterType();
    UIManager::RegisterType();
    MenuManager::RegisterType();
    SceneFlowController::RegisterType();
    LinkOpener::RegisterType();
    RateUsPanelHandler::RegisterType();
    UINotification::RegisterType();
    UIHandler::RegisterType();
    ProgressTracker::RegisterType();
    SelectedLevelAnimator::RegisterType();
}

} // namespace Quorvane
