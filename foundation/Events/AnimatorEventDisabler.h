#pragma once
// Switches off the animation events of the animator on its object, for animators whose clips carry events that
// nothing on this object answers.

#include "platform/core/Behaviour.h"

namespace VeloranFPSRuntime::CoreModules {

class AnimatorEventDisabler : public engine::Behaviour {
public:
    /// Sets the animator's fireEvents to false. Without an animator on the object it warns, naming the object.
    void Awake() override;

    /// Registers the component (no fields).
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules
