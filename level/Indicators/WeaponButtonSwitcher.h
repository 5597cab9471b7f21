#pragma once
// Swaps one weapon button for another: the button bound to Replace hides itself and shows the next one.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace Quorvane {

class WeaponButtonSwitcher : public engine::Behaviour {
public:
    /// The button shown in place of this one.
    engine::Handle<engine::GameObject> nextWeaponButton;

    /// Deactivates this object and activates nextWeaponButton.
    void Replace();

    static void RegisterType();
};

} // namespace Quorvane
