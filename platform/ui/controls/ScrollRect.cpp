/*
 * Scrolls content by changing its anchoredPosition, with the distances measured in the viewport's
 * own frame. Dragging, coasting and the idle check in Update pass a wished move to MoveContent,
 * which measures with ComputeBounds and corrects with ClampOffset; SetNormalizedPosition places
 * the content directly. While a drag lasts, Update works out a velocity from how far the content
 * moved since the last frame, and with inertia on it coasts on that velocity afterwards.
 */
#include "platform/ui/controls/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UITypes.h"

#include <optional>

namespace engine {

namespace {

// In these helpers axis 0 is x and any other value is y, so one loop serves both directions.
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& Slot(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float MinOf(const Rect& r, int axis) {
    return axis == 0 ? r.XMin() : r.YMin();
}
float MaxOf(const Rect& r, int axis) {
    return axis == 0 ? r.XMax() : r.YMax();
}
float SizeOf(const Rect& r, int axis) {
    return MaxOf(r, axis) - MinOf(r, axis);
}

} // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

// Takes all four corners through canvas units into the viewport's frame and boxes them in, since
// rotated content needs more than two corners. Gives nothing without a content or viewport, or
// when the viewport has a zero scale.
std::optional<ScrollRect::Bounds> ScrollRect::ComputeBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = GetViewport();
    if (!content || !view) return std::nullopt;
    Bounds out;
    out.view = view->GetLocalRect();
    const Rect c = content->GetLocalRect();
    const Vector2 corners[4] = {{c.XMin(), c.YMin()}, {c.XMin(), c.YMax()}, {c.XMax(), c.YMax()}, {c.XMax(), c.YMin()}};
    Vector2 lo(Mathf::Infinity, Mathf::Infinity);
    Vector2 hi(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector2& corner : corners) {
        const std::optional<Vector2> p = view->CanvasToLocal(content->LocalToCanvas(corner));
        if (!p) return std::nullopt;
        lo = Vector2::Min(lo, *p);
        hi = Vector2::Max(hi, *p);
    }
    out.content = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return out;
}

// Returns the correction to add to delta. With a view of 0..100 and content of -50..150, a delta
// of 70 would put the content at 20..220, so the correction is -20 and its edge stops at 0.
// Content smaller than the view is placed by its pivot instead: 40 units with pivot 0.5 go to
// 30..70 whatever the delta.
Vector2 ScrollRect::ClampOffset(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const RectTransform* content = content_.Get();
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = MinOf(b.content, axis) + Along(delta, axis);
        const float cMax = MaxOf(b.content, axis) + Along(delta, axis);
        const float vMin = MinOf(b.view, axis);
        const float vMax = MaxOf(b.view, axis);
        const float cSize = cMax - cMin;
        const float vSize = vMax - vMin;
        if (cSize < vSize) {
            const float pivot = content ? Along(content->GetPivot(), axis) : 0.0f;
            Slot(offset, axis) = vMin + (vSize - cSize) * pivot - cMin;
        } else if (cMin > vMin) {
            Slot(offset, axis) = vMin - cMin;
        } else if (cMax < vMax) {
            Slot(offset, axis) = vMax - cMax;
        }
    }
    return offset;
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = content_.Get();
    const std::optional<Bounds> bounds = ComputeBounds();
    if (!content || !bounds) return {};
    const Bounds& b = *bounds;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    Vector2 offset = ClampOffset(b, delta);
    // Rounding leaves offsets of a few millionths on content that already fits; moving it for those would
    // re-lay the canvas out every frame.
    constexpr float kTiny = 1e-4f;
    // A switched-off axis loses its correction as well as its delta, so it is left where it is.
    if (!horizontal || Mathf::Abs(offset.x) < kTiny) offset.x = 0.0f;
    if (!vertical || Mathf::Abs(offset.y) < kTiny) offset.y = 0.0f;
    const Vector2 move = delta + offset;
    if (Mathf::Abs(move.x) >= kTiny || Mathf::Abs(move.y) >= kTiny)
        content->SetAnchoredPosition(content->GetAnchoredPosition() + move);
    // Update reads a non-zero value as an edge hit.
    return offset;
}

