/*
 * Turns the game's HUD state into the enabled state of the canvas beside this component: applied
 * on enabling, followed after each frame's updates, and overridden with shown on disabling.
 */
#include "weapons/Hud/HudCanvasVisibility.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Reflection.h"
#include "platform/ui/canvas/Canvas.h"

namespace VeloranFPSRuntime::UIModules {

void HudCanvasVisibility::OnEnable() {
    Apply(GameContract::GameContracts::IsHudShown());
}

void HudCanvasVisibility::LateUpdate() {
    Apply(GameContract::GameContracts::IsHudShown());
}

void HudCanvasVisibility::OnDisable() {
    Apply(true);
}

void HudCanvasVisibility::Apply(bool shown) {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    // Written only on a difference, so a steady state does not switch the canvas again every
    // frame.
    if (canvas && canvas->GetEnabled() != shown) canvas->SetEnabled(shown);
}

void HudCanvasVisibility::RegisterType() {
    TESS_REGISTER_TYPE(HudCanvasVisibility, engine::Behaviour, VeloranFPSRuntime::UIModules);
}

} // namespace VeloranFPSRuntime::UIModules
