#pragma once
// The menu scene's default panel and the first game's guide arrow. On a menu scene the default panel is handed to
// the guidance and shown 0.1 s after start, unless the daily reward is showing then.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <string>

class UIManager : public engine::Behaviour {
public:
    bool isMenuPanel = false;                            ///< the default panel waits for the daily reward (designer)
    engine::Handle<engine::GameObject> defaultPanel;     ///< (designer)
    engine::Handle<engine::GameObject> DailyRewardPanel; ///< hidden on the first game (designer)
    engine::Handle<engine::GameObject> DailyRewardChildPanel; ///< active while the daily reward shows (designer)
    engine::Handle<engine::GameObject> TutorialArrow;         ///< shown only on the first game (designer)

    /// The default panel (at once, or handed to the guidance and EnableMenu after 0.1 s) and the first game's
    /// arrow.
    void Start() override;
    /// Shows the default panel, or hides it while the daily reward shows.
    void EnableMenu();
    /// Loads the named scene at once.
    void SwitchScene(const std::string& name);

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};
