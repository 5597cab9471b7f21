/*
 * Holds plain data that the presets read on each draw; nothing here computes a position. A
 * preset's layout turns width and height into a rectangle, then its DrawElement applies the
 * offsets, outline and colours. Changes made through the setters therefore show at the next draw.
 */
#pragma once
// One textured rectangle of an immediate-mode crosshair preset: size, offsets, colour and an optional outline.

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <memory>

namespace engine {
// A forward declaration is enough, since the class only holds and passes shared pointers to it.
class Texture2D;
}

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

class CrosshairElement {
public:
    // While null, the element is not drawn; the gun preset fills a missing one in Initialize, the
    // shotgun preset does not.
    std::shared_ptr<engine::Texture2D> texture;
    float width = 2.0f;   ///< GUI pixels
    float height = 17.0f; ///< GUI pixels
    // Added after layout, so the offsets do not scale with the spread. Positive x moves right and
    // positive y moves down, and the outline moves along.
    float xPositionOffset = 0.0f;
    float yPositionOffset = 0.0f;
    engine::Color color = engine::Color::White();
    float outlineAmount = 0.0f; ///< pixels the outline reaches past the rectangle on every side; 0 for none
    engine::Color outlineColor = engine::Color::Black();
    // False skips the outline as well as the element itself.
    bool visible = true;

    CrosshairElement() = default;
    CrosshairElement(std::shared_ptr<engine::Texture2D> texture, float width, float height, float xPositionOffset,
                     float yPositionOffset, engine::Color color, float outlineAmount, engine::Color outlineColor,
                     bool visible);
    // This and the next constructor set outlineAmount to 1, not the 0 above.
    CrosshairElement(std::shared_ptr<engine::Texture2D> texture, float width, float height, bool visible);
    CrosshairElement(std::shared_ptr<engine::Texture2D> texture, float width, float height);

    const std::shared_ptr<engine::Texture2D>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<engine::Texture2D> value) { texture = std::move(value); }
    float GetWidth() const { return width; }
    void SetWidth(float value) { width = value; }
    float GetHeight() const { return height; }
    void SetHeight(float value) { height = value; }
    float GetXPositionOffset() const { return xPositionOffset; }
    void SetXPositionOffset(float value) { xPositionOffset = value; }
    float GetYPositionOffset() const { return yPositionOffset; }
    void SetYPositionOffset(float value) { yPositionOffset = value; }
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    float GetOutlineAmount() const { return outlineAmount; }
    void SetOutlineAmount(float value) { outlineAmount = value; }
    engine::Color GetOutlineColor() const { return outlineColor; }
    void SetOutlineColor(engine::Color value) { outlineColor = value; }
    bool Visible() const { return visible; }
    void Visible(bool value) { visible = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
