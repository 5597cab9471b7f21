#pragma once
// An on-screen stick: a finger (or the mouse) pressed on it and dragged moves two virtual axes, by the offset from
// where it went down over `radius` pixels, limited to the unit circle (full deflection at `radius`). The knob, when
// given, follows the finger within the radius. Letting go puts both axes back to 0.

#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/touch/TouchControl.h"

#include <string>

namespace engine {

class RectTransform;

class TouchStick : public TouchControl, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    /// The virtual axis of the sideways deflection.
    std::string horizontalAxis = "Horizontal";
    /// The virtual axis of the forward deflection.
    std::string verticalAxis = "Vertical";
    /// Pixels of drag for full deflection; above 0.
    float radius = 80.0f;
    /// Optional: moved by the deflection (anchoredPosition = home + offset).
    Handle<RectTransform> knob;

    /// The current deflection, each component in [-1, 1], inside the unit circle.
    Vector2 GetValue() const { return value_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    /// The stick answers at once, without the drag threshold.
    bool UsesDragThreshold() const override { return false; }

    static void RegisterType();

protected:
    void Release() override;

private:
    void Deflect(Vector2 offset);

    int pointer_ = -2; // none: the mouse is -1, fingers 0 and up
    Vector2 centre_;
    Vector2 knobHome_;
    Vector2 value_;
};

} // namespace engine