float ScrollRect::Hidden(const Bounds& b, int axis) {
    return SizeOf(b.content, axis) - SizeOf(b.view, axis);
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    Vector2 out;
    const std::optional<Bounds> bounds = ComputeBounds();
    if (!bounds) return out;
    const Bounds& b = *bounds;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Hidden(b, axis);
        // View 0..100 and content -50..150 hide 100 units and give 0.5; 0 is the left or bottom
        // end, 1 the right or top. An axis with nothing hidden reads 0.
        if (hidden > 0.0f) Slot(out, axis) = (MinOf(b.view, axis) - MinOf(b.content, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    const std::optional<Bounds> bounds = ComputeBounds();
    if (!content || !bounds) return;
    const Bounds& b = *bounds;
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Hidden(b, axis);
        if (hidden > 0.0f) {
            // The inverse of GetNormalizedPosition: 0.25 with 100 units hidden puts the content's
            // minimum 25 below the view's.
            const float targetMin = MinOf(b.view, axis) - Mathf::Clamp01(Along(position, axis)) * hidden;
            Slot(delta, axis) = targetMin - MinOf(b.content, axis);
        }
    }
    content->SetAnchoredPosition(content->GetAnchoredPosition() + delta);
    // Keeps this jump from being measured as drag speed by the next Update.
    previousPosition_ = content->GetAnchoredPosition();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    const RectTransform* view = GetViewport();
    RectTransform* content = content_.Get();
    if (data.button != PointerButton::Left || !view || !content) return;
    // From where the button went down, so the content stays under the pointer despite the drag threshold.
    const std::optional<Vector2> local = view->ScreenToLocal(data.pressPosition);
    if (!local) return;
    dragging_ = true;
    pointerStart_ = *local;
    contentStart_ = content->GetAnchoredPosition();
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const RectTransform* view = GetViewport();
    RectTransform* content = content_.Get();
    if (!dragging_ || data.button != PointerButton::Left || !view || !content) return;
    const std::optional<Vector2> local = view->ScreenToLocal(data.position);
    if (!local) return;
    // Measured from the start of the drag, not from the last event, so a pointer that overshoots
    // an edge has to come back by that much before the content moves again.
    const Vector2 target = contentStart_ + (*local - pointerStart_);
    MoveContent(target - content->GetAnchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    if (data.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

void ScrollRect::Update() {
    RectTransform* content = content_.Get();
    const float dt = Time::UnscaledDeltaTime();
    // A zero dt would divide by zero in the velocity below.
    if (!content || dt <= 0.0f) return;
    const Vector2 position = content->GetAnchoredPosition();
    if (!hasPrevious_) {
        previousPosition_ = position;
        hasPrevious_ = true;
    }
    if (dragging_) {
        // Smoothed over about a tenth of a second, so one jerky frame does not decide the throw.
        const Vector2 measured = (position - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, half a second leaves 0.5.
        velocity_ *= Mathf::Pow(Mathf::Clamp01(decelerationRate), dt);
        // Decay alone need not reach zero; the cut-off at one unit per second ends the coast and
        // lets the idle branch take over.
        if (Mathf::Abs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
        if (Mathf::Abs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
        const Vector2 offset = MoveContent(velocity_ * dt);
        // Hitting an edge stops the coast along that axis.
        if (offset.x != 0.0f) velocity_.x = 0.0f;
        if (offset.y != 0.0f) velocity_.y = 0.0f;
    } else {
        velocity_ = Vector2::Zero();
        MoveContent(Vector2::Zero()); // content that changed size is brought back inside
    }
    previousPosition_ = content->GetAnchoredPosition();
}

// Only settings are registered; drag state and velocity stay run-time values.
void ScrollRect::RegisterType() {
    TESS_REGISTER_ENUM(MovementType, Unrestricted, Clamped);
    auto t = TESS_REGISTER_TYPE(ScrollRect, Behaviour, Engine::UI);
    t.Field("content", &ScrollRect::content_);
    t.Field("viewport", &ScrollRect::viewport_);
    TESS_FIELD(t, horizontal);
    TESS_FIELD(t, vertical);
    TESS_FIELD(t, movementType);
    TESS_FIELD(t, inertia);
    TESS_FIELD(t, decelerationRate);
}

} // namespace engine
