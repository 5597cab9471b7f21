#pragma once
// The root of a tree of UI elements: how it is placed (over the screen, in front of a camera, or in the world) and
// where it sorts among the other canvases.
//
// A canvas sits on an object with a RectTransform. Only the topmost canvas of a tree counts: a Canvas below another
// one is laid out, drawn and hit-tested as part of the outer canvas. Screen-space canvases fill the UIScreen,
// scaled by a CanvasScaler on the same object when there is one; world-space canvases take their size from their
// RectTransform and their pose from their Transform.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay, ///< drawn over everything, in screen pixels
    ScreenSpaceCamera,  ///< in front of `worldCamera`; laid out and hit-tested in screen pixels like an overlay
    WorldSpace,         ///< a surface in the world, placed by the canvas object's Transform (not hit-tested yet)
};

class Canvas : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Canvases with a higher order are drawn later (on top) and hit-tested first.
    int sortingOrder = 0;
    /// The object of the camera a ScreenSpaceCamera canvas is drawn with; cameras are read by the window layer.
    Handle<GameObject> worldCamera;

    /// How the canvas is placed.
    RenderMode GetRenderMode() const { return renderMode_; }
    /// Changes how the canvas is placed; re-lays it out.
    void SetRenderMode(RenderMode mode);

    /// Canvas units to screen pixels: the CanvasScaler's factor for screen-space canvases, 1 in world space.
    float GetScaleFactor() const;
    /// The size of the canvas in canvas units: the screen divided by the scale factor in screen space, the
    /// RectTransform's size in world space.
    Vector2 GetSize() const;
    /// True for the topmost canvas of its tree (the one that lays the tree out).
    bool IsRootCanvas() const;

    /// Warns when the object has no RectTransform.
    void Awake() override;
    /// Switching the canvas on or off re-lays it out.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
};

} // namespace engine
