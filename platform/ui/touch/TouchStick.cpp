/*
 * Turns one pointer's distance from where it went down into two axis values and a knob position.
 * Press, drag and release all go through Deflect, so the axes, value_ and the knob change
 * together.
 */
#include "platform/ui/touch/TouchStick.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/ui/canvas/RectTransform.h"

namespace engine {

namespace {
constexpr int kNoPointer = -2;
}

void TouchStick::OnPointerDown(const PointerEventData& data) {
    if (pointer_ != kNoPointer) return; // one finger works the stick at a time
    pointer_ = data.pointerId;
    centre_ = data.position;
    // Home is read before Deflect moves the knob, and letting go puts the knob back there for the
    // next press to read.
    if (RectTransform* k = knob.Get()) knobHome_ = k->GetAnchoredPosition();
    Deflect(Vector2::Zero());
}

void TouchStick::OnDrag(const PointerEventData& data) {
    if (data.pointerId != pointer_) return;
    Deflect(data.position - centre_);
}

void TouchStick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == pointer_) Release();
}

void TouchStick::Deflect(Vector2 offset) {
    // A radius of zero or less counts as 1, which avoids a division by zero.
    const float r = radius > 0.0f ? radius : 1.0f;
    Vector2 v = offset / r;
    // With radius 50, an offset of (90, 120) gives (1.8, 2.4), cut to (0.6, 0.8); the knob then
    // sits 50 from home.
    if (v.SqrMagnitude() > 1.0f) v = v.Normalized();
    value_ = v;
    Layer().SetAxis(horizontalAxis, v.x);
    Layer().SetAxis(verticalAxis, v.y);
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(knobHome_ + v * r);
}

void TouchStick::Release() {
    // Without a press there is nothing to undo, and knobHome_ may not have been read yet.
    if (pointer_ == kNoPointer) return;
    Deflect(Vector2::Zero());
    pointer_ = kNoPointer;
}

void TouchStick::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TouchStick, TouchControl, engine);
    TESS_FIELD(t, horizontalAxis);
    TESS_FIELD(t, verticalAxis);
    TESS_FIELD(t, radius);
    TESS_FIELD(t, knob);
}

} // namespace engine
