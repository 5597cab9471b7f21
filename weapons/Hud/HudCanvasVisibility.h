#pragma once
// Shows the canvas on its own object only while the toolkit's HUD belongs on screen (GameContracts::IsHudShown):
// always without a level, and in a level only while it is played, so the player's panels do not show behind the
// level's briefing, pause, result, failure, revive and loading screens. The readouts under the canvas go on
// working while it is hidden; only its drawing (and its hit test) stops.

#include "platform/core/Behaviour.h"

namespace VeloranFPSRuntime::UIModules {

class HudCanvasVisibility : public engine::Behaviour {
public:
    /// Applies the visibility at once, so a HUD made behind a screen never shows for a frame.
    void OnEnable() override;
    /// Follows the game's state after all updates, so a state changed in this frame is drawn right.
    void LateUpdate() override;
    /// Shows the canvas again: a switched-off rule hides nothing.
    void OnDisable() override;

    static void RegisterType();

private:
    void Apply(bool shown);
};

} // namespace VeloranFPSRuntime::UIModules
