#pragma once
// The immediate-mode crosshair's drawing, chosen in designer data: a preset lays out its elements around the screen
// centre for a spread, turned by its rotation, and hides while the controller is in one of its hide states.
//
// The angle advances in Advance, once per frame; DrawElementsLayout only draws, so several GUI passes in one frame
// draw the same picture.

#include "weapons/Crosshair/Immediate/CrosshairElement.h"

#include "player/Controller/ControllerInterfaces.h"

#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

#include <array>
#include <memory>

namespace engine {
class Component;
}

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

enum class RotationSide : std::int32_t { None = 0, Left = 1, Right = 2 };

class ICrosshairPreset {
public:
    virtual ~ICrosshairPreset() = default;
    virtual void DrawElementsLayout(float spread) = 0;
};

class CrosshairPreset : public ICrosshairPreset {
public:
    RotationSide rotationSide = RotationSide::None;
    float angle = 0.0f;          ///< degrees, used with RotationSide::None
    float rotationSpeed = 25.0f; ///< degrees per second
    /// ControllerState flags during which nothing is drawn; 0 never hides.
    SystemModules::ControllerModules::ControllerState hideState{};

    /// The hide check, the rotation about the screen centre (which stays set for what the same GUI pass draws
    /// next), then OnElementsGUI.
    void DrawElementsLayout(float spread) override;
    /// Keeps the controller (an IControllerState, or null) and takes the screen centre, the first time only.
    virtual void Initialize(engine::Component* controller);
    /// One frame of rotation: None holds `angle`; Left and Right turn by rotationSpeed, wrapping past +-360.
    void Advance(float deltaTime);

    SystemModules::ControllerModules::ControllerState GetHideState() const { return hideState; }
    void SetHideState(SystemModules::ControllerModules::ControllerState value) { hideState = value; }
    SystemModules::ControllerModules::IControllerState* GetController() const;
    float GetUpdatedAngle() const { return updatedAngle; }
    engine::Vector2 GetScreenCenter() const { return screenCenter; }

    /// Draws `element` over `rect` moved by the element's offsets: its outline first, then the element.
    static void DrawElement(const CrosshairElement& element, engine::Rect rect);
    static void DrawElement(const CrosshairElement& element, float x, float y, float width, float height);
    /// At (x, y) with the element's own size.
    static void DrawElement(const CrosshairElement& element, float x, float y);
    /// A new 1 x 1 texture of `color`.
    static std::shared_ptr<engine::Texture2D> CreateSquadTexture(const engine::Color& color);

    static void RegisterType();

protected:
    virtual void OnElementsGUI(float spread) = 0;
    bool Hidden() const;

    engine::Handle<engine::Component> controller;
    engine::Vector2 screenCenter;
    float updatedAngle = 0.0f;
    bool initialized = false;
};

/// Four arms and a centre dot; the left and right arms use their element's width and height swapped.
class GunCrosshairPreset : public CrosshairPreset {
public:
    CrosshairElement upElement{nullptr, 3.0f, 15.0f};
    CrosshairElement downElement{nullptr, 3.0f, 15.0f};
    CrosshairElement leftElement{nullptr, 3.0f, 15.0f};
    CrosshairElement rightElement{nullptr, 3.0f, 15.0f};
    CrosshairElement centerPoint{nullptr, 2.0f, 2.0f};

    /// Also gives every element without a texture a white one.
    void Initialize(engine::Component* controller) override;

    /// The rectangles drawn for `spread` on a W x H screen, before the elements' offsets: up, down, left, right,
    /// centre.
    std::array<engine::Rect, 5> Layout(float spread, float screenWidth, float screenHeight) const;

    static void RegisterType();

protected:
    void OnElementsGUI(float spread) override;
};

/// One square that grows with the spread; its texture is the designer's.
class ShotgunCrosshairPreset : public CrosshairPreset {
public:
    CrosshairElement element{nullptr, 0.0f, 0.0f};

    /// The rectangle drawn for `spread`, before the element's offsets.
    engine::Rect Layout(float spread, float screenWidth, float screenHeight) const;

    static void RegisterType();

protected:
    void OnElementsGUI(float spread) override;
};

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
