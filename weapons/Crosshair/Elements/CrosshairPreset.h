#pragma once
// The UI-element crosshair's drawing, chosen in designer data: a preset moves or resizes UI rectangles that the
// scene holds, or fades their images, and hides them while the controller is in one of its hide states.

#include "player/Controller/ControllerInterfaces.h"

#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

namespace engine {
class Component;
class Image;
class RectTransform;
} // namespace engine

namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair {

class ICrosshairPreset {
public:
    virtual ~ICrosshairPreset() = default;
    virtual void DrawElements(float spread, bool isFade) = 0;
};

class CrosshairPreset : public ICrosshairPreset {
public:
    /// ControllerState flags during which the preset is invisible; 0 never hides.
    SystemModules::ControllerModules::ControllerState hideState{};

    /// Invisible while the controller has a hide state; else visible, then OnElementsUIFade(spread) when `isFade`,
    /// OnElementsUI(spread) otherwise.
    void DrawElements(float spread, bool isFade) override;
    /// Keeps the controller (an IControllerState, or null).
    virtual void Initialize(engine::Component* controller);
    virtual void OnElementsUI(float spread) = 0;
    /// Uses `fade` as the elements' opacity.
    virtual void OnElementsUIFade(float fade) = 0;
    virtual void SetVisibility(bool visible) = 0;

    SystemModules::ControllerModules::ControllerState GetHideState() const { return hideState; }
    void SetHideState(SystemModules::ControllerModules::ControllerState value) { hideState = value; }
    SystemModules::ControllerModules::IControllerState* GetController() const;

    static void RegisterType();

protected:
    engine::Handle<engine::Component> controller;
};

/// Four arms pushed out from where they were placed by the spread.
class GunCrosshairPreset : public CrosshairPreset {
public:
    engine::Handle<engine::RectTransform> upElement;
    engine::Handle<engine::RectTransform> downElement;
    engine::Handle<engine::RectTransform> leftElement;
    engine::Handle<engine::RectTransform> rightElement;

    /// Records each arm's anchored position and its image.
    void Initialize(engine::Component* controller) override;
    void OnElementsUI(float spread) override;
    void OnElementsUIFade(float fade) override;
    void SetVisibility(bool visible) override;

    static void RegisterType();

private:
    engine::Vector2 originalPositionUpElement, originalPositionDownElement, originalPositionLeftElement,
        originalPositionRightElement;
    engine::Handle<engine::Image> imageUpElement, imageDownElement, imageLeftElement, imageRightElement;
};

/// One rectangle grown by the spread from the size it was placed with.
class ShotgunCrosshairPreset : public CrosshairPreset {
public:
    engine::Handle<engine::RectTransform> element;

    /// Records the element's size.
    void Initialize(engine::Component* controller) override;
    void OnElementsUI(float spread) override;
    /// Uses `fade` as the opacity of the element's image, as the gun preset does.
    void OnElementsUIFade(float fade) override;
    void SetVisibility(bool visible) override;

    static void RegisterType();

private:
    engine::Vector2 originalSizeDelta;
};

} // namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair
