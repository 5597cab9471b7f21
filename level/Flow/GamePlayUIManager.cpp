/*
 * Turns each state announced by the game manager into a canvas switch. A delayed subscription
 * hooks SwitchUI to the manager's delegate; SwitchUI records the old and new canvas together with
 * the announcement, and the ShowCanvas routine does the hiding and showing. Routines from quick
 * announcements can overlap and share those fields, so what one of them shows depends on when it
 * reads them.
 */
#include "level/Flow/GamePlayUIManager.h"

#include "level/Flow/GameManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/canvas/Canvas.h"

namespace Quorvane {

namespace {

void Show(engine::Canvas& canvas, bool shown) {
    if (shown) {
        canvas.GetGameObject().SetActive(true);
        canvas.SetEnabled(true);
    } else {
        canvas.SetEnabled(false);
        canvas.GetGameObject().SetActive(false);
    }
}

} // namespace

void GamePlayUIManager::Start() {
    // Invoke finds the method by this string, so it has to match the SubscribeEvents entry in
    // RegisterType.
    Invoke("SubscribeEvents", 0.2f);
}

void GamePlayUIManager::OnDisable() {
    // Removal goes through subscribedTo_, not GManager: GManager is a public field that may have
    // changed since, and subscription_ belongs to the delegate it was added to.
    if (GameManager* manager = subscribedTo_.Get()) manager->CurrentGameStateDelegate.Remove(subscription_);
    subscribedTo_.Reset();
    subscription_ = 0;
}

void GamePlayUIManager::SubscribeEvents() {
    if (!GManager) GManager = engine::GameObject::FindObjectOfType<GameManager>();
    GameManager* manager = GManager.Get();
    if (!manager) return;
    subscription_ = manager->CurrentGameStateDelegate.Add(*this, &GamePlayUIManager::SwitchUI);
    subscribedTo_ = manager;
}

void GamePlayUIManager::SwitchUI(LevelSwitchData playData) {
    // Must run before currentCanvas is replaced. For None, or the same state twice, both fields
    // end up equal, and ShowCanvas hides that canvas and then shows it again.
    previousCanvas = currentCanvas;
    currentLevelData = playData;
    switch (playData.StateId) {
    case GameState::Objective: currentCanvas = ObjectiveCanvas; break;
    case GameState::GamePlay: currentCanvas = gamePlayControlUI; break;
    case GameState::Pause: currentCanvas = pauseCanvas; break;
    case GameState::Fail: currentCanvas = levelFailedCanvas; break;
    case GameState::Complete:
        currentCanvas = levelCompleteCanvas;
        // A failure shown in the last seconds before the result screen goes at once.
        if (engine::Canvas* failed = levelFailedCanvas.Get()) failed->GetGameObject().SetActive(false);
        break;
    case GameState::Revive: currentCanvas = revivedCanvas; break;
    case GameState::Loading: currentCanvas = loadingCanvas; break;
    case GameState::None: break;
    }
    StartRoutine(ShowCanvas());
}

engine::Routine GamePlayUIManager::ShowCanvas() {
    if (engine::Canvas* previous = previousCanvas.Get()) Show(*previous, false);
    // The time is read once, before the wait, so a later announcement changes the canvas shown but
    // not this routine's delay.
    if (const float seconds = currentLevelData.LoadingTime; seconds > 0.0f) {
        if (engine::Canvas* loading = loadingCanvas.Get()) Show(*loading, true);
        // Unscaled: the pause screen's time scale of 0 must not hold the switch.
        co_await engine::WaitForSecondsRealtime(seconds);
        if (engine::Canvas* loading = loadingCanvas.Get()) Show(*loading, false);
    }
    // The canvas of the newest state: a later announcement during the wait has replaced it.
    if (engine::Canvas* current = currentCanvas.Get()) Show(*current, true);
}

void GamePlayUIManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GamePlayUIManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, GManager);
    TESS_FIELD(t, ObjectiveCanvas);
    TESS_FIELD(t, gamePlayControlUI);
    TESS_FIELD(t, pauseCanvas);
    TESS_FIELD(t, levelCompleteCanvas);
    TESS_FIELD(t, levelFailedCanvas);
    TESS_FIELD(t, revivedCanvas);
    TESS_FIELD(t, loadingCanvas);
    TESS_METHOD(t, SubscribeEvents);
}

} // namespace Quorvane
