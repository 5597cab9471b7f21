/*
 * Sums one pointer's drag over a frame and writes it to two axes in LateUpdate. The first pointer
 * down owns the area until it lifts; drags by others are ignored.
 */
#include "platform/ui/touch/TouchLookArea.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace engine {

namespace {
// Must match the initial value of pointer_ in the header, or the first press would not be taken.
constexpr int kNoPointer = -2;
}

void TouchLookArea::OnPointerDown(const PointerEventData& data) {
    if (pointer_ == kNoPointer) pointer_ = data.pointerId;
}

void TouchLookArea::OnDrag(const PointerEventData& data) {
    if (data.pointerId == pointer_) motion_ += data.delta;
}

void TouchLookArea::OnPointerUp(const PointerEventData& data) {
    // The motion is kept, so a drag that ends within the frame still counts.
    if (data.pointerId == pointer_) pointer_ = kNoPointer;
}

void TouchLookArea::LateUpdate() {
    // Zero is written once after motion, so a still finger does not keep turning and other writers are left alone.
    if (motion_.SqrMagnitude() == 0.0f && !wrote_) return;
    Layer().SetAxis(horizontalAxis, motion_.x * sensitivity);
    Layer().SetAxis(verticalAxis, motion_.y * sensitivity);
    // With sensitivity 0.1, 10 pixels write 1.0; the next still frame writes 0 and clears the
    // flag, and later ones return early.
    wrote_ = motion_.SqrMagnitude() != 0.0f;
    motion_ = Vector2::Zero();
}

void TouchLookArea::Release() {
    pointer_ = kNoPointer;
    motion_ = Vector2::Zero();
    if (wrote_) {
        Layer().SetAxis(horizontalAxis, 0.0f);
        Layer().SetAxis(verticalAxis, 0.0f);
        wrote_ = false;
    }
}

void TouchLookArea::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TouchLookArea, TouchControl, engine);
    TESS_FIELD(t, horizontalAxis);
    TESS_FIELD(t, verticalAxis);
    TESS_FIELD(t, sensitivity);
}

} // namespace engine
