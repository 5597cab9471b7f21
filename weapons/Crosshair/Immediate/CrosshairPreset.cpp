/*
 * Turns a spread into rectangles on the screen and draws them as tinted textures. Initialize has
 * to run before drawing, since it sets the pivot and, for the gun preset, the missing textures.
 * After that Advance changes the angle and DrawElementsLayout applies it, then calls the
 * subclass's OnElementsGUI, which passes its Layout result to DrawElement. Advance and drawing
 * share one hide check, so a hidden preset also stops turning.
 */
#include "weapons/Crosshair/Immediate/CrosshairPreset.h"

#include "weapons/Crosshair/Immediate/CrosshairUtility.h"

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/render/Screen.h"

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

using SystemModules::ControllerModules::ControllerState;
using SystemModules::ControllerModules::IControllerState;

// Null both for an empty handle and for a component that does not implement the interface.
IControllerState* CrosshairPreset::GetController() const {
    return dynamic_cast<IControllerState*>(controller.Get());
}

// Without a controller state the preset stays visible, whatever hideState holds.
bool CrosshairPreset::Hidden() const {
    const IControllerState* state = GetController();
    return hideState != ControllerState::Disabled && state && state->HasState(hideState);
}

void CrosshairPreset::Initialize(engine::Component* value) {
    controller = value;
    // The controller is stored before this test, so a later call can replace it while the centre
    // stays as first taken.
    if (initialized) return;
    initialized = true;
    screenCenter = CrosshairUtility::GetScreenCenter();
}

void CrosshairPreset::Advance(float deltaTime) {
    if (Hidden()) return;
    switch (rotationSide) {
    case RotationSide::None:
        // Copied on each visible frame, so a change to `angle` shows after the next Advance.
        updatedAngle = angle;
        return;
    case RotationSide::Left:
        updatedAngle -= rotationSpeed * deltaTime;
        break;
    case RotationSide::Right:
        updatedAngle += rotationSpeed * deltaTime;
        break;
    }
    // Both ends are the same orientation, so the jump is barely seen. At 25 degrees per second and
    // a 0.02 s frame, 359.8 becomes 360.3 and is set to -360, dropping the 0.3 overshoot.
    if (updatedAngle < -360.0f) updatedAngle = 360.0f;
    if (updatedAngle > 360.0f) updatedAngle = -360.0f;
}

void CrosshairPreset::DrawElementsLayout(float spread) {
    if (Hidden()) return;
    // A zero angle leaves the matrix alone, so a rotation set earlier in the pass still applies.
    if (updatedAngle != 0.0f) engine::Gui::RotateAroundPivot(updatedAngle, screenCenter);
    OnElementsGUI(spread);
}

void CrosshairPreset::DrawElement(const CrosshairElement& element, engine::Rect rect) {
    // A missing texture is the designer's to fix; drawing nothing keeps the log free of one report per frame.
    if (!element.visible || !element.texture) return;
    // `rect` is a copy, so the caller's layout is unchanged; shifting it here moves outline and
    // element together.
    rect.x += element.xPositionOffset;
    rect.y += element.yPositionOffset;
    // Each draw takes its tint directly, so Gui::color, which other components' draws use, is left as it was.
    if (element.outlineAmount > 0.0f) {
        // With an amount of 1, a 3 by 15 rectangle at (10, 20) gets a 5 by 17 outline at (9, 19),
        // and the element drawn on top leaves a one-pixel border.
        const float a = element.outlineAmount;
        engine::Gui::DrawTexture({rect.x - a, rect.y - a, rect.width + 2.0f * a, rect.height + 2.0f * a},
                                 element.texture, element.outlineColor);
    }
    engine::Gui::DrawTexture(rect, element.texture, element.color);
}

void CrosshairPreset::DrawElement(const CrosshairElement& element, float x, float y, float width, float height) {
    DrawElement(element, engine::Rect{x, y, width, height});
}

