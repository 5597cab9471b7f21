/*
 * Shows one spread number on the scene's UI elements. DrawElements first checks the controller
 * against the hide state, then either passes the number to OnElementsUI as an offset or growth, or
 * to OnElementsUIFade as an alpha. Initialize records the resting layout that the offsets are
 * added to, so it has to run before the first draw.
 */
#include "weapons/Crosshair/Elements/CrosshairPreset.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair {

using SystemModules::ControllerModules::ControllerState;
using SystemModules::ControllerModules::IControllerState;

namespace {

// This helper and the two below accept null, so a preset may leave elements unset.
void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

void SetActive(engine::RectTransform* rect, bool active) {
    if (rect) rect->GetGameObject().SetActive(active);
}

void Place(engine::RectTransform* rect, engine::Vector2 position) {
    if (rect) rect->SetAnchoredPosition(position);
}

} // namespace

IControllerState* CrosshairPreset::GetController() const {
    return dynamic_cast<IControllerState*>(controller.Get());
}

void CrosshairPreset::Initialize(engine::Component* value) {
    controller = value;
}

void CrosshairPreset::DrawElements(float spread, bool isFade) {
    // Disabled as hideState means the preset is never hidden by state, and neither is one without
    // a controller.
    if (const IControllerState* state = GetController();
        state && hideState != ControllerState::Disabled && state->HasState(hideState)) {
        SetVisibility(false);
        return;
    }
    SetVisibility(true);
    if (isFade)
        OnElementsUIFade(spread);
    else
        OnElementsUI(spread);
}

void GunCrosshairPreset::Initialize(engine::Component* value) {
    CrosshairPreset::Initialize(value);
    const auto record = [](const engine::Handle<engine::RectTransform>& rect, engine::Vector2& position,
                           engine::Handle<engine::Image>& image) {
        if (!rect) return;
        // Taken from the live layout, so a second call after drawing would record moved positions
        // as the resting ones.
        position = rect->GetAnchoredPosition();
        image = rect->GetGameObject().GetComponent<engine::Image>();
    };
    record(upElement, originalPositionUpElement, imageUpElement);
    record(downElement, originalPositionDownElement, imageDownElement);
    record(leftElement, originalPositionLeftElement, imageLeftElement);
    record(rightElement, originalPositionRightElement, imageRightElement);
}

// Adds the spread to the recorded position, not the current one, so frames do not accumulate. An
// up element resting at (0, 10) goes to (0, 40) at spread 30, and back to (0, 10) at spread 0.
void GunCrosshairPreset::OnElementsUI(float spread) {
    Place(upElement.Get(), originalPositionUpElement + engine::Vector2{0.0f, spread});
    Place(downElement.Get(), originalPositionDownElement + engine::Vector2{0.0f, -spread});
    Place(leftElement.Get(), originalPositionLeftElement + engine::Vector2{-spread, 0.0f});
    Place(rightElement.Get(), originalPositionRightElement + engine::Vector2{spread, 0.0f});
}

// Changes the alpha alone; the elements stay where they were last placed.
void GunCrosshairPreset::OnElementsUIFade(float fade) {
    for (const auto* image : {&imageUpElement, &imageDownElement, &imageLeftElement, &imageRightElement})
        SetAlpha(image->Get(), fade);
}

void GunCrosshairPreset::SetVisibility(bool visible) {
    for (const auto* rect : {&upElement, &downElement, &leftElement, &rightElement})
        SetActive(rect->Get(), visible);
}

void ShotgunCrosshairPreset::Initialize(engine::Component* value) {
    CrosshairPreset::Initialize(value);
    if (element) originalSizeDelta = element->GetSizeDelta();
}

void ShotgunCrosshairPreset::OnElementsUI(float spread) {
    // Grows from the recorded size: 100 x 100 at spread 30 becomes 130 x 130, and stays so while
    // the spread is 30.
    if (element) element->SetSizeDelta(originalSizeDelta + engine::Vector2{spread, spread});
}

void ShotgunCrosshairPreset::OnElementsUIFade(float fade) {
    // The image is looked up at each draw, where the gun preset keeps the ones found in
    // Initialize.
    if (element) SetAlpha(element->GetGameObject().GetComponent<engine::Image>(), fade);
}

void ShotgunCrosshairPreset::SetVisibility(bool visible) {
    SetActive(element.Get(), visible);
}

void CrosshairPreset::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CrosshairPreset, engine::NoBase, VeloranFPSRuntime::UIModules::UIElements::Crosshair);
    TESS_FIELD(t, hideState);
}

void GunCrosshairPreset::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(GunCrosshairPreset, CrosshairPreset, VeloranFPSRuntime::UIModules::UIElements::Crosshair);
    // Only the elements are registered; their resting positions and images are worked out in
    // Initialize.
    TESS_FIELD(t, upElement);
    TESS_FIELD(t, downElement);
    TESS_FIELD(t, leftElement);
    TESS_FIELD(t, rightElement);
}

void ShotgunCrosshairPreset::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ShotgunCrosshairPreset, CrosshairPreset,
                                VeloranFPSRuntime::UIModules::UIElements::Crosshair);
    TESS_FIELD(t, element);
}

} // namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair
