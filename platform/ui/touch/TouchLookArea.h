#pragma once
// An on-screen area that turns drags into look motion: the pixels a finger (or the mouse) moves over it in a
// frame, times `sensitivity`, become the next frame's "Mouse X" and "Mouse Y" (0 in frames without motion).
// Several fingers may not drag it at once: the first one down works it.

#include "platform/math/Vector2.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/touch/TouchControl.h"

#include <string>

namespace engine {

class TouchLookArea : public TouchControl, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    /// Axis units per pixel dragged.
    float sensitivity = 0.1f;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    /// Hands the frame's motion to the touch layer (latched at the next frame's start) and starts a new one.
    void LateUpdate() override;

    static void RegisterType();

protected:
    void Release() override;

private:
    int pointer_ = -2;
    Vector2 motion_;
    bool wrote_ = false;
};

} // namespace engine