void CrosshairPreset::DrawElement(const CrosshairElement& element, float x, float y) {
    DrawElement(element, engine::Rect{x, y, element.width, element.height});
}

std::shared_ptr<engine::Texture2D> CrosshairPreset::CreateSquadTexture(const engine::Color& color) {
    return CrosshairUtility::CreateTexture(color);
}

void GunCrosshairPreset::Initialize(engine::Component* value) {
    CrosshairPreset::Initialize(value);
    // Textures already set are kept; each gap gets its own new texture.
    for (CrosshairElement* e : {&upElement, &downElement, &leftElement, &rightElement, &centerPoint})
        if (!e->texture) e->texture = CrosshairUtility::CreateTexture();
}

// The spread is the whole gap between opposite arms, so each moves by half. On 1920 x 1080 with
// spread 40 and 3 by 15 arms, the up arm spans y 505 to 520 and the down arm starts at 560; the
// left arm is 15 by 3 at (925, 538.5).
std::array<engine::Rect, 5> GunCrosshairPreset::Layout(float spread, float w, float h) const {
    const CrosshairElement &up = upElement, &down = downElement, &left = leftElement, &right = rightElement,
                           &centre = centerPoint;
    return {{
        {(w - up.width) / 2.0f, (h - spread) / 2.0f - up.height, up.width, up.height},
        {(w - down.width) / 2.0f, (h + spread) / 2.0f, down.width, down.height},
        {(w - spread) / 2.0f - left.height, (h - left.width) / 2.0f, left.height, left.width},
        {(w + spread) / 2.0f, (h - right.width) / 2.0f, right.height, right.width},
        {(w - centre.width) / 2.0f, (h - centre.height) / 2.0f, centre.width, centre.height},
    }};
}

void GunCrosshairPreset::OnElementsGUI(float spread) {
    const auto rects =
        Layout(spread, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    // Has to keep the order of Layout's rectangles, as the two are paired by index.
    const CrosshairElement* elements[] = {&upElement, &downElement, &leftElement, &rightElement, &centerPoint};
    for (std::size_t i = 0; i < rects.size(); ++i)
        DrawElement(*elements[i], rects[i]);
}

// The spread is added to the full size, so each side moves out by half of it: a 0 by 0 element at
// spread 40 on 1920 x 1080 is 40 by 40 at (940, 520).
engine::Rect ShotgunCrosshairPreset::Layout(float spread, float w, float h) const {
    const float width = element.width + spread, height = element.height + spread;
    return {(w - width) / 2.0f, (h - height) / 2.0f, width, height};
}

void ShotgunCrosshairPreset::OnElementsGUI(float spread) {
    DrawElement(element, Layout(spread, static_cast<float>(engine::Screen::Width()),
                                static_cast<float>(engine::Screen::Height())));
}

void CrosshairPreset::RegisterType() {
    TESS_REGISTER_ENUM(RotationSide, None, Left, Right);
    auto t = TESS_REGISTER_TYPE(CrosshairPreset, engine::NoBase, VeloranFPSRuntime::UIModules::IMGUI::Crosshair);
    TESS_FIELD(t, rotationSide);
    TESS_FIELD(t, angle);
    TESS_FIELD(t, rotationSpeed);
    TESS_FIELD(t, hideState);
}

void GunCrosshairPreset::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GunCrosshairPreset, CrosshairPreset, VeloranFPSRuntime::UIModules::IMGUI::Crosshair);
    TESS_FIELD(t, upElement);
    TESS_FIELD(t, downElement);
    TESS_FIELD(t, leftElement);
    TESS_FIELD(t, rightElement);
    TESS_FIELD(t, centerPoint);
}

void ShotgunCrosshairPreset::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(ShotgunCrosshairPreset, CrosshairPreset, VeloranFPSRuntime::UIModules::IMGUI::Crosshair);
    TESS_FIELD(t, element);
}

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
