#pragma once
// The 2D placement of a UI element inside its parent's rectangle, beside the object's (3D) Transform.
//
// Each axis is placed the same way. The anchors pick two points of the parent's rectangle (0 its left or bottom
// edge, 1 its right or top edge); the element's size is the distance between them plus sizeDelta; its pivot
// (0..1 of its own size) sits at the point the pivot picks between the anchors, moved by anchoredPosition.
// Rotation (about Z, in degrees, counter-clockwise) and scale (X and Y) come from the Transform and turn the
// element about its pivot. The Transform's position is not used: anchoredPosition is the element's position.
//
// Layout runs from the root of the tree down (the topmost Canvas, or the topmost RectTransform when there is no
// canvas), applying safe areas, content size fitters and layout groups on the way, and is cached until something
// that feeds it changes: any setter here or on a layout component, the screen, or the Transform's scale, rotation,
// children, order or active flags. Reading any result brings the cache up to date first.

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/canvas/Affine2D.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// An axis of the rectangle; the values index Vector2 components.
    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// Lower-left anchor, as fractions of the parent's size.
    Vector2 GetAnchorMin() const { return anchorMin_; }
    /// False, with an error naming the value, when not finite.
    bool SetAnchorMin(Vector2 anchor);
    /// Upper-right anchor, as fractions of the parent's size.
    Vector2 GetAnchorMax() const { return anchorMax_; }
    /// False, with an error naming the value, when not finite.
    bool SetAnchorMax(Vector2 anchor);
    /// Both anchors at once.
    bool SetAnchors(Vector2 min, Vector2 max) { return SetAnchorMin(min) && SetAnchorMax(max); }
    /// The point the element turns and scales about, as fractions of its own size.
    Vector2 GetPivot() const { return pivot_; }
    /// False, with an error naming the value, when not finite.
    bool SetPivot(Vector2 pivot);
    /// Offset of the pivot from its anchor point, in the parent's units.
    Vector2 GetAnchoredPosition() const { return anchoredPosition_; }
    /// False, with an error naming the value, when not finite.
    bool SetAnchoredPosition(Vector2 position);
    /// Size minus the distance between the anchors, in the parent's units.
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    /// False, with an error naming the value, when not finite.
    bool SetSizeDelta(Vector2 delta);
    /// Sets sizeDelta on one axis so that the element is `size` units across with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Scale (X, Y) from the Transform.
    Vector2 GetScale() const;
    /// Rotation about Z from the Transform, degrees counter-clockwise.
    float GetRotation() const;

    /// The element's rectangle in its parent's frame (origin at the parent's pivot), before its own rotation
    /// and scale. For the root of a screen-space canvas: (0, 0) to the canvas size, in canvas units.
    Rect GetRect() const;
    /// The element's rectangle in its own frame (origin at its pivot).
    Rect GetLocalRect() const;
    /// The element's size in its own units.
    Vector2 GetSize() const { return GetLocalRect().Size(); }
    /// The four corners, clockwise from the bottom-left: in screen pixels (origin bottom-left, z 0) under a
    /// screen-space canvas, in world space under a world-space canvas or without a canvas.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Maps a point of the element's own frame to canvas units (origin at the canvas's bottom-left in screen
    /// space, at the root's parent frame otherwise).
    Vector2 LocalToCanvas(Vector2 local) const;
    /// Maps a point in canvas units into the element's own frame; nothing when it has a zero scale.
    std::optional<Vector2> CanvasToLocal(Vector2 canvasPoint) const;
    /// Maps a screen pixel into the element's own frame; nothing when the element is not under a screen-space
    /// canvas or has a zero scale.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPixel) const;
    /// True when the screen pixel falls inside the element's rectangle (with its rotation and scale).
    bool ContainsScreenPoint(Vector2 screenPixel) const;

    /// The topmost canvas this element belongs to, or nullptr.
    Canvas* GetCanvas() const;
    /// Order among the parent's children (later siblings draw on top), from the Transform.
    int GetSiblingIndex() const;

    /// Marks every cached layout stale. The setters do this; call it after changing something the layout
    /// cannot see change, such as a FontMetrics measure.
    static void MarkLayoutDirty();

private:
    friend class LayoutPass;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    // Results of the last layout pass that reached this element (LayoutPass writes them).
    struct Computed {
        float min[2] = {0.0f, 0.0f}; // rect minimum in the parent's frame
        float size[2] = {0.0f, 0.0f};
        float pivotPos[2] = {0.0f, 0.0f}; // pivot in the parent's frame
        float layoutMin[2] = {0.0f, 0.0f};
        float layoutPreferred[2] = {0.0f, 0.0f};
        float layoutFlexible[2] = {0.0f, 0.0f};
        Affine2D toCanvas;
        std::uint64_t pass = 0;
    };
    mutable Computed computed_;
    // Kept on the root of a tree only: what the cached layout of the whole tree was computed from.
    struct RootCache {
        std::uint64_t generation = 0;
        std::uint64_t signature = 0;
        std::uint64_t pass = 0;
        bool screenSpace = false;
        float scaleFactor = 1.0f;
    };
    mutable RootCache rootCache_;

    const RectTransform& EnsureLayout() const;
};

} // namespace engine
