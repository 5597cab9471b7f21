#pragma once
// Fits its object's RectTransform to the UIScreen's safe area, so that what is inside stays clear of notches and
// system bars. Meant for a direct child of a screen-space canvas (whose rectangle is the whole screen); the anchors,
// anchoredPosition and sizeDelta are driven by the layout while it is enabled.

#include "platform/core/Behaviour.h"

namespace engine {

class SafeArea : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Switching it on or off re-lays the canvas out.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;
};

} // namespace engine
