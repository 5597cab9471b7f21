/*
 * Builds elements for the presets and registers their fields, with constructors that differ in the
 * outline they give.
 */
#include "weapons/Crosshair/Immediate/CrosshairElement.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/material/Texture2D.h"

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

// In the initialiser list the name in parentheses is the parameter, not the member it shadows.
CrosshairElement::CrosshairElement(std::shared_ptr<engine::Texture2D> texture, float width, float height,
                                   float xPositionOffset, float yPositionOffset, engine::Color color,
                                   float outlineAmount, engine::Color outlineColor, bool visible)
    : texture(std::move(texture)), width(width), height(height), xPositionOffset(xPositionOffset),
      yPositionOffset(yPositionOffset), color(color), outlineAmount(outlineAmount), outlineColor(outlineColor),
      visible(visible) {}

// Sets a one-pixel outline where the default constructor leaves none; offsets and colours keep the
// header's defaults.
CrosshairElement::CrosshairElement(std::shared_ptr<engine::Texture2D> texture, float width, float height, bool visible)
    : texture(std::move(texture)), width(width), height(height), outlineAmount(1.0f), visible(visible) {}

// Delegates, so it gets the outline too: a gun arm built as 3 by 15 covers 5 by 17 pixels once its
// outline is drawn.
CrosshairElement::CrosshairElement(std::shared_ptr<engine::Texture2D> texture, float width, float height)
    : CrosshairElement(std::move(texture), width, height, true) {}

void CrosshairElement::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CrosshairElement, engine::NoBase, VeloranFPSRuntime::UIModules::IMGUI::Crosshair);
    TESS_FIELD(t, texture);
    TESS_FIELD(t, width);
    TESS_FIELD(t, height);
    TESS_FIELD(t, xPositionOffset);
    TESS_FIELD(t, yPositionOffset);
    TESS_FIELD(t, color);
    TESS_FIELD(t, outlineAmount);
    TESS_FIELD(t, outlineColor);
    TESS_FIELD(t, visible);
}

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
