#pragma once
// A notice on screen that its close button removes.

#include "platform/core/Behaviour.h"

class UINotification : public engine::Behaviour {
public:
    /// Destroys the notice's own object.
    void DestroyNotification();

    /// Registers the component and its method callable by name.
    static void RegisterType();
};
