#pragma once
// The base of the on-screen controls that are scene objects (TouchStick, TouchLookArea, TouchButton): retained-UI
// components on objects with a RectTransform and a raycast-target graphic, fed by the event system's pointers
// (fingers or the mouse), writing into the engine's touch-control layer. While any is switched on the window's
// built-in overlay gives way to them. Game code shows and hides them by switching their objects on and off and
// fades them with a CanvasGroup; a control switched off lets go of what it holds.

#include "platform/core/Behaviour.h"

namespace engine {

class TouchControls;

class TouchControl : public Behaviour {
public:
    /// Counts this control in with the touch layer.
    void OnEnable() override;
    /// Lets go (Release) and counts this control out.
    void OnDisable() override;

    /// Registers the abstract base; RegisterUITypes calls it.
    static void RegisterType();

protected:
    /// The current engine's touch layer.
    static TouchControls& Layer();
    /// Puts whatever the control holds back to rest (axes to 0, buttons up).
    virtual void Release() = 0;
};

} // namespace engine
