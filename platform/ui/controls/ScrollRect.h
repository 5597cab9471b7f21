#pragma once
// Scrolls a content rectangle inside a viewport: dragged by the pointer, coasting afterwards with a velocity that
// decays, and (Clamped) never showing empty space past the content's edges. Content smaller than the viewport is
// held where its pivot puts it inside the viewport. The content is expected to be a child of the viewport with
// no rotation; its anchoredPosition is what scrolling changes. Runs on unscaled time, so menus scroll while the
// game is paused.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/events/PointerHandlers.h"

#include <optional>

namespace engine {

enum class MovementType {
    Unrestricted, ///< the content may be moved anywhere
    Clamped       ///< the content always covers the viewport (or, when smaller, stays inside it)
};

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Whether the content moves along X / Y.
    bool horizontal = true;
    /// See horizontal.
    bool vertical = true;
    /// Whether the content may leave the viewport uncovered.
    MovementType movementType = MovementType::Clamped;
    /// Whether the content coasts after a drag.
    bool inertia = true;
    /// Fraction of the velocity left after one second of coasting, 0..1.
    float decelerationRate = 0.135f;

    /// What scrolls; nullptr for nothing.
    RectTransform* GetContent() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// The visible area; by default the ScrollRect's own RectTransform.
    RectTransform* GetViewport() const;
    /// nullptr restores the default (the ScrollRect's own RectTransform).
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    /// Content speed in the viewport's units per second.
    Vector2 GetVelocity() const { return velocity_; }
    /// Throws the content at `velocity` (viewport units per second); it then coasts.
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    /// Stops any coasting.
    void StopMovement() { velocity_ = Vector2::Zero(); }
    /// True while the pointer drags the content.
    bool IsDragging() const { return dragging_; }

    /// Scroll position per axis: 0 at the left / bottom end, 1 at the right / top end; 0 on an axis where the
    /// content is not larger than the viewport.
    Vector2 GetNormalizedPosition() const;
    /// Moves the content to a scroll position (each axis limited to 0..1); axes with nothing to scroll stay.
    void SetNormalizedPosition(Vector2 position);

    /// Coasts and keeps the content clamped, on unscaled time.
    void Update() override;
    /// Dragging with the left button moves the content along the enabled axes.
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    /// Stops a drag and any coasting.
    void OnDisable() override;

private:
    struct Bounds {
        Rect view;
        Rect content; // in the viewport's frame
    };
    /// The viewport and the content in the viewport's frame; nothing without both.
    std::optional<Bounds> ComputeBounds() const;
    /// How much of the content along `axis` does not fit the viewport (negative when it is smaller).
    static float Hidden(const Bounds& b, int axis);
    /// What to add to a content move of `delta` so that the Clamped rule holds (zero when Unrestricted).
    Vector2 ClampOffset(const Bounds& b, Vector2 delta) const;
    /// Moves the content by `delta` (only along the enabled axes), clamped; returns the offset the clamp added.
    Vector2 MoveContent(Vector2 delta);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
};

} // namespace engine
