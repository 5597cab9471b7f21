/*
 * Stores an element's anchors, pivot, offset and size, and answers geometry questions from the
 * cached layout. The setters check a value, store it and bump the layout generation without
 * computing anything. Readers of laid-out values first call EnsureLayout, which refreshes the
 * whole tree if it is stale, and then read what LayoutPass wrote into computed_. Points travel to
 * canvas units through toCanvas and back through its inverse, with the root's cached scale factor
 * linking those units to screen pixels.
 */
#include "platform/ui/canvas/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/LayoutPass.h"

#include <cmath>

namespace engine {

namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Refuses NaN and infinity because one such value would spread to the rects of everything below.
// An accepted value bumps the generation even when it equals the old one.
bool Assign(const RectTransform& rt, const char* field, Vector2& slot, Vector2 value) {
    if (!Finite(value)) {
        Log::Error("RectTransform on '{0}': {1} {2} is not finite; it stays {3}.", rt.GetGameObject().GetName(), field,
                   value, slot);
        return false;
    }
    slot = value;
    detail::BumpLayoutGeneration();
    return true;
}

} // namespace

bool RectTransform::SetAnchorMin(Vector2 anchor) {
    return Assign(*this, "anchorMin", anchorMin_, anchor);
}
bool RectTransform::SetAnchorMax(Vector2 anchor) {
    return Assign(*this, "anchorMax", anchorMax_, anchor);
}
bool RectTransform::SetPivot(Vector2 pivot) {
    return Assign(*this, "pivot", pivot_, pivot);
}
bool RectTransform::SetAnchoredPosition(Vector2 position) {
    return Assign(*this, "anchoredPosition", anchoredPosition_, position);
}
bool RectTransform::SetSizeDelta(Vector2 delta) {
    return Assign(*this, "sizeDelta", sizeDelta_, delta);
}

// A parent without a RectTransform counts as size 0, so sizeDelta becomes the size itself. With
// anchors 0.25 and 0.75 in a parent 200 wide, asking for 120 stores 120 - 100 = 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    // size = span * parentSize + sizeDelta along the axis, so only the parent's laid-out size is needed.
    EnsureLayout();
    float parentSize = 0.0f;
    if (const Transform* p = GetTransform().GetParent())
        if (const RectTransform* prt = p->GetGameObject().GetComponent<RectTransform>())
            parentSize = a == 0 ? prt->GetLocalRect().width : prt->GetLocalRect().height;
    Vector2 delta = sizeDelta_;
    const float span = a == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (a == 0 ? delta.x : delta.y) = size - span * parentSize;
    // Going through the setter keeps the finite check and the generation bump; the copy carries
    // the other axis over unchanged.
    SetSizeDelta(delta);
}

Vector2 RectTransform::GetScale() const {
    const Vector3& s = GetTransform().GetLocalScale();
    return {s.x, s.y};
}

float RectTransform::GetRotation() const {
    return GetTransform().GetLocalEulerAngles().z;
}

// Returns the root so that callers can read its rootCache_, where the scale factor and the
// screen-space flag are kept.
const RectTransform& RectTransform::EnsureLayout() const {
    const RectTransform& root = LayoutPass::RootOf(*this);
    LayoutPass::Ensure(root);
    return root;
}

// The position is in the parent's pivot-centred frame, or starts at 0 for a screen-space root.
// GetLocalRect differs in having this element's own pivot as origin.
Rect RectTransform::GetRect() const {
    EnsureLayout();
    return {computed_.min[0], computed_.min[1], computed_.size[0], computed_.size[1]};
}

Rect RectTransform::GetLocalRect() const {
    EnsureLayout();
    const float w = computed_.size[0];
    const float h = computed_.size[1];
    return {-w * pivot_.x, -h * pivot_.y, w, h};
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    EnsureLayout();
    return computed_.toCanvas.Apply(local);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const RectTransform& root = EnsureLayout();
    const Rect r = GetLocalRect();
    // The order is lower left, upper left, upper right, lower right in the element's own frame.
    const Vector2 local[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = computed_.toCanvas.Apply(local[i]);
        // Screen-space corners come out in pixels with z 0, while others pass through the root's
        // Transform into the world.
        if (root.rootCache_.screenSpace) {
            const float s = root.rootCache_.scaleFactor;
            out[static_cast<std::size_t>(i)] = {p.x * s, p.y * s, 0.0f};
        } else {
            out[static_cast<std::size_t>(i)] = root.GetTransform().TransformPoint({p.x, p.y, 0.0f});
        }
    }
    return out;
}

std::optional<Vector2> RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    EnsureLayout();
    const std::optional<Affine2D> inv = computed_.toCanvas.Inverse();
    // An element scaled to zero on an axis has no inverse, so no local point can be given.
    if (!inv) return std::nullopt;
    return inv->Apply(canvasPoint);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPixel) const {
    const RectTransform& root = EnsureLayout();
    if (!root.rootCache_.screenSpace) return std::nullopt;
    const std::optional<Affine2D> inv = computed_.toCanvas.Inverse();
    if (!inv) return std::nullopt;
    // The point is brought to canvas units before the inverse map applies. Run stores only
    // positive factors, so the division is defined.
    return inv->Apply(screenPixel / root.rootCache_.scaleFactor);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPixel) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPixel);
    // Testing in local space makes the hit follow the element's rotation and scale; a point that
    // cannot be mapped counts as outside.
    return local && GetLocalRect().Contains(*local);
}

// Gives the outermost canvas of the chain, not the nearest, or null when the tree has none. It
// needs no layout pass.
Canvas* RectTransform::GetCanvas() const {
    const RectTransform& root = LayoutPass::RootOf(*this);
    return root.GetComponent<Canvas>();
}

int RectTransform::GetSiblingIndex() const {
    return GetTransform().GetSiblingIndex();
}

void RectTransform::MarkLayoutDirty() {
    detail::BumpLayoutGeneration();
}

void RectTransform::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RectTransform, Component, Engine::UI);
    detail::Property(t, "anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin, "finite numbers");
    detail::Property(t, "anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax, "finite numbers");
    detail::Property(t, "anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition,
                     "finite numbers");
    detail::Property(t, "sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta, "finite numbers");
    detail::Property(t, "pivot", &RectTransform::GetPivot, &RectTransform::SetPivot, "finite numbers");
}

} // namespace engine
