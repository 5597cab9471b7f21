#pragma once
// Switches its own object on and off when the configured events of two bindings fire.

#include "foundation/ValueTypes/CallbackEvent.h"

#include "platform/core/Behaviour.h"

namespace VeloranFPSRuntime::UIModules {

/// A binding without arguments that shows or hides an element.
struct VisibilityCallback : CoreModules::ValueTypes::CallbackEvent<> {
    static void RegisterType();
};

class UIElementVisibility : public engine::Behaviour {
public:
    VisibilityCallback enableCallback;  ///< switches the object on
    VisibilityCallback disableCallback; ///< switches the object off

    void Awake() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
