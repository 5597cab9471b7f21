/*
 * Supplies the pivot the presets rotate about and the solid textures used where a designer set
 * none.
 */
#include "weapons/Crosshair/Immediate/CrosshairUtility.h"

#include "platform/gui/Gui.h"
#include "platform/render/Screen.h"

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

engine::Vector2 CrosshairUtility::GetScreenCenter() {
    // The division comes before the cast, so an odd width of 1365 gives 682, not 682.5.
    return {static_cast<float>(engine::Screen::Width() / 2), static_cast<float>(engine::Screen::Height() / 2)};
}

std::shared_ptr<engine::Texture2D> CrosshairUtility::CreateTexture() {
    return CreateTexture(engine::Color::White());
}

std::shared_ptr<engine::Texture2D> CrosshairUtility::CreateTexture(const engine::Color& color) {
    return engine::Gui::MakeTexture(1, 1, color);
}

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
