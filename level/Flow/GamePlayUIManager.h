#pragma once
// The level's screen manager: each announced state switches canvases, with the loading canvas shown in between
// when the record asks for loading time.

#include "level/Flow/LevelSwitchData.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class Canvas;
}

namespace Quorvane {

class GameManager;

class GamePlayUIManager : public engine::Behaviour {
public:
    engine::Handle<GameManager> GManager; ///< designer-set, or the scene's manager when none is set

    // The canvas of each state (designer-set).
    engine::Handle<engine::Canvas> ObjectiveCanvas;     ///< Objective
    engine::Handle<engine::Canvas> gamePlayControlUI;   ///< GamePlay
    engine::Handle<engine::Canvas> pauseCanvas;         ///< Pause
    engine::Handle<engine::Canvas> levelCompleteCanvas; ///< Complete
    engine::Handle<engine::Canvas> levelFailedCanvas;   ///< Fail
    engine::Handle<engine::Canvas> revivedCanvas;       ///< Revive
    engine::Handle<engine::Canvas> loadingCanvas;       ///< Loading, and between canvases for LoadingTime seconds

    // Run-time state.
    engine::Handle<engine::Canvas> currentCanvas;  ///< the canvas of the last announced state
    engine::Handle<engine::Canvas> previousCanvas; ///< the canvas before it
    LevelSwitchData currentLevelData;              ///< the last record received

    /// Schedules SubscribeEvents by name after 0.2 s (before the manager's first announcement at 0.3 s).
    void Start() override;
    /// Removes SwitchUI from the manager's delegate, when it has one.
    void OnDisable() override;

    /// Takes GManager, or the scene's GameManager when none is set, and adds SwitchUI to its delegate. Without a
    /// manager the screens never switch.
    void SubscribeEvents();
    /// The delegate's handler: picks the new state's canvas (None keeps the current one; Complete also hides the
    /// failure canvas at once) and starts ShowCanvas. Earlier switches are not stopped.
    void SwitchUI(LevelSwitchData playData);

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    /// Hides the previous canvas, shows the loading canvas for LoadingTime seconds of unscaled time when that is
    /// above 0, then shows the current canvas.
    engine::Routine ShowCanvas();

    engine::SubscriptionId subscription_ = 0;
    engine::Handle<GameManager> subscribedTo_;
};

} // namespace Quorvane
